#pragma once
// Hand-laid record streams for the tests, written field by field and independent of NrbfWriter,
// so a test can state the exact bytes a stream must have or spell a form the writer never makes.
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cw::test {

struct NrbfBytes {
  std::vector<uint8_t> b;

  NrbfBytes& U8(uint8_t v) {
    b.push_back(v);
    return *this;
  }
  NrbfBytes& I32(int32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    return *this;
  }
  NrbfBytes& F32(float v) { return I32(std::bit_cast<int32_t>(v)); }
  /// 7-bit length prefix, then the bytes.
  NrbfBytes& Str(std::string_view s) {
    auto n = static_cast<uint32_t>(s.size());
    while (n >= 0x80) {
      b.push_back(static_cast<uint8_t>(n | 0x80));
      n >>= 7;
    }
    b.push_back(static_cast<uint8_t>(n));
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }

  /// Header (root id 1 unless given) and the game's library record with id 2.
  NrbfBytes& Start(int32_t rootId = 1, int32_t libraryId = 2) {
    U8(0).I32(rootId).I32(-1).I32(1).I32(0);
    return U8(12).I32(libraryId).Str("Assembly-CSharp");
  }
  /// A full class record header whose members are all strings (CustomLevel).
  NrbfBytes& StringClass(int32_t id, std::string_view name, const std::vector<std::string>& members,
                         int32_t libraryId = 2) {
    U8(5).I32(id).Str(name).I32(static_cast<int32_t>(members.size()));
    for (const auto& m : members) Str(m);
    for (size_t i = 0; i < members.size(); ++i) U8(1);
    return I32(libraryId);
  }
  NrbfBytes& CustomLevelClass(int32_t id = 1, int32_t libraryId = 2) {
    return StringClass(id, "CustomLevel", {"level", "solution", "decription", "name", "author", "icon"}, libraryId);
  }
  /// LevelsSerialize root: its class record and the reference to the array.
  NrbfBytes& LevelsRoot(int32_t arrayId = 3) {
    U8(5).I32(1).Str("LevelsSerialize").I32(1).Str("playerLevels").U8(4).Str("PlayerLevelSerialize[]").I32(2).I32(2);
    return U8(9).I32(arrayId);
  }
  NrbfBytes& LevelsArray(int32_t id, int32_t length) {
    return U8(7).I32(id).U8(0).I32(1).I32(length).U8(4).Str("PlayerLevelSerialize").I32(2);
  }
  /// A full PlayerLevelSerialize record up to its first value (the solution).
  NrbfBytes& PlayerLevelClass(int32_t id) {
    U8(5).I32(id).Str("PlayerLevelSerialize").I32(4).Str("solution").Str("stars").Str("bestTime").Str("access");
    return U8(1).U8(0).U8(0).U8(0).U8(8).U8(11).U8(8).I32(2);
  }
  NrbfBytes& String(int32_t id, std::string_view s) { return U8(6).I32(id).Str(s); }
  NrbfBytes& Ref(int32_t id) { return U8(9).I32(id); }
  NrbfBytes& Null() { return U8(10); }
  NrbfBytes& End() { return U8(11); }

  /// The cloud record with every choice the format offers: element references, a single null and
  /// both null runs, a full first object and class-with-id ones after, inline, shared and null
  /// solutions.
  static NrbfBytes CloudWithEveryForm() {
    NrbfBytes b;
    b.Start().LevelsRoot(3).LevelsArray(3, 306);
    b.Ref(4).Null().U8(13).U8(2).Ref(5).U8(14).I32(300).Ref(6);
    b.PlayerLevelClass(4).String(7, "rectangle,AAAA:").I32(3).F32(42.5f).I32(2);
    b.U8(1).I32(5).I32(4).Ref(7).I32(1).F32(-1).I32(1);
    b.U8(1).I32(6).I32(4).Null().I32(0).F32(-1).I32(0);
    return b.End();
  }
};

}  // namespace cw::test
