#pragma once
// Standard Base64 (A-Z a-z 0-9 + /, "=" padding) for the pictures kept in the preference store.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

class Base64Text {
 public:
  static std::string Encode(const std::vector<uint8_t>& bytes);
  /// False (and `out` left empty) for text that is not Base64; line breaks and spaces are skipped.
  static bool Decode(std::string_view text, std::vector<uint8_t>* out);
};

}  // namespace cw
