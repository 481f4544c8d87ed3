// Damaged records: every reader answer is an error or a tree that writes back to exactly the bytes
// it was read from (the tree remembers the stream's choices, so no canonical form is needed).
// Meant to run under AddressSanitizer, where a stray read or a crash fails it too.
#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "NrbfBytes.h"
#include "persistence/Base64.h"
#include "persistence/BoltSerialization.h"
#include "persistence/CircleSerialization.h"
#include "persistence/CustomLevel.h"
#include "persistence/JetSerialization.h"
#include "persistence/LevelsSerialize.h"
#include "persistence/MotorSerialization.h"
#include "persistence/NrbfReader.h"
#include "persistence/NrbfWriter.h"
#include "persistence/RectSerialization.h"
#include "persistence/RivetSerialization.h"
#include "platform/log/Log.h"

namespace cw {
namespace {

using Bytes = std::vector<uint8_t>;

std::vector<Bytes> Seeds() {
  std::vector<Bytes> seeds;
  const auto add = [&](const NrbfRecord& r) { seeds.push_back(*NrbfWriter::Write(r)); };
  RectSerialization rect;
  rect.positionX = -0.8290901f;
  rect.scaleX = 4.17f;
  rect.layer = 10;
  rect.indx = 1;
  add(rect.ToRecord());
  add(CircleSerialization{}.ToRecord());
  add(BoltSerialization{}.ToRecord());
  MotorSerialization motor;
  motor.id = 2;
  add(motor.ToRecord());
  add(RivetSerialization{}.ToRecord());
  add(JetSerialization{}.ToRecord());
  add(CustomLevel{}.ToRecord());
  CustomLevel level;
  level.level = std::string(150, 'L');  // two-byte length prefix
  level.solution = "rectangle,AAAA:";
  level.author = "me";
  add(level.ToRecord());
  test::NrbfBytes refs;
  refs.Start().CustomLevelClass().String(3, "ab").Ref(3).Null().Null().String(9, "").Ref(9).End();
  seeds.push_back(refs.b);
  seeds.push_back(test::NrbfBytes::CloudWithEveryForm().b);
  LevelsSerialize cloud;
  for (int i = 0; i < 12; ++i) {
    PlayerLevelSerialize p;
    p.access = i % 3;
    p.stars = i;
    if (i == 2) p.solution = "bolt,AAAA:";
    cloud.playerLevels.push_back(p);
  }
  cloud.playerLevels[5].reset();
  add(cloud.ToRecord());
  return seeds;
}

// Typed views of whatever was accepted must come out too (the reader checked the schema).
void ExpectTyped(const NrbfRecord& r) {
  const std::string& c = r.className;
  bool ok = false;
  if (c == "RectSerialization") ok = RectSerialization::FromRecord(r).ok();
  if (c == "CircleSerialization") ok = CircleSerialization::FromRecord(r).ok();
  if (c == "BoltSerialization") ok = BoltSerialization::FromRecord(r).ok();
  if (c == "MotorSerialization") ok = MotorSerialization::FromRecord(r).ok();
  if (c == "RivetSerialization") ok = RivetSerialization::FromRecord(r).ok();
  if (c == "JetSerialization") ok = JetSerialization::FromRecord(r).ok();
  if (c == "CustomLevel") ok = CustomLevel::FromRecord(r).ok();
  if (c == "LevelsSerialize") ok = LevelsSerialize::FromRecord(r).ok();
  if (c == "PlayerLevelSerialize") ok = PlayerLevelSerialize::FromRecord(r).ok();
  EXPECT_TRUE(ok) << c;
}

struct Tally {
  size_t accepted = 0, refused = 0, failures = 0;
};

void Check(const Bytes& m, Tally& t) {
  auto read = NrbfReader::Read(m);
  if (!read) {
    ++t.refused;
    return;
  }
  ++t.accepted;
  auto again = NrbfWriter::Write(*read);
  if (!again || *again != m) {
    if (++t.failures <= 5)
      ADD_FAILURE() << "accepted a " << m.size() << "-byte record that does not write back: "
                    << (again ? "different bytes" : again.error().Describe());
    return;
  }
  ExpectTyped(*read);
}

void PutI32(Bytes& b, size_t at, int32_t v) {
  for (size_t i = 0; i < 4 && at + i < b.size(); ++i) b[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}

const uint8_t kExtremeBytes[] = {0x00, 0x01, 0x7f, 0x80, 0xff};
const int32_t kExtremeInts[] = {0, 1, -1, 0x100, std::numeric_limits<int32_t>::max(),
                                std::numeric_limits<int32_t>::min()};

// Together with the random damage below, over 100 000 records.
TEST(NrbfMutationTest, EveryFieldAtExtremesAndEveryCut) {
  // Every position of every seed: single bytes and 32-bit fields set to extremes (this reaches
  // every length, count, id and type field), and every truncation.
  Tally t;
  size_t count = 0;
  for (const Bytes& seed : Seeds()) {
    for (size_t p = 0; p < seed.size(); ++p) {
      for (uint8_t v : kExtremeBytes) {
        Bytes m = seed;
        m[p] = v;
        Check(m, t);
      }
      for (int32_t v : kExtremeInts) {
        Bytes m = seed;
        PutI32(m, p, v);
        Check(m, t);
      }
      Check(Bytes(seed.begin(), seed.begin() + static_cast<std::ptrdiff_t>(p)), t);
      count += std::size(kExtremeBytes) + std::size(kExtremeInts) + 1;
    }
  }
  EXPECT_EQ(t.failures, 0u);
  EXPECT_GE(count, 25000u);
  EXPECT_GT(t.accepted, 1000u);  // values changed in place are still records
}

TEST(NrbfMutationTest, RandomDamage) {
  const std::vector<Bytes> seeds = Seeds();
  Tally t;
  std::mt19937 rng(20240607);
  const auto pick = [&](size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(rng) : 0; };
  for (int count = 0; count < 75000; ++count) {
    Bytes m = seeds[pick(seeds.size())];
    const int edits = 1 + static_cast<int>(pick(3));
    for (int e = 0; e < edits && !m.empty(); ++e) {
      switch (pick(9)) {
        case 0:  // bit flips
          for (int k = 0, n = 1 + static_cast<int>(pick(4)); k < n; ++k) m[pick(m.size())] ^= uint8_t(1u << pick(8));
          break;
        case 1:  // a byte set to anything
          m[pick(m.size())] = static_cast<uint8_t>(rng());
          break;
        case 2: {  // insertion
          const size_t at = pick(m.size() + 1);
          Bytes ins(1 + pick(8));
          for (auto& c : ins) c = static_cast<uint8_t>(rng());
          m.insert(m.begin() + static_cast<std::ptrdiff_t>(at), ins.begin(), ins.end());
          break;
        }
        case 3: {  // deletion of a range
          const size_t at = pick(m.size());
          const size_t n = std::min(m.size() - at, 1 + pick(16));
          m.erase(m.begin() + static_cast<std::ptrdiff_t>(at), m.begin() + static_cast<std::ptrdiff_t>(at + n));
          break;
        }
        case 4: {  // a range repeated (records and references duplicated)
          const size_t at = pick(m.size());
          const size_t n = std::min(m.size() - at, 1 + pick(24));
          Bytes chunk(m.begin() + static_cast<std::ptrdiff_t>(at), m.begin() + static_cast<std::ptrdiff_t>(at + n));
          m.insert(m.begin() + static_cast<std::ptrdiff_t>(at + n), chunk.begin(), chunk.end());
          break;
        }
        case 5:  // a 32-bit field set to an extreme
          PutI32(m, pick(m.size()), kExtremeInts[pick(std::size(kExtremeInts))]);
          break;
        case 6: {  // the largest 5-byte length prefix written over the stream
          const uint8_t huge[] = {0xff, 0xff, 0xff, 0xff, 0x07};
          const size_t at = pick(m.size());
          for (size_t i = 0; i < 5 && at + i < m.size(); ++i) m[at + i] = huge[i];
          break;
        }
        // Other spellings of the same thing, where a byte happens to be a length or a null.
        case 7: {  // a length prefix in two bytes instead of one
          const size_t at = pick(m.size());
          if (m[at] >= 0x80) break;
          m[at] |= 0x80;
          m.insert(m.begin() + static_cast<std::ptrdiff_t>(at + 1), 0);
          break;
        }
        case 8: {  // a null as a run of one
          const size_t at = pick(m.size());
          if (m[at] != 10) break;
          const bool wide = pick(2);
          m[at] = wide ? 14 : 13;
          const Bytes one = wide ? Bytes{1, 0, 0, 0} : Bytes{1};
          m.insert(m.begin() + static_cast<std::ptrdiff_t>(at + 1), one.begin(), one.end());
          break;
        }
      }
    }
    if (pick(4) == 0) m.resize(pick(m.size() + 1));
    Check(m, t);
  }
  EXPECT_EQ(t.failures, 0u);
  // Both answers must occur, or the damage misses the point.
  EXPECT_GT(t.accepted, 500u);
  EXPECT_GT(t.refused, 50000u);
}

TEST(NrbfMutationTest, DamagedTextsAreRefusedOrEncodeBackExactly) {
  std::mt19937 rng(7);
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/= \n!-_";
  const std::string seed = RectSerialization{}.ToText();
  for (int i = 0; i < 20000; ++i) {
    std::string s = seed;
    for (int k = 0, n = 1 + static_cast<int>(rng() % 3); k < n; ++k) {
      const size_t at = rng() % (s.size() + 1);
      const char c = alphabet[rng() % alphabet.size()];
      switch (rng() % 3) {
        case 0: if (at < s.size()) s[at] = c; break;
        case 1: s.insert(s.begin() + static_cast<std::ptrdiff_t>(at), c); break;
        case 2: if (at < s.size()) s.erase(at, 1); break;
      }
    }
    auto bytes = Base64::Decode(s);
    if (bytes) {
      ASSERT_EQ(Base64::Encode(*bytes), s);
    }
  }
}

}  // namespace
}  // namespace cw
