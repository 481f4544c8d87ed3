// The reader: the forms a stream may take (references, nulls, class-with-id records, other ids)
// are accepted and written back unchanged; everything else is refused with a place.
#include <gtest/gtest.h>

#include <functional>

#include "NrbfBytes.h"
#include "persistence/CustomLevel.h"
#include "persistence/LevelsSerialize.h"
#include "persistence/NrbfReader.h"
#include "persistence/NrbfWriter.h"
#include "persistence/RecordText.h"
#include "persistence/RectSerialization.h"

namespace cw {
namespace {

using test::NrbfBytes;

// Accepted, and the writer gives back exactly these bytes.
void ExpectReadsAndRewrites(const std::vector<uint8_t>& bytes, NrbfRecord* out = nullptr) {
  // The ASSERTs leave only this helper, not the calling test. After a failure the caller goes on
  // with its record untouched, so further failures there may just follow from this one.
  auto read = NrbfReader::Read(bytes);
  ASSERT_TRUE(read) << read.error().Describe();
  auto again = NrbfWriter::Write(*read);
  ASSERT_TRUE(again) << again.error().Describe();
  EXPECT_EQ(*again, bytes);
  // Moved out last, because the writer above still needs the tree.
  if (out) *out = std::move(*read);
}

TEST(NrbfReaderTest, FreshLevelIsOneEmptyStringAndFiveReferences) {
  NrbfBytes want;
  // The header takes root id 1 and the library id 2, so the first string gets the next free id, 3.
  // The other five members then refer to it instead of repeating an empty string.
  want.Start().CustomLevelClass().String(3, "");
  for (int i = 0; i < 5; ++i) want.Ref(3);
  want.End();

  // The writer makes exactly this for a fresh level...
  auto text = CustomLevel{}.ToText();
  ASSERT_TRUE(text);
  auto written = RecordText::Read(*text);
  ASSERT_TRUE(written);
  // The tree keeps the forms and ids it was read with, so writing it again shows the bytes that
  // were inside the text.
  EXPECT_EQ(*NrbfWriter::Write(*written), want.b);
  // ...and the reader gives six empty strings back.
  NrbfRecord rec;
  ExpectReadsAndRewrites(want.b, &rec);
  auto level = CustomLevel::FromRecord(rec);
  ASSERT_TRUE(level);
  for (const std::string* s : {&level->level, &level->solution, &level->decription, &level->name, &level->author,
                               &level->icon})
    EXPECT_EQ(*s, "");
}

TEST(NrbfReaderTest, LevelMembersMayBeStringsReferencesOrNullsWithAnyIds) {
  NrbfBytes b;
  // Six values in member order: level is string 12, solution refers to it, decription is null,
  // name is string 3, author is null and icon refers to 3. Ids need not rise through the stream,
  // but a reference must come after its string.
  b.Start(7, 40).CustomLevelClass(7, 40).String(12, "rectangle,AAAA:").Ref(12).Null().String(3, "Bolt Works").Null().Ref(3);
  b.End();
  NrbfRecord rec;
  ExpectReadsAndRewrites(b.b, &rec);
  auto level = CustomLevel::FromRecord(rec);
  ASSERT_TRUE(level);
  EXPECT_EQ(level->level, "rectangle,AAAA:");
  EXPECT_EQ(level->solution, "rectangle,AAAA:");
  // The typed view has no null strings: a null member comes out empty, while the record tree still
  // remembers the null for rewriting.
  EXPECT_EQ(level->decription, "");
  EXPECT_EQ(level->name, "Bolt Works");
  EXPECT_EQ(level->icon, "Bolt Works");
  // Long texts take a multi-byte length prefix.
  CustomLevel big;
  // 300 is 0x12C, so its length prefix takes two bytes, 0xAC 0x02: the low seven bits with the
  // continuation bit set, then the rest.
  big.level = std::string(300, 'x');
  big.author = "\xc3\xa9quipe";  // UTF-8 passes through
  auto back = CustomLevel::FromText(*big.ToText());
  ASSERT_TRUE(back) << back.error().Describe();
  EXPECT_EQ(back->level, big.level);
  EXPECT_EQ(back->author, big.author);
}

TEST(NrbfReaderTest, CloudRecordAcceptsReferencesNullRunsAndClassWithId) {
  NrbfRecord rec;
  ExpectReadsAndRewrites(NrbfBytes::CloudWithEveryForm().b, &rec);
  auto levels = LevelsSerialize::FromRecord(rec);
  ASSERT_TRUE(levels) << levels.error().Describe();
  // The entries add up as 1 object, 1 null, a run of 2, 1 object, a run of 300 and 1 object, which
  // makes 306 elements.
  ASSERT_EQ(levels->playerLevels.size(), 306u);
  ASSERT_TRUE(levels->playerLevels[0]);
  EXPECT_EQ(levels->playerLevels[0]->solution, "rectangle,AAAA:");
  EXPECT_EQ(levels->playerLevels[0]->stars, 3);
  EXPECT_EQ(levels->playerLevels[0]->bestTime, 42.5f);
  EXPECT_EQ(levels->playerLevels[0]->access, 2);
  // Both ends of the long run are probed: it starts after element 4 and covers 5 to 304. An error
  // of one in expanding runs would shift the objects expected at 4 and 305.
  for (int i : {1, 2, 3, 5, 304}) EXPECT_FALSE(levels->playerLevels[i]) << i;
  ASSERT_TRUE(levels->playerLevels[4]);
  // This object holds only a reference to string 7, which was written inside element 0, so string
  // ids must stay known across objects.
  EXPECT_EQ(levels->playerLevels[4]->solution, "rectangle,AAAA:");
  EXPECT_EQ(levels->playerLevels[4]->access, 1);
  ASSERT_TRUE(levels->playerLevels[305]);
  EXPECT_EQ(levels->playerLevels[305]->solution, "");
}

TEST(NrbfReaderTest, TypedCloudRecordIsWrittenTheWayTheGameWritesIt) {
  LevelsSerialize s;
  for (int i = 0; i < 256; ++i) {
    PlayerLevelSerialize p;
    p.access = i < 4 ? 1 : 0;
    if (i == 1) {
      p.solution = "bolt,AAAA:";
      p.stars = 2;
      p.bestTime = 12.25f;
    }
    s.playerLevels.push_back(p);
  }
  // Two neighbouring nulls are needed to see them merged into one run; a single one would not show
  // it.
  s.playerLevels[9].reset();
  s.playerLevels[10].reset();
  auto text = s.ToText();
  ASSERT_TRUE(text) << text.error().Describe();
  auto rec = RecordText::Read(*text);
  ASSERT_TRUE(rec) << rec.error().Describe();

  // Array id 3 after the root, elements numbered in order, strings after them; the first object
  // full, the rest reusing it; the empty solution written once; the two nulls as one run.
  const auto& array = rec->members[0].value;
  EXPECT_EQ(array.id, 3);
  // 256 elements less 2 nulls are 254 objects, plus one entry for the run. After the run, entry
  // indexes trail element indexes by one, so entry 254 is element 255.
  ASSERT_EQ(array.entries.size(), 255u);
  EXPECT_EQ(array.entries[0].object.id, 4);
  EXPECT_EQ(array.entries[0].object.form, NrbfRecord::ClassForm::Full);
  EXPECT_EQ(array.entries[1].object.form, NrbfRecord::ClassForm::WithId);
  EXPECT_EQ(array.entries[1].object.metadataId, 4);
  EXPECT_EQ(array.entries[9].nulls, 2);
  EXPECT_EQ(array.entries[9].nullForm, NrbfRecord::NullForm::Multiple256);
  // The 254 objects take ids 4 to 257 and the nulls use none, so the first string gets 258.
  EXPECT_EQ(array.entries[254].object.id, 257);
  const auto& first = array.entries[0].object.members[0].value;
  EXPECT_EQ(first.id, 258);
  EXPECT_EQ(array.entries[1].object.members[0].value.id, 259);
  // Element 2 has an empty solution like element 0 and so refers to string 258. Element 1 had a
  // text of its own and took 259.
  EXPECT_EQ(array.entries[2].object.members[0].value.refId, 258);

  auto back = LevelsSerialize::FromText(*text);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->playerLevels.size(), 256u);
  EXPECT_EQ(back->playerLevels[1]->solution, "bolt,AAAA:");
  EXPECT_EQ(back->playerLevels[1]->bestTime, 12.25f);
  EXPECT_FALSE(back->playerLevels[10]);
  EXPECT_EQ(back->playerLevels[255]->access, 0);
  // Writing the typed levels again must give the same text, so the numbering and the choice of
  // forms depend only on the values.
  EXPECT_EQ(*back->ToText(), *text);
}

// Boolean members are part of the format our records may grow into; no game class has one yet.
TEST(NrbfReaderTest, BooleanMembersUnderAnotherSchemaTable) {
  // The table is passed to both the writer and the reader, since without that argument they use
  // the game's own, which lacks this class.
  const RecordSchemas table({{"Switch", "Assembly-CSharp",
                              {{"on", NrbfBinaryType::Primitive, NrbfPrimitiveType::Boolean, {}, 0},
                               {"id", NrbfBinaryType::Primitive, NrbfPrimitiveType::Int32, {}, 0}}}});
  NrbfRecord r = NrbfRecord::Make(*table.Find("Switch"));
  r.Set("on", NrbfRecord::Value::OfBoolean(true));
  r.Set("id", NrbfRecord::Value::OfInt32(2));
  auto bytes = NrbfWriter::Write(r, table);
  ASSERT_TRUE(bytes) << bytes.error().Describe();
  NrbfBytes want;
  // The type section lists both binary types first (0 and 0, primitive), then both primitive types
  // (1 for Boolean, 8 for Int32), and ends with the library id.
  want.Start().U8(5).I32(1).Str("Switch").I32(2).Str("on").Str("id").U8(0).U8(0).U8(1).U8(8).I32(2);
  want.U8(1).I32(2).End();
  EXPECT_EQ(*bytes, want.b);
  auto read = NrbfReader::Read(*bytes, {}, table);
  ASSERT_TRUE(read) << read.error().Describe();
  EXPECT_TRUE(read->Find("on")->value.boolean);
  // The game's table does not know the class; a Boolean byte other than 0 or 1 has no meaning.
  EXPECT_FALSE(NrbfReader::Read(*bytes));
  (*bytes)[want.b.size() - 6] = 2;
  // The byte just changed is the Boolean value: the message end takes the last byte and the Int32
  // the four before it, so it lies at size - 6, which is 68 of 74.
  auto bad = NrbfReader::Read(*bytes, {}, table);
  ASSERT_FALSE(bad);
  EXPECT_NE(bad.error().message.find("Boolean on is 2"), std::string::npos) << bad.error().Describe();
}

// One refused stream. The bytes come from a function so that they are built inside the loop, under
// the case's trace. The message only has to contain says, but offset must match exactly.
struct Bad {
  const char* name;
  std::function<std::vector<uint8_t>()> bytes;
  const char* says;
  size_t offset;
};

// The offsets in the cases follow this layout: header 0 to 16, library record from 17 with its
// name at 23, class record at 38 with its id at 39, name length at 43 and member count at 61,
// member names from 65, binary types from 129, primitive types from 137, class library id at 145,
// eight 4-byte values from 149 and the message end at 181. A changed schema or library name moves
// them.
std::vector<uint8_t> Rect() { return *NrbfWriter::Write(RectSerialization{}.ToRecord()); }

// Overwrites in place, so the size and all later offsets stay as they were. at() throws if an edit
// falls outside the stream. Integers are little-endian, so a single byte written at a field's
// start replaces its lowest byte.
std::vector<uint8_t> Edited(std::vector<uint8_t> b, size_t at, std::vector<uint8_t> with) {
  for (size_t i = 0; i < with.size(); ++i) b.at(at + i) = with[i];
  return b;
}

// The class record ends at 111, so the first member's record type is at 112, its object id at 113
// and, for a string, its length prefix at 117. The callback may write fewer than six members when
// the reader should stop earlier.
std::vector<uint8_t> Level(const std::function<void(NrbfBytes&)>& members) {
  NrbfBytes b;
  b.Start().CustomLevelClass();
  members(b);
  return b.End().b;
}

// The array record starts at 113, its length field is at 123 and the elements begin at 153, so a
// leading reference has its id at 154. The length is written as given, whatever the callback lays
// down, which lets a case make the two disagree.
std::vector<uint8_t> Cloud(int32_t length, const std::function<void(NrbfBytes&)>& elements) {
  NrbfBytes b;
  b.Start().LevelsRoot(3).LevelsArray(3, length);
  elements(b);
  return b.End().b;
}

// One valid PlayerLevelSerialize object with id `id`, full record.
void Level4(NrbfBytes& b, int32_t id = 4) { b.PlayerLevelClass(id).Null().I32(0).F32(-1).I32(0); }

// Each offset marks the start of the field or record that is refused, not the byte where reading
// stopped. Cutting Rect to 160 bytes leaves three bytes of the third value, and the error names
// 157, where that value begins.
TEST(NrbfReaderTest, MalformedStreamsAreRefusedWithAPlace) {
  const std::vector<Bad> cases = {
      {"empty", [] { return std::vector<uint8_t>{}; }, "data ends inside the header", 0},
      {"cut in the values", [] { auto b = Rect(); b.resize(160); return b; }, "data ends inside a member value", 157},
      {"cut before the end", [] { auto b = Rect(); b.pop_back(); return b; }, "data ends inside the message end", 181},
      {"not a header", [] { return Edited(Rect(), 0, {1}); }, "where the serialization header", 0},
      {"header id", [] { return Edited(Rect(), 5, {0}); }, "header id", 5},
      {"version", [] { return Edited(Rect(), 9, {2}); }, "version 2.0", 9},
      {"root id zero", [] { return Edited(Rect(), 1, {0}); }, "not positive", 1},
      {"no library", [] { return Edited(Rect(), 17, {5}); }, "where the library record", 17},
      {"library id is the root's", [] { return Edited(Rect(), 18, {1}); }, "already in use", 18},
      {"root record id", [] { return Edited(Rect(), 39, {9}); }, "the header names 1", 39},
      {"root as class-with-id", [] { return Edited(Rect(), 38, {1}); }, "where the root class record", 38},
      {"unknown class", [] { return Edited(Rect(), 44, {'X'}); }, "unknown class \"XectSerialization\"", 43},
      {"member count", [] { return Edited(Rect(), 61, {9}); }, "has 8 members, the record says 9", 61},
      {"member name", [] { return Edited(Rect(), 74, {'Q'}); }, "member \"positionQ\"", 65},
      {"binary type", [] { return Edited(Rect(), 129, {1}); }, "binary type 1 for member positionX", 129},
      {"primitive type", [] { return Edited(Rect(), 137, {8}); }, "primitive type 8 for member positionX", 137},
      {"class library id", [] { return Edited(Rect(), 145, {3}); }, "library id 3 names no library", 145},
      {"bytes after the end", [] { auto b = Rect(); b.push_back(0); return b; }, "1 bytes after the message end", 182},
      {"wrong library name", [] { return Edited(Rect(), 23, {'a'}); }, "belongs to library", 43},
      {"string past the end",
       [] { return Level([](NrbfBytes& b) { b.U8(6).I32(3).U8(0x7f).U8('a'); }); },
       "length 127 of a string runs past the end", 117},
      {"huge string length",
       [] { return Level([](NrbfBytes& b) { b.U8(6).I32(3).U8(0xff).U8(0xff).U8(0xff).U8(0xff).U8(0x07); }); },
       "runs past the end", 117},
      {"length prefix past 2^31",
       [] { return Level([](NrbfBytes& b) { b.U8(6).I32(3).U8(0xff).U8(0xff).U8(0xff).U8(0xff).U8(0x0f); }); },
       "past 2^31", 117},
      {"overlong length prefix",
       [] { return Level([](NrbfBytes& b) { b.U8(6).I32(3).U8(0x80).U8(0x00); }); },
       "not in its shortest form", 117},
      {"bad UTF-8", [] { return Level([](NrbfBytes& b) { b.String(3, "a\xc0\xaf"); }); }, "not valid UTF-8", 117},
      {"reference to nothing", [] { return Level([](NrbfBytes& b) { b.Ref(9); }); }, "id 9, which names no earlier string", 113},
      {"reference to the root", [] { return Level([](NrbfBytes& b) { b.Ref(1); }); }, "names no earlier string", 113},
      {"forward string reference",
       [] { return Level([](NrbfBytes& b) { b.Ref(4).String(4, "").Ref(4).Ref(4).Ref(4).Ref(4); }); },
       "id 4, which names no earlier string", 113},
      {"string id in use", [] { return Level([](NrbfBytes& b) { b.String(2, ""); }); }, "object id 2 is already in use", 113},
      {"array where a string goes", [] { return Level([](NrbfBytes& b) { b.U8(7); }); }, "record type 7 where string level", 112},
      {"references repeat too much text",
       [] { return Level([](NrbfBytes& b) { b.String(3, std::string(40000, 'x')).Ref(3).Ref(3).Ref(3).Ref(3).Ref(3); }); },
       "repeat more text", 40141},
      {"array too long", [] { return Cloud(5000, [](NrbfBytes& b) { b.U8(14).I32(5000); }); }, "array length 5000", 123},
      {"array length negative", [] { return Cloud(-1, [](NrbfBytes&) {}); }, "array length -1", 123},
      {"null run past the end", [] { return Cloud(3, [](NrbfBytes& b) { b.Ref(4).U8(13).U8(3); }); }, "3 nulls where 2", 158},
      {"null run of zero", [] { return Cloud(3, [](NrbfBytes& b) { b.U8(14).I32(0); }); }, "a run of 0 nulls", 153},
      {"element refers to the root", [] { return Cloud(1, [](NrbfBytes& b) { b.Ref(1); }); }, "object id 1 is already in use", 154},
      {"element refers to its array", [] { return Cloud(1, [](NrbfBytes& b) { b.Ref(3); }); }, "object id 3 is already in use", 154},
      {"two elements share an object", [] { return Cloud(2, [](NrbfBytes& b) { b.Ref(4).Ref(4); }); }, "object id 4 is already in use", 159},
      {"objects out of order",
       [] { return Cloud(2, [](NrbfBytes& b) { b.Ref(4).Ref(5); Level4(b, 5); Level4(b, 4); }); },
       "object record has id 5, the object referred to next is 4", 164},
      {"missing element object", [] { return Cloud(1, [](NrbfBytes& b) { b.Ref(4); }); }, "where object 4 (PlayerLevelSerialize)", 158},
      {"element of another class",
       [] {
         // The id is the expected 4, so the id check at 159 passes and the error falls on the
         // class name at 163.
         return Cloud(1, [](NrbfBytes& b) { b.Ref(4).StringClass(4, "CustomLevel", {"level"}); });
       },
       "class CustomLevel where PlayerLevelSerialize", 163},
      {"class-with-id before any full record",
       [] { return Cloud(1, [](NrbfBytes& b) { b.Ref(4).U8(1).I32(4).I32(1); }); },
       "metadata id 1 names no earlier full record of PlayerLevelSerialize", 163},
      {"class-with-id naming nothing",
       [] {
         return Cloud(2, [](NrbfBytes& b) {
           b.Ref(4).Ref(5);
           // A valid full record must come first, so that the unknown metadata id is the only
           // thing wrong. It takes 85 bytes, from 163 to 247.
           Level4(b);
           // This record starts at 248, with its object id at 249 and its metadata id at 253, the
           // offset expected below.
           b.U8(1).I32(5).I32(77);
         });
       },
       "metadata id 77", 253},
      {"array of another class",
       [] {
         NrbfBytes b;
         // Spelled out because LevelsArray fixes the element class. The length is 0, so no
         // elements are owed and the class name at 128 is what gets refused.
         b.Start().LevelsRoot(3).U8(7).I32(3).U8(0).I32(1).I32(0).U8(4).Str("CustomLevel").I32(2);
         return b.End().b;
       },
       "array of \"CustomLevel\"", 128},
      {"jagged array", [] { auto b = Cloud(0, [](NrbfBytes&) {}); b[118] = 1; return b; }, "array type 1", 118},
      {"rank 2", [] { auto b = Cloud(0, [](NrbfBytes&) {}); b[119] = 2; return b; }, "array rank 2", 119},
      {"array record missing", [] { return Edited(Cloud(0, [](NrbfBytes&) {}), 113, {11}); }, "where array playerLevels (id 3)", 113},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> bytes = c.bytes();
    auto read = NrbfReader::Read(bytes);
    // An accepted stream ends the whole test here, since there is no error to look at. A wrong
    // message or offset only marks its case and lets the later ones run.
    ASSERT_FALSE(read);
    EXPECT_NE(read.error().message.find(c.says), std::string::npos) << read.error().Describe();
    EXPECT_EQ(read.error().unit, RecordError::Unit::Byte);
    EXPECT_EQ(read.error().offset, c.offset) << read.error().Describe();
  }
}

TEST(NrbfReaderTest, WriterRefusesTreesTheReaderWouldRefuse) {
  // The ASSERT returns from the lambda alone, so the remaining trees are still tried after one is
  // wrongly accepted.
  const auto refuses = [](const NrbfRecord& r, const char* says) {
    auto w = NrbfWriter::Write(r);
    ASSERT_FALSE(w) << says;
    EXPECT_NE(w.error().message.find(says), std::string::npos) << w.error().Describe();
  };
  NrbfRecord rect = RectSerialization{}.ToRecord();
  // Every case starts from a fresh copy and makes one change, so the message can only come from
  // that change.
  NrbfRecord r = rect;
  r.className = "Nope";
  refuses(r, "unknown class");
  r = rect;
  r.members[0].value = NrbfRecord::Value::OfInt32(1);
  refuses(r, "positionX: holds an Int32, the member is a Single");
  r = rect;
  r.members.pop_back();
  refuses(r, "has 8 members");

  NrbfRecord level = CustomLevel{}.ToRecord();
  r = level;
  r.members[1].value.refId = 9;
  refuses(r, "solution: reference to id 9, which names no earlier string");
  r = level;
  // Ids set by hand are kept by the writer rather than renumbered, so the clash has to be
  // reported.
  r.members[0].value.id = 5;
  r.members[1].value.id = 5;
  refuses(r, "object id 5 is used twice");
  r = level;
  // The byte 0xFF never occurs in UTF-8, so this text is invalid wherever it stands.
  r.members[2].value.text = "\xff";
  refuses(r, "not valid UTF-8");

  LevelsSerialize s;
  s.playerLevels.resize(2, PlayerLevelSerialize{});
  NrbfRecord cloud = s.ToRecord();
  r = cloud;
  // A class-with-id record borrows its member layout from an earlier full record, and the first
  // element has none before it.
  r.members[0].value.entries[0].object.form = NrbfRecord::ClassForm::WithId;
  refuses(r, "playerLevels[0]: class-with-id record before any full record");
  r = cloud;
  // This form stores its count in one byte, so 255 is the most it can hold and 300 needs the wider
  // form.
  r.members[0].value.entries.push_back(NrbfRecord::Entry::Nulls(300, NrbfRecord::NullForm::Multiple256));
  refuses(r, "nulls does not fit its form");
  r = cloud;
  // The run alone is as long as an array may be; the two objects already present take the total
  // past the limit. The writer must therefore add up all entries, not judge each by itself.
  r.members[0].value.entries.push_back(NrbfRecord::Entry::Nulls(RecordSchemas::kMaxPlayerLevels));
  refuses(r, "more than the 4096 elements");
  r = cloud;
  r.members[0].value.entries[1].object = CustomLevel{}.ToRecord();
  refuses(r, "playerLevels[1]: class CustomLevel where PlayerLevelSerialize belongs");
}

}  // namespace
}  // namespace cw
