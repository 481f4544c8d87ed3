#pragma once
// A record as the text the game stores: Base64 of its binary stream.
#include <string>
#include <string_view>

#include "persistence/NrbfRecord.h"
#include "persistence/RecordResult.h"

namespace cw {

class RecordText {
 public:
  static RecordResult<std::string> Write(const NrbfRecord& record);
  /// `rootClass`, when given, is the class the record must have. Errors count Base64 characters
  /// for a bad text and bytes of the decoded stream for a bad record.
  static RecordResult<NrbfRecord> Read(std::string_view text, std::string_view rootClass = {});
  /// A game class with every member at its default, ready to Set.
  static NrbfRecord Make(std::string_view className);

  /// The stored text of a record class (one with ToRecord and kClassName); empty, with a log
  /// line, when it cannot be written.
  template <class R>
  static std::string TextOf(const R& r);
  /// Reads a record class back from its stored text.
  template <class R>
  static RecordResult<R> Parse(std::string_view text);

 private:
  static std::string TextOrEmpty(RecordResult<std::string> text, std::string_view className);
};

template <class R>
std::string RecordText::TextOf(const R& r) {
  return TextOrEmpty(Write(r.ToRecord()), R::kClassName);
}

template <class R>
RecordResult<R> RecordText::Parse(std::string_view text) {
  auto record = Read(text, R::kClassName);
  if (!record) return record.error();
  return R::FromRecord(*record);
}

}  // namespace cw
