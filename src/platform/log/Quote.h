#pragma once
// Outside text put into a message: short, one line, and nothing a terminal would act on.
#include <string>
#include <string_view>

namespace cw {

class Quote {
 public:
  static constexpr size_t kMaxChars = 80;
  /// At most kMaxChars bytes of `text` ("..." after a cut); control bytes and bytes above
  /// 0x7e are written as \n, \t, \r or \xHH.
  static std::string Text(std::string_view text);
};

}  // namespace cw
