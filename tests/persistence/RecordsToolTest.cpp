// The records tool, run as players run it: decode to JSON, encode back, and bad input.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "NrbfBytes.h"
#include "persistence/Base64.h"
#include "persistence/BoltSerialization.h"
#include "persistence/CustomLevel.h"
#include "persistence/LevelsSerialize.h"
#include "persistence/NrbfWriter.h"
#include "persistence/RectSerialization.h"

namespace cw {
namespace {

#ifdef COGWORK_RECORDS_BINARY

namespace fs = std::filesystem;

// The code stays -1 until a run has ended normally, so a default ToolRun can't pass for a success.
struct ToolRun {
  int code = -1;
  std::string out, err;
};

// Gives each test a scratch folder of its own, through which the tool's input and output pass as
// files.
class RecordsToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name together keep tests that run at the same time out of each
    // other's files.
    dir_ = fs::temp_directory_path() /
           ("cogwork-records-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Writes `content` unchanged under `name`, replacing an earlier file of that name, and returns
  // the path for use on a command line. The names stdin, stdout and stderr are taken by Tool.
  std::string File(const std::string& name, const std::string& content) {
    const fs::path p = dir_ / name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the tool can open the file.
    std::ofstream(p, std::ios::binary) << content;
    return p.string();
  }
  // A file that can't be opened reads as an empty string.
  static std::string Slurp(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  }
  /// Runs the tool with `args` (already quoted where needed) and `input` on standard input.
  ToolRun Tool(const std::string& args, const std::string& input = "") {
    // Standard input comes from a file even when `input` is empty, so a tool that reads it meets
    // the end at once instead of waiting on a terminal.
    const std::string in = File("stdin", input);
    // The paths are quoted here, but `args` is pasted in as it is and the shell splits it, so a
    // caller must quote paths inside it.
    const std::string cmd = std::string("\"") + COGWORK_RECORDS_BINARY + "\" " + args + " < \"" + in + "\" > \"" +
                            (dir_ / "stdout").string() + "\" 2> \"" + (dir_ / "stderr").string() + "\"";
    const int status = std::system(cmd.c_str());
    ToolRun r;
    // std::system returns a wait status, not the exit code, so the code has to be extracted.
    // Anything but a normal exit becomes -1, which matches neither the 0 nor the 2 that the tests
    // expect.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Slurp(dir_ / "stdout");
    r.err = Slurp(dir_ / "stderr");
    return r;
  }

  fs::path dir_;
};

// One item without its closing ':', so callers add that to make a solution. The prefix
// "rectangle," is 10 characters long, which is why substr(10) elsewhere leaves the bare record
// text.
std::string ExampleItem() {
  RectSerialization r;
  r.positionX = -0.8290901f;
  r.positionY = 8.055374f;
  r.positionZ = -10.1f;
  r.scaleX = r.scaleY = 4.17f;
  r.layer = 10;
  r.indx = 1;
  return "rectangle," + r.ToText();
}

// A cloud record of 256 levels. Entries 0 to 3 start with access 1 and the rest with 0; entry 0
// then gets access 2, a solution and a time, so 1 to 3 keep their 1.
std::string Cloud256() {
  LevelsSerialize s;
  for (int i = 0; i < 256; ++i) {
    PlayerLevelSerialize p;
    p.access = i < 4 ? 1 : 0;
    s.playerLevels.push_back(p);
  }
  s.playerLevels[0]->solution = ExampleItem() + ":";
  s.playerLevels[0]->bestTime = 42.5f;
  s.playerLevels[0]->access = 2;
  return *s.ToText();
}

TEST_F(RecordsToolTest, DecodeThenEncodeGivesTheSameText) {
  BoltSerialization bolt;
  bolt.from = 1;
  CustomLevel level;
  level.level = ExampleItem() + ":";
  level.name = "First steps";
  // `form` is the name decode must print for the text, and `shows` are fragments its JSON must
  // contain.
  struct Case {
    const char* name;
    std::string text;
    const char* form;
    std::vector<const char*> shows;
  };
  // No case passes --as, so the tool has to tell the form from the text alone, even for an empty
  // file, which counts as a solution without items.
  const std::vector<Case> cases = {
      {"item", ExampleItem(), "item", {"\"kind\": \"rectangle\"", "\"positionX\": -0.8290901", "\"layer\": 10"}},
      {"solution", ExampleItem() + ":bolt," + bolt.ToText() + ":pen,:", "solution",
       {"\"class\": \"BoltSerialization\"", "\"from\": 1", "\"kind\": \"pen\",\n      \"record\": null"}},
      {"empty solution", "", "solution", {"\"items\": []"}},
      {"fresh level", *CustomLevel{}.ToText(), "lvl", {"\"decription\": \"\""}},
      {"level", *level.ToText(), "lvl", {"\"name\": \"First steps\"", "\"level\": \"rectangle,AAEAAAD"}},
      {"cloud", Cloud256(), "cloud", {"\"bestTime\": 42.5", "\"access\": 2"}},
      // Forms the game's writer does not make come out exact, with ids and forms spelled.
      {"cloud of every form", Base64::Encode(test::NrbfBytes::CloudWithEveryForm().b), "cloud",
       {"\"form\": \"ObjectNullMultiple256\"", "\"form\": \"withId\"", "\"ref\": 7"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string in = File("in.txt", c.text);
    // Decode gets a file path here, while encode below reads standard input, so both ways in are
    // covered.
    const ToolRun decoded = Tool("decode \"" + in + "\"");
    ASSERT_EQ(decoded.code, 0) << decoded.err;
    EXPECT_NE(decoded.out.find(std::string("\"form\": \"") + c.form + "\""), std::string::npos) << decoded.out;
    for (const char* s : c.shows) EXPECT_NE(decoded.out.find(s), std::string::npos) << s << "\n" << decoded.out;
    const ToolRun encoded = Tool("encode", decoded.out);
    ASSERT_EQ(encoded.code, 0) << encoded.err;
    // The comparison is exact: a line break added by encode would already fail it.
    EXPECT_EQ(encoded.out, c.text);
  }
}

TEST_F(RecordsToolTest, EditedJsonMakesTheRepairedText) {
  // Stdin, a trailing line break as a .gdt file has, and --as.
  const ToolRun decoded = Tool("decode --as cloud -", Cloud256() + "\n");
  ASSERT_EQ(decoded.code, 0) << decoded.err;
  // ordered_json keeps the members in the order the tool printed them; plain json would sort them
  // by name.
  auto json = nlohmann::ordered_json::parse(decoded.out);
  json["record"]["members"]["playerLevels"][5]["members"]["stars"] = 3;
  // A null entry stands for a level without a record and must read back as an empty optional.
  json["record"]["members"]["playerLevels"][6] = nullptr;
  // dump() without an indent writes everything on one line, so encode can't depend on the layout
  // decode prints.
  const ToolRun encoded = Tool("encode", json.dump());
  ASSERT_EQ(encoded.code, 0) << encoded.err;
  auto back = LevelsSerialize::FromText(encoded.out);
  ASSERT_TRUE(back) << back.error().Describe();
  EXPECT_EQ(back->playerLevels[5]->stars, 3);
  EXPECT_FALSE(back->playerLevels[6]);
  EXPECT_EQ(back->playerLevels[0]->bestTime, 42.5f);
}

TEST_F(RecordsToolTest, BadInputSaysWhatAndWhereWithExitCode2) {
  auto cut = *NrbfWriter::Write(RectSerialization{}.ToRecord());
  // The cut falls inside a value: the error is expected at byte 157, where only bytes 157 to 159
  // are left. The whole record must be longer than 160 bytes, or resize would pad it with zeros
  // instead.
  cut.resize(160);
  const std::string broken = "rectangle," + Base64::Encode(cut);
  const std::string bolt = BoltSerialization{}.ToText();
  const std::string example = ExampleItem();
  std::string badBase64 = bolt;
  // '!' is not in the Base64 alphabet. The index counts from the start of the record text, without
  // "bolt,", and so does the position in the message.
  badBase64[20] = '!';
  struct Case {
    const char* name;
    std::string args, input;
    std::vector<const char*> says;
  };
  // Messages count items from 1, but JSON paths count from 0, as in items[0]. The position of an
  // empty item runs over the whole input. The integer 4294967296 is 2^32, which would turn into 0
  // if it were merely cut to 32 bits.
  const std::vector<Case> cases = {
      {"no arguments", "", "", {"usage: cogwork-records decode"}},
      {"unknown command", "frobnicate", "", {"unknown command \"frobnicate\"", "usage:"}},
      {"--as without a form", "decode --as", "", {"--as needs", "usage:"}},
      {"--as of no form", "decode --as xml", "", {"--as xml", "usage:"}},
      {"unknown option", "decode --fast", "", {"unknown option --fast"}},
      {"missing file", "decode /nonexistent/x.lvl", "", {"cannot read /nonexistent/x.lvl"}},
      {"a folder", "decode \"" + dir_.string() + "\"", "", {"cannot read", "is a folder"}},
      {"bad Base64 in item 2", "decode", example + ":bolt," + badBase64 + ":",
       {"item 2 (bolt), record text character 20: bad Base64 character '!'"}},
      {"broken record in item 1", "decode", broken + ":", {"item 1 (rectangle), record byte 157: data ends inside a member value"}},
      {"last item without ':'", "decode", example + ":bolt," + bolt, {"item 2", "no ':'"}},
      {"empty item", "decode", example + "::", {"item 2 (character 255) is empty"}},
      {"item without a comma", "decode --as item", "rectangle", {"item: no ','"}},
      {"item that is a solution", "decode --as item", example + ":", {"item: holds ':'"}},
      {"item given as a level", "decode --as lvl", example.substr(10), {"lvl, byte 43: class RectSerialization where CustomLevel was expected"}},
      {"bare object record", "decode", example.substr(10), {"bare RectSerialization record"}},
      {"JSON syntax", "encode", "{\"form\": ", {"JSON:", "parse error"}},
      {"JSON without a form", "encode", "{}", {"JSON form: expected"}},
      {"JSON member of the wrong type", "encode",
       R"({"form":"solution","items":[{"kind":"bolt","record":{"class":"BoltSerialization","members":{"positionX":"a","positionY":0,"positionZ":0,"from":0,"to":0}}}]})",
       {"JSON items[0].record.members.positionX: expected a number"}},
      {"JSON member missing", "encode",
       R"({"form":"item","kind":"bolt","record":{"class":"BoltSerialization","members":{"positionX":0,"positionY":0,"positionZ":0,"from":0}}})",
       {"JSON (item).record.members.to: missing"}},
      {"JSON member unknown", "encode",
       R"({"form":"item","kind":"bolt","record":{"class":"BoltSerialization","members":{"speed":1}}})",
       {"record.members.speed: no such member of BoltSerialization"}},
      {"JSON int out of range", "encode",
       R"({"form":"item","kind":"bolt","record":{"class":"BoltSerialization","members":{"positionX":0,"positionY":0,"positionZ":0,"from":0,"to":4294967296}}})",
       {"record.members.to: integer outside the 32-bit range"}},
      {"JSON level of another class", "encode",
       R"({"form":"lvl","record":{"class":"BoltSerialization","members":{"positionX":0,"positionY":0,"positionZ":0,"from":0,"to":0}}})",
       {"a lvl holds CustomLevel, not BoltSerialization"}},
      {"JSON reference to nothing", "encode",
       R"({"form":"lvl","record":{"class":"CustomLevel","members":{"level":{"ref":9,"text":""},"solution":"","decription":"","name":"","author":"","icon":""}}})",
       {"JSON record: level: reference to id 9, which names no earlier string"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ToolRun r = Tool(c.args, c.input);
    EXPECT_EQ(r.code, 2);
    // A failed run must leave standard output empty, so that a redirected result never holds half
    // a text.
    EXPECT_TRUE(r.out.empty()) << r.out;
    for (const char* s : c.says) EXPECT_NE(r.err.find(s), std::string::npos) << s << "\n" << r.err;
  }
}

#else

// Without the tool's path the suite still reports one skipped test, so its absence shows in the
// results. Plain TEST can use the suite name because the fixture class is not compiled in this
// branch.
TEST(RecordsToolTest, NeedsTheToolTarget) { GTEST_SKIP() << "cogwork-records is not part of this build"; }

#endif

}  // namespace
}  // namespace cw
