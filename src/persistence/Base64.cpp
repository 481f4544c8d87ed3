/*
 * Turns bytes into padded Base64 and back, with both directions using kAlphabet. Decode is strict:
 * a wrong length, a foreign character (whitespace included), misplaced padding or leftover bits
 * that are not zero each give an error with a position. Bytes therefore have just one accepted
 * text.
 */
#include "persistence/Base64.h"

#include <array>
#include <cstdio>

namespace cw {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Inverts kAlphabet at compile time; -1 marks characters outside it.
constexpr std::array<int8_t, 256> MakeTable() {
  std::array<int8_t, 256> t{};
  for (auto& v : t) v = -1;
  for (int i = 0; i < 64; ++i) t[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
  return t;
}
constexpr std::array<int8_t, 256> kTable = MakeTable();

std::string Shown(char c) {
  const auto u = static_cast<unsigned char>(c);
  // Space and control characters would be hard to see in a message, so they appear as hex: a
  // newline is 0x0A.
  if (u >= 0x21 && u < 0x7f) return std::string("'") + c + "'";
  char buf[8];
  std::snprintf(buf, sizeof buf, "0x%02X", u);
  return buf;
}

}  // namespace

std::string Base64::Encode(std::span<const uint8_t> bytes) {
  // Every started group of 3 bytes takes 4 characters: 4 bytes give (4 + 2) / 3 * 4 = 8. Filling
  // with '=' up front supplies the padding.
  std::string out((bytes.size() + 2) / 3 * 4, '=');
  char* o = out.data();
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const uint32_t n = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    *o++ = kAlphabet[n >> 18];
    *o++ = kAlphabet[(n >> 12) & 63];
    *o++ = kAlphabet[(n >> 6) & 63];
    *o++ = kAlphabet[n & 63];
  }
  const size_t rest = bytes.size() - i;
  if (rest > 0) {
    // A single byte 0x4D becomes "TQ==": two characters are written and two stay as filled.
    uint32_t n = uint32_t{bytes[i]} << 16;
    if (rest == 2) n |= uint32_t{bytes[i + 1]} << 8;
    *o++ = kAlphabet[n >> 18];
    *o++ = kAlphabet[(n >> 12) & 63];
    if (rest == 2) *o = kAlphabet[(n >> 6) & 63];  // the rest stays '='
  }
  return out;
}

RecordResult<std::vector<uint8_t>> Base64::Decode(std::string_view text) {
  if (text.size() % 4 != 0)
    return RecordError::AtCharacter(text.size(), "Base64 length " + std::to_string(text.size()) +
                                                     " is not a multiple of 4");
  size_t padding = 0;
  // At most two '=' count as padding; one further left is rejected in the loop.
  if (!text.empty() && text.back() == '=') padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
  const size_t data = text.size() - padding;
  std::vector<uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  uint32_t acc = 0;
  int bits = 0;
  for (size_t i = 0; i < data; ++i) {
    const int8_t v = kTable[static_cast<uint8_t>(text[i])];
    if (v < 0) {
      if (text[i] == '=') return RecordError::AtCharacter(i, "padding '=' before the end of the text");
      return RecordError::AtCharacter(i, "bad Base64 character " + Shown(text[i]));
    }
    acc = (acc << 6) | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<uint8_t>(acc >> bits));
      // Keeps only the bits not yet output. In "TR==" the bits 0001 remain after the byte 0x4D, so
      // the text is refused, while "TQ==" leaves zero.
      acc &= (1u << bits) - 1;
    }
  }
  // What is left over must be zero, or two texts would decode to the same bytes.
  if (acc != 0) return RecordError::AtCharacter(data - 1, "unused bits of the last Base64 character are not zero");
  return out;
}

}  // namespace cw
