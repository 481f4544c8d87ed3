#pragma once
// A level made in the editor: its layout and a machine for it (two solution strings) plus texts
// carried through unchanged. Its record is the whole content of a ".lvl" file.
#include <string>
#include <string_view>

#include "persistence/NrbfRecord.h"
#include "persistence/RecordResult.h"

namespace cw {

class CustomLevel {
 public:
  static constexpr std::string_view kClassName = "CustomLevel";

  std::string level;
  std::string solution;
  std::string decription;
  std::string name;
  std::string author;
  std::string icon;

  /// Equal empty strings are written once and referred to after, so a fresh level is one empty
  /// string record and five references to it.
  NrbfRecord ToRecord() const;
  /// Null members read as "".
  static RecordResult<CustomLevel> FromRecord(const NrbfRecord& record);
  /// Fails only for a text that is not valid UTF-8.
  RecordResult<std::string> ToText() const;
  static RecordResult<CustomLevel> FromText(std::string_view text);

  /// The file text; "" (and a log line) when it cannot be written.
  std::string Serialize() const;
  /// Copies the six strings of a file text into this level; false (logged, this level unchanged)
  /// when the text is not a CustomLevel record.
  bool Deserialize(std::string_view data);
};

}  // namespace cw
