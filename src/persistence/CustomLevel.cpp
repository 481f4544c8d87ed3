#include "persistence/CustomLevel.h"

#include "persistence/RecordFields.h"
#include "persistence/RecordText.h"
#include "platform/log/Log.h"

namespace cw {

NrbfRecord CustomLevel::ToRecord() const {
  NrbfRecord r = RecordText::Make(kClassName);
  r.Set("level", NrbfRecord::Value::OfString(level));
  r.Set("solution", NrbfRecord::Value::OfString(solution));
  r.Set("decription", NrbfRecord::Value::OfString(decription));
  r.Set("name", NrbfRecord::Value::OfString(name));
  r.Set("author", NrbfRecord::Value::OfString(author));
  r.Set("icon", NrbfRecord::Value::OfString(icon));
  return r;
}

RecordResult<CustomLevel> CustomLevel::FromRecord(const NrbfRecord& record) {
  RecordFields f(record, kClassName);
  CustomLevel out;
  out.level = f.String("level");
  out.solution = f.String("solution");
  out.decription = f.String("decription");
  out.name = f.String("name");
  out.author = f.String("author");
  out.icon = f.String("icon");
  if (!f.ok()) return f.error();
  return out;
}

RecordResult<std::string> CustomLevel::ToText() const { return RecordText::Write(ToRecord()); }

RecordResult<CustomLevel> CustomLevel::FromText(std::string_view text) { return RecordText::Parse<CustomLevel>(text); }

std::string CustomLevel::Serialize() const {
  auto text = ToText();
  if (!text) {
    Log::Error("CustomLevel: cannot write the level: %s", text.error().Describe().c_str());
    return {};
  }
  return std::move(*text);
}

bool CustomLevel::Deserialize(std::string_view data) {
  auto read = FromText(data);
  if (!read) {
    Log::Warn("CustomLevel: not a level file: %s", read.error().Describe().c_str());
    return false;
  }
  *this = std::move(*read);
  return true;
}

}  // namespace cw
