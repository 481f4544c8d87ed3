#pragma once
// What went wrong with a record and where.
#include <cstddef>
#include <string>

namespace cw {

struct RecordError {
  /// What the offset counts: Base64 characters, decoded bytes, or nothing (the error has no place).
  enum class Unit { None, Character, Byte };

  std::string message;
  size_t offset = 0;
  Unit unit = Unit::None;

  static RecordError AtByte(size_t offset, std::string message) { return {std::move(message), offset, Unit::Byte}; }
  static RecordError AtCharacter(size_t offset, std::string message) {
    return {std::move(message), offset, Unit::Character};
  }
  static RecordError Plain(std::string message) { return {std::move(message), 0, Unit::None}; }

  /// "byte 149: ..." / "character 12: ..." / the bare message.
  std::string Describe() const {
    switch (unit) {
      case Unit::Byte: return "byte " + std::to_string(offset) + ": " + message;
      case Unit::Character: return "character " + std::to_string(offset) + ": " + message;
      case Unit::None: break;
    }
    return message;
  }
};

}  // namespace cw
