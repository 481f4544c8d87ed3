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
};

}  // namespace cw
