/*
 * Converts bytes to Base64 text and back. Encode packs three bytes into 24 bits and writes them as
 * four 6-bit digits; Decode strips white space, checks length and padding, and reverses this
 * through a lookup table built at compile time.
 */
#include "camera/Base64Text.h"

#include <array>

namespace cw {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeTable() {
  std::array<int8_t, 256> t{};
  for (auto& v : t) v = -1;
  // The unsigned cast matters where char is signed, as a negative index would leave the table.
  // Characters outside the alphabet keep -1.
  for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
  return t;
}
constexpr std::array<int8_t, 256> kTable = MakeTable();

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

}  // namespace

std::string Base64Text::Encode(const std::vector<uint8_t>& bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const uint32_t v = uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8 | bytes[i + 2];
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  // One or two bytes are left over. The single byte 0x4D gives the digits 19 and 16, so the text
  // is "TQ==".
  if (const size_t rest = bytes.size() - i; rest > 0) {
    uint32_t v = uint32_t(bytes[i]) << 16;
    if (rest == 2) v |= uint32_t(bytes[i + 1]) << 8;
    out += kAlphabet[v >> 18];
    out += kAlphabet[(v >> 12) & 63];
    out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

bool Base64Text::Decode(std::string_view text, std::vector<uint8_t>* out) {
  if (!out) return false;
  out->clear();
  std::string clean;
  clean.reserve(text.size());
  for (char c : text)
    if (!IsSpace(c)) clean += c;
  // Text of white space alone passes as empty and decodes to no bytes.
  if (clean.size() % 4 != 0) return false;
  // Counts padding in the last two places. For "AB=C" pad is 1, so the "=" at index 2 fails the k
  // < 3 test below and the text is refused.
  size_t pad = 0;
  if (!clean.empty() && clean.back() == '=') ++pad;
  if (clean.size() >= 2 && clean[clean.size() - 2] == '=') ++pad;
  std::vector<uint8_t> bytes;
  bytes.reserve(clean.size() / 4 * 3);
  for (size_t i = 0; i < clean.size(); i += 4) {
    const bool last = i + 4 == clean.size();
    uint32_t v = 0;
    for (size_t k = 0; k < 4; ++k) {
      const char c = clean[i + k];
      int d = 0;
      if (c == '=') {
        // Padding only closes the text.
        if (!last || k < 4 - pad) return false;
      } else {
        d = kTable[static_cast<unsigned char>(c)];
        if (d < 0) return false;
      }
      v = v << 6 | uint32_t(d);
    }
    bytes.push_back(uint8_t(v >> 16));
    // Each padding character drops one byte of the last group: "TQ==" yields one byte, not three.
    if (!last || pad < 2) bytes.push_back(uint8_t(v >> 8));
    if (!last || pad < 1) bytes.push_back(uint8_t(v));
  }
  *out = std::move(bytes);
  // The output is filled just before this, so a failure part-way leaves it empty.
  return true;
}

}  // namespace cw
