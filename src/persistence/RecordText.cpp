/*
 * Chains the record stream and Base64 in both directions. Whichever step fails first, its error is
 * passed on as it is.
 */
#include "persistence/RecordText.h"

#include "platform/log/Log.h"

#include "persistence/Base64.h"
#include "persistence/NrbfReader.h"
#include "persistence/NrbfWriter.h"

namespace cw {

RecordResult<std::string> RecordText::Write(const NrbfRecord& record) {
  auto bytes = NrbfWriter::Write(record);
  if (!bytes) return bytes.error();
  return Base64::Encode(*bytes);
}

RecordResult<NrbfRecord> RecordText::Read(std::string_view text, std::string_view rootClass) {
  auto bytes = Base64::Decode(text);
  if (!bytes) return bytes.error();
  return NrbfReader::Read(*bytes, rootClass);
}

NrbfRecord RecordText::Make(std::string_view className) {
  const RecordSchemas::Class* cls = RecordSchemas::Game().Find(className);
  // A class not in the table yields a default record, not an error.
  return cls ? NrbfRecord::Make(*cls) : NrbfRecord{};
}

std::string RecordText::TextOrEmpty(RecordResult<std::string> text, std::string_view className) {
  if (!text) {
    // The length is passed explicitly because a string_view need not end in a null character.
    Log::Error("%.*s: %s", static_cast<int>(className.size()), className.data(), text.error().Describe().c_str());
    return {};
  }
  return std::move(*text);
}

}  // namespace cw
