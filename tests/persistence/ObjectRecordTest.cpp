// The object records of the six part kinds: exact byte layout and round trips.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <limits>

#include "persistence/Base64.h"
#include "persistence/BoltSerialization.h"
#include "persistence/CircleSerialization.h"
#include "persistence/JetSerialization.h"
#include "persistence/MotorSerialization.h"
#include "persistence/NrbfReader.h"
#include "persistence/NrbfWriter.h"
#include "persistence/RecordText.h"
#include "persistence/RectSerialization.h"
#include "persistence/RivetSerialization.h"

namespace cw {
namespace {

// Pins the stored form of part records from two sides: typed structs going through ToText and
// FromText, and untyped NrbfRecord values going through NrbfWriter and NrbfReader.
// RecordText::Make supplies a record whose members already have their names and kinds, so the
// table-driven tests only fill in values and cover six classes with one loop. The typed tests then
// check that struct fields land in the right members, and the last test checks that a record is
// tied to its class name. The tests share no state beyond this constant, the known text of one
// block.
constexpr const char* kExampleItem =
    "rectangle,AAEAAAD/////AQAAAAAAAAAMAgAAAA9Bc3NlbWJseS1DU2hhcnAFAQAAABFSZWN0U2VyaWFsaXphdGlvbggAAAAJcG9zaXRpb25YCX"
    "Bvc2l0aW9uWQlwb3NpdGlvbloIcm90YXRpb24Gc2NhbGVYBnNjYWxlWQVsYXllcgRpbmR4AAAAAAAAAAALCwsLCwsICAIAAABAP1S/0OIAQZqZIc"
    "EAAAAApHCFQKRwhUAKAAAAAQAAAAs=";

TEST(ObjectRecordTest, ExampleBlockItemIsReproducedCharacterForCharacter) {
  RectSerialization r;
  r.positionX = -0.8290901f;
  r.positionY = 8.055374f;
  r.positionZ = -10.1f;
  r.rotation = 0;
  r.scaleX = 4.17f;
  r.scaleY = 4.17f;
  r.layer = 10;
  r.indx = 1;
  const std::string item = "rectangle," + r.ToText();
  EXPECT_EQ(item, kExampleItem);
  // The length counts only the Base64 part: 182 bytes make 60 full groups and one of two bytes, so
  // 61 * 4 = 244 characters ending in a single "=".
  EXPECT_EQ(item.size() - std::strlen("rectangle,"), 244u);

  auto back = RectSerialization::FromText(item.substr(std::strlen("rectangle,")));
  ASSERT_TRUE(back) << back.error().Describe();
  // Compared as bits because the text must restore the exact float, not one that merely compares
  // equal.
  EXPECT_EQ(std::bit_cast<uint32_t>(back->positionX), std::bit_cast<uint32_t>(r.positionX));
  EXPECT_EQ(back->positionY, r.positionY);
  EXPECT_EQ(back->scaleY, r.scaleY);
  EXPECT_EQ(back->layer, 10);
  EXPECT_EQ(back->indx, 1);
}

// Fills every member with a different value so a swapped or shifted member shows.
NrbfRecord Numbered(std::string_view className) {
  NrbfRecord r = RecordText::Make(className);
  int n = 1;
  for (auto& m : r.members) {
    // n counts members of both kinds, so values stay distinct across the record: a block gets 1.5
    // to 6.5 in its six Singles, then 7000 and 8000 in its two Int32s. Halves are exact in a
    // float.
    if (m.value.kind == NrbfRecord::Kind::Single) m.value.single = 0.5f + static_cast<float>(n);
    if (m.value.kind == NrbfRecord::Kind::Int32) m.value.int32 = 1000 * n;
    ++n;
  }
  return r;
}

// The lengths are fixed because names are part of the record and values take four bytes whatever
// they hold. Bolt and rivet differ by one byte, 138 against 139, only through the longer class
// name.
TEST(ObjectRecordTest, EveryClassHasItsFixedLengthAndValueOffset) {
  struct Row {
    const char* cls;
    size_t members, bytes, firstValue, base64;
  };
  const Row rows[] = {
      {"RectSerialization", 8, 182, 149, 244},  {"CircleSerialization", 7, 169, 140, 228},
      {"BoltSerialization", 5, 138, 117, 184},  {"MotorSerialization", 6, 148, 123, 200},
      {"RivetSerialization", 5, 139, 118, 188}, {"JetSerialization", 6, 155, 130, 208},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.cls);
    const NrbfRecord rec = Numbered(row.cls);
    ASSERT_EQ(rec.members.size(), row.members);
    auto bytes = NrbfWriter::Write(rec);
    ASSERT_TRUE(bytes) << bytes.error().Describe();
    const std::vector<uint8_t>& b = *bytes;
    // Must stop the test on a mismatch, since the checks below index into the bytes at fixed
    // offsets.
    ASSERT_EQ(b.size(), row.bytes);
    EXPECT_EQ(Base64::Encode(b).size(), row.base64);

    // Header and library, byte for byte.
    const uint8_t head[] = {0, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 1, 0, 0, 0, 0, 0, 0, 0, 12, 2, 0, 0, 0, 15};
    // 17 bytes of header, then the library record: type 12, id 2 in four bytes, and the name
    // length 15. The name therefore fills bytes 23 to 37.
    EXPECT_EQ(0, std::memcmp(b.data(), head, sizeof head));
    EXPECT_EQ(std::string(b.begin() + 23, b.begin() + 38), "Assembly-CSharp");
    // The class record: type 5, object id 1, then the name.
    EXPECT_EQ(b[38], 5);
    EXPECT_EQ(b[39], 1);
    // The id takes bytes 39 to 42, so the one-byte length prefix of the class name sits at 43.
    EXPECT_EQ(b[43], std::strlen(row.cls));
    // Member types: all primitive, then Single (11) or Int32 (8) per member, then library id 2.
    const size_t types = row.firstValue - 4 - 2 * row.members;
    for (size_t i = 0; i < row.members; ++i) {
      EXPECT_EQ(b[types + i], 0);
      const bool single = rec.members[i].value.kind == NrbfRecord::Kind::Single;
      EXPECT_EQ(b[types + row.members + i], single ? 11 : 8);
    }
    EXPECT_EQ(b[row.firstValue - 4], 2);
    // Values follow in member order, 4 bytes each, then the message end.
    size_t at = row.firstValue;
    for (const auto& m : rec.members) {
      int32_t v;
      // Copied rather than read through a pointer, as offsets such as 149 are not aligned for an
      // int32_t. The stored order is little endian, so this expects a host of the same order.
      std::memcpy(&v, b.data() + at, 4);
      if (m.value.kind == NrbfRecord::Kind::Single)
        EXPECT_EQ(std::bit_cast<float>(v), m.value.single) << m.name;
      else
        EXPECT_EQ(v, m.value.int32) << m.name;
      at += 4;
    }
    // Only the end marker may remain: for a block, 149 + 8 * 4 = 181, and 182 bytes in all.
    EXPECT_EQ(at + 1, b.size());
    EXPECT_EQ(b.back(), 11);
  }
}

// write -> read -> write gives the same bytes, and the read values are the written ones, bit
// for bit, for awkward values too.
TEST(ObjectRecordTest, EveryClassRoundTrips) {
  // Negative zero equals zero and a NaN equals nothing, so plain float comparison would miss a
  // lost sign and reject a correct NaN. The NaN also carries a payload that must survive.
  const float floats[] = {-0.0f, std::numeric_limits<float>::denorm_min(), -std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::infinity(), std::bit_cast<float>(0x7fa00001u), 359.99f};
  const int32_t ints[] = {std::numeric_limits<int32_t>::min(), -1, 0, 11, std::numeric_limits<int32_t>::max()};
  for (const char* cls : {"RectSerialization", "CircleSerialization", "BoltSerialization", "MotorSerialization",
                          "RivetSerialization", "JetSerialization"}) {
    SCOPED_TRACE(cls);
    NrbfRecord rec = RecordText::Make(cls);
    // Separate counters, restarted for each class, so the mix of kinds does not skip entries. A
    // block's six Singles use up the whole float list.
    size_t fi = 0, ii = 0;
    for (auto& m : rec.members) {
      if (m.value.kind == NrbfRecord::Kind::Single) m.value.single = floats[fi++ % std::size(floats)];
      if (m.value.kind == NrbfRecord::Kind::Int32) m.value.int32 = ints[ii++ % std::size(ints)];
    }
    auto bytes = NrbfWriter::Write(rec);
    ASSERT_TRUE(bytes) << bytes.error().Describe();
    auto read = NrbfReader::Read(*bytes, cls);
    ASSERT_TRUE(read) << read.error().Describe();
    ASSERT_EQ(read->members.size(), rec.members.size());
    for (size_t i = 0; i < rec.members.size(); ++i) {
      EXPECT_EQ(read->members[i].name, rec.members[i].name);
      EXPECT_EQ(std::bit_cast<uint32_t>(read->members[i].value.single), std::bit_cast<uint32_t>(rec.members[i].value.single));
      // Both value fields are compared whatever the member's kind, so the field a member does not
      // use must match too.
      EXPECT_EQ(read->members[i].value.int32, rec.members[i].value.int32);
    }
    auto again = NrbfWriter::Write(*read);
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *bytes);
  }
}

TEST(ObjectRecordTest, TypedRecordsKeepTheirMembers) {
  MotorSerialization m;
  m.positionX = 1.25f;
  m.positionY = -2;
  m.positionZ = -10.2f;
  // Three different numbers, so exchanging from, to and id on either side would show.
  m.from = 3;
  m.to = 0;
  m.id = 2;
  auto motor = MotorSerialization::FromText(m.ToText());
  ASSERT_TRUE(motor) << motor.error().Describe();
  EXPECT_EQ(motor->positionX, 1.25f);
  EXPECT_EQ(motor->positionZ, -10.2f);
  EXPECT_EQ(motor->from, 3);
  EXPECT_EQ(motor->to, 0);
  EXPECT_EQ(motor->id, 2);

  CircleSerialization c;
  c.scaleX = 0.5f;
  c.scaleY = 0.5f;
  c.layer = 11;
  c.indx = 7;
  auto wheel = CircleSerialization::FromText(c.ToText());
  ASSERT_TRUE(wheel);
  EXPECT_EQ(wheel->scaleX, 0.5f);
  EXPECT_EQ(wheel->layer, 11);
  EXPECT_EQ(wheel->indx, 7);

  JetSerialization j;
  j.rotation = 270;
  EXPECT_EQ(JetSerialization::FromText(j.ToText())->rotation, 270);
  BoltSerialization b;
  b.from = 4;
  EXPECT_EQ(BoltSerialization::FromText(b.ToText())->from, 4);
  RivetSerialization r;
  r.to = 9;
  EXPECT_EQ(RivetSerialization::FromText(r.ToText())->to, 9);
}

TEST(ObjectRecordTest, ARecordOfAnotherClassIsRefused) {
  // A block record given to a wheel: the reader stops at the class name.
  RectSerialization block;
  auto wheel = CircleSerialization::FromText(block.ToText());
  ASSERT_FALSE(wheel);
  EXPECT_EQ(wheel.error().unit, RecordError::Unit::Byte);
  // The offset counts decoded bytes, not text characters: 38 bytes of header and library, one of
  // record type and four of object id lead to the class name's length byte.
  EXPECT_EQ(wheel.error().offset, 43u);
  EXPECT_NE(wheel.error().message.find("RectSerialization where CircleSerialization"), std::string::npos);
  // Bolt and rivet records have the same members; only the class name tells them apart.
  EXPECT_FALSE(RivetSerialization::FromText(BoltSerialization{}.ToText()));
  // A space and "!" are outside the Base64 alphabet, so bad text has to come back as an error too,
  // not as a default record.
  EXPECT_FALSE(RectSerialization::FromText("not base64!"));
}

}  // namespace
}  // namespace cw
