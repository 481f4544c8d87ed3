#pragma once
// Standard Base64 (A-Z a-z 0-9 + /, "=" padding, no line breaks), as our record texts use it.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/RecordResult.h"

namespace cw {

class Base64 {
 public:
  static std::string Encode(std::span<const uint8_t> bytes);
  /// Refuses anything Encode would not have written: other characters (whitespace too), a length
  /// that is not a multiple of 4, misplaced padding, or set bits in the unused tail of the last
  /// character. Errors count characters from 0.
  static RecordResult<std::vector<uint8_t>> Decode(std::string_view text);
};

}  // namespace cw
