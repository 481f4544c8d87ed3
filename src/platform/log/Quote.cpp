/*
 * Escapes text byte by byte into printable ASCII, after limiting its length.
 */
#include "platform/log/Quote.h"

namespace cw {

std::string Quote::Text(std::string_view text) {
  std::string out;
  const bool cut = text.size() > kMaxChars;
  // Limits the input, not the output: 80 escaped bytes can become 320 characters plus the dots.
  if (cut) text = text.substr(0, kMaxChars);
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7f) {
      out += char(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      static const char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[c >> 4];
      // Byte 0xe9 gives 14 and 9, hence \xe9.
      out += kHex[c & 15];
    }
  }
  if (cut) out += "...";
  return out;
}

}  // namespace cw
