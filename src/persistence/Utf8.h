#pragma once
#include <string_view>

namespace cw {

class Utf8 {
 public:
  /// Well-formed UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
  static bool IsValid(std::string_view s);
};

}  // namespace cw
