// The records tool, run as players run it: decode to JSON, encode back, and bad input.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "persistence/NrbfBytes.h"
#include "persistence/Base64.h"
#include "persistence/BoltSerialization.h"
#include "persistence/CircleSerialization.h"
#include "persistence/CustomLevel.h"
#include "persistence/LevelsSerialize.h"
#include "persistence/NrbfWriter.h"
#include "persistence/RectSerialization.h"

namespace cw {
namespace {

#ifdef COGWORK_RECORDS_BINARY

namespace fs = std::filesystem;

// Runs the records tool as a separate process through the shell and judges it by its exit code,
// its two output streams and the files it writes. Small builders make record texts in code, the
// fixture's Tool feeds them to the command line, and the tests read the answer as text, as JSON or
// through the persistence classes. The tests cover decode and encode between record text and JSON,
// then pack, unpack and frame between editor levels and pack levels. Expected failures end with
// code 2 and a message on standard error. Tests share no files, but runs within one test reuse the
// same stream files, so a result has to be copied out before the next run.
struct ToolRun {
  // Stays -1 unless the shell exited normally, so an abnormal end matches neither the 0 nor the 2
  // that the tests expect.
  int code = -1;
  std::string out, err;
};

// Gives each test a scratch folder of its own, removed with everything in it when the test ends.
class RecordsToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time apart, and the test name keeps
    // tests within one process apart.
    dir_ = fs::temp_directory_path() /
           ("cogwork-records-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Writes the content in binary, so line breaks and odd bytes reach the tool unchanged, and
  // returns the path for use in a command. The unnamed stream closes at the end of its statement,
  // so the file is complete before the tool opens it. A name used twice replaces the earlier file.
  std::string File(const std::string& name, const std::string& content) {
    const fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << content;
    return p.string();
  }
  // Reads the bytes as they are, without text conversion, since the callers compare whole texts. A
  // file that cannot be opened reads as an empty string.
  static std::string Slurp(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  }
  /// Runs the tool with `args` (already quoted where needed) and `input` on standard input.
  ToolRun Tool(const std::string& args, const std::string& input = "") {
    // Input goes through a file and a redirection, so its content never needs quoting for the
    // shell, even with quotes or bytes outside ASCII in it. It is written on every call, so a run
    // without input reads an empty stream and does not wait on the terminal.
    const std::string in = File("stdin", input);
    // The paths added here are quoted, but args goes in as it stands so that it can hold several
    // words; callers quote the paths they put in it. The two streams land in separate files, which
    // lets a test ask for a message on one and nothing on the other.
    const std::string cmd = std::string("\"") + COGWORK_RECORDS_BINARY + "\" " + args + " < \"" + in + "\" > \"" +
                            (dir_ / "stdout").string() + "\" 2> \"" + (dir_ / "stderr").string() + "\"";
    const int status = std::system(cmd.c_str());
    ToolRun r;
    // system returns a wait status, not the exit code, so the code has to be unpacked from it.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Slurp(dir_ / "stdout");
    r.err = Slurp(dir_ / "stderr");
    return r;
  }

  fs::path dir_;
};

// One item: a kind, a comma and the record's Base64 text. There is no closing ':' here; callers
// add it where the item becomes part of a solution or a layout.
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

// A cloud save with 256 level entries. Entry 0 ends with access 2, entries 1 to 3 with access 1
// and the rest with 0; entry 0 alone also gets a best time and a solution. The edit test relies on
// entries 5 and 6 being plain ones.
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

// Each text is decoded without --as, so the tool has to find the form from the text itself, and
// the JSON is then encoded with no other hint than what decode wrote into it.
TEST_F(RecordsToolTest, DecodeThenEncodeGivesTheSameText) {
  BoltSerialization bolt;
  bolt.from = 1;
  CustomLevel level;
  level.level = ExampleItem() + ":";
  level.name = "First steps";
  // The form is the one decode must name, and shows lists pieces of JSON that must appear
  // somewhere in its output.
  struct Case {
    const char* name;
    std::string text;
    const char* form;
    std::vector<const char*> shows;
  };
  // Two edges are easy to miss: an empty text counts as a solution with no items, and "pen,:" is
  // an item whose record text is empty, which decodes to a null record and must come back as the
  // same five characters.
  const std::vector<Case> cases = {
      {"item", ExampleItem(), "item", {"\"kind\": \"rectangle\"", "\"positionX\": -0.8290901", "\"layer\": 10"}},
      {"solution", ExampleItem() + ":bolt," + bolt.ToText() + ":pen,:", "solution",
       {"\"class\": \"BoltSerialization\"", "\"from\": 1", "\"kind\": \"pen\",\n      \"record\": null"}},
      {"empty solution", "", "solution", {"\"items\": []"}},
      {"fresh level", *CustomLevel{}.ToText(), "lvl", {"\"decription\": \"\""}},
      // The layout and machine come decoded beside the record, which encode reads back.
      {"level", *level.ToText(), "lvl",
       {"\"name\": \"First steps\"", "\"level\": \"rectangle,AAEAAAD", "\"decoded\": {", "\"kind\": \"rectangle\"",
        "\"solution\": []"}},
      {"cloud", Cloud256(), "cloud", {"\"bestTime\": 42.5", "\"access\": 2"}},
      // Forms the game's writer does not make come out exact, with ids and forms spelled.
      {"cloud of every form", Base64::Encode(test::NrbfBytes::CloudWithEveryForm().b), "cloud",
       {"\"form\": \"ObjectNullMultiple256\"", "\"form\": \"withId\"", "\"ref\": 7"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string in = File("in.txt", c.text);
    const ToolRun decoded = Tool("decode \"" + in + "\"");
    // A failed decode leaves no JSON to encode, so the test stops here with the tool's message.
    ASSERT_EQ(decoded.code, 0) << decoded.err;
    EXPECT_NE(decoded.out.find(std::string("\"form\": \"") + c.form + "\""), std::string::npos) << decoded.out;
    for (const char* s : c.shows) EXPECT_NE(decoded.out.find(s), std::string::npos) << s << "\n" << decoded.out;
    const ToolRun encoded = Tool("encode", decoded.out);
    ASSERT_EQ(encoded.code, 0) << encoded.err;
    // The comparison is exact, so encode may not add a line break at the end, and the empty
    // solution must come back as no output at all.
    EXPECT_EQ(encoded.out, c.text);
  }
}

// Changes the decoded JSON the way a person repairing a save would, then reads the encoded text
// with the game's own class instead of comparing texts, since the text is meant to differ.
TEST_F(RecordsToolTest, EditedJsonMakesTheRepairedText) {
  // Stdin, a trailing line break as a .gdt file has, and --as.
  const ToolRun decoded = Tool("decode --as cloud -", Cloud256() + "\n");
  ASSERT_EQ(decoded.code, 0) << decoded.err;
  // The ordered variant keeps members in the order the tool wrote them; the plain json type would
  // sort them by name.
  auto json = nlohmann::ordered_json::parse(decoded.out);
  json["record"]["members"]["playerLevels"][5]["members"]["stars"] = 3;
  // Null replaces the whole entry, so entry 6 must read back as an empty slot while the array
  // keeps its places.
  json["record"]["members"]["playerLevels"][6] = nullptr;
  const ToolRun encoded = Tool("encode", json.dump());
  ASSERT_EQ(encoded.code, 0) << encoded.err;
  auto back = LevelsSerialize::FromText(encoded.out);
  ASSERT_TRUE(back) << back.error().Describe();
  EXPECT_EQ(back->playerLevels[5]->stars, 3);
  EXPECT_FALSE(back->playerLevels[6]);
  // Entry 0 was not edited, so its value shows that the rest of the record survived the round
  // trip.
  EXPECT_EQ(back->playerLevels[0]->bestTime, 42.5f);
}

// Runs the tool on bad command lines, bad record text and bad JSON. The expected messages name the
// place as well as the fault, so a change to their wording or to how they count positions shows up
// here.
TEST_F(RecordsToolTest, BadInputSaysWhatAndWhereWithExitCode2) {
  auto cut = *NrbfWriter::Write(RectSerialization{}.ToRecord());
  // Cuts the record in the middle of a value: the expected message points at byte 157, and with
  // 160 bytes left just 157 to 159 remain, too few for a four-byte number.
  cut.resize(160);
  const std::string broken = "rectangle," + Base64::Encode(cut);
  const std::string bolt = BoltSerialization{}.ToText();
  const std::string example = ExampleItem();
  std::string badBase64 = bolt;
  // '!' is outside the Base64 alphabet. The position in the message counts from 0 within this
  // record's text, not from the start of the whole input, so it stays 20 although another item
  // comes first.
  badBase64[20] = '!';
  struct Case {
    const char* name;
    std::string args, input;
    std::vector<const char*> says;
  };
  // The substr(10) inputs drop "rectangle,", nine letters and a comma, and leave a bare record.
  // The integer 4294967296 is 2 to the power 32, whose low 32 bits are all zero, so narrowing it
  // without a range check would quietly give 0.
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
    // Nothing may reach standard output on failure, or a redirected result could look like a
    // converted file.
    EXPECT_TRUE(r.out.empty()) << r.out;
    for (const char* s : c.says) EXPECT_NE(r.err.find(s), std::string::npos) << s << "\n" << r.err;
  }
}

// Editor levels for pack and unpack: a figure over a home, and what a level maker adds.
struct EditorLevel {
  // Items are held without their closing ':', which Text adds after each one; an empty list
  // therefore gives an empty string, a level without a machine.
  std::vector<std::string> level, solution;
  std::string Text() const {
    CustomLevel l;
    for (const std::string& i : level) l.level += i + ":";
    for (const std::string& i : solution) l.solution += i + ":";
    return *l.ToText();
  }
};
// Builds one item for a layout or a machine, without the closing ':'. The indx is the number by
// which a bolt's ends name the piece, so it must be unique across the layout and the machine of a
// level.
std::string Rect(const char* kind, float x, float y, float w, float h, int indx) {
  RectSerialization r;
  r.positionX = x, r.positionY = y, r.scaleX = w, r.scaleY = h, r.layer = 9, r.indx = indx;
  return std::string(kind) + "," + r.ToText();
}
std::string Figure(int indx) {
  CircleSerialization c;
  c.positionX = -3, c.positionY = 2, c.scaleX = c.scaleY = 1, c.layer = 12, c.indx = indx;
  return "gCircle," + c.ToText();
}
// The ends are given as indx values of the pieces joined: Bolt(4, 3) joins the piece numbered 4 to
// the piece numbered 3.
std::string Bolt(int from, int to) {
  BoltSerialization b;
  b.positionX = 1, b.positionY = 1, b.from = from, b.to = to;
  return "bolt," + b.ToText();
}

TEST_F(RecordsToolTest, PackAndUnpackCarryTheLevelOver) {
  // A bolt from the block to the fixed plank holds it to the fixed world in the pack, where the
  // layout is not made of build objects; the block is numbered from 1 there.
  const EditorLevel made{{Figure(1), Rect("yRectangle", 5, -2, 4, 3, 2), Rect("sRectangle", 0, -4, 12.5f, 1, 3)},
                         {Rect("rectangle", 1, 1, 4, 2, 4), Bolt(4, 3)}};
  const std::string lvl = File("made.lvl", made.Text());
  // The output path already holds something, so the run also shows that a successful pack replaces
  // an older file.
  const std::string out = File("out.json", "an older file");
  ToolRun r = Tool("pack \"" + lvl + "\" \"" + out + "\" --knob 0.5 --longest 8");
  ASSERT_EQ(r.code, 0) << r.err;
  auto j = nlohmann::ordered_json::parse(Slurp(out));
  // The tools are counted from the machine's parts, one block and one bolt; the layout's pieces do
  // not appear among them.
  EXPECT_EQ(j["tools"].dump(), R"([{"type":"rectangle","countObjects":1},{"type":"bolt","countObjects":1}])");
  EXPECT_EQ(j["checkKnob"], 0.5);
  EXPECT_EQ(j["longestBlock"], 8) << "the cap the editor does not keep is given back";
  // The plank is the third layout item but stands at index 3, because pack puts a back panel ahead
  // of the layout's pieces.
  EXPECT_EQ(j["levelShapes"][3].dump(), R"({"prefabPath":"Plank","position":[0.0,-4.0],"size":[12.5,1.0]})");
  // The machine is Base64 inside the JSON, so the tool's own decode makes its numbers readable.
  const ToolRun decoded = Tool("decode --as solution", j["solution"].get<std::string>());
  ASSERT_EQ(decoded.code, 0) << decoded.err;
  auto items = nlohmann::json::parse(decoded.out)["items"];
  // Numbers change on the way into the pack: the block goes from 4 to 1, so the bolt's from
  // follows it from 4 to 1. Its other end named plank 3 of the layout and becomes 0, which stands
  // for the fixed world.
  EXPECT_EQ(items[0]["record"]["members"]["indx"], 1);
  EXPECT_EQ(items[1]["record"]["members"]["from"], 1);
  EXPECT_EQ(items[1]["record"]["members"]["to"], 0);
  const ToolRun framed = Tool("frame \"" + out + "\"");
  ASSERT_EQ(framed.code, 0) << framed.err;
  auto f = nlohmann::json::parse(framed.out);
  // The frame command works the framing out from the pack file, and it must agree with what pack
  // stored there.
  EXPECT_EQ(f["cameraPosition"], j["cameraPosition"]);
  EXPECT_EQ(f["cameraSize"], j["cameraSize"]);

  // A shipped level: what the editor has no kind for is named and left out.
  r = Tool("unpack \"" + std::string(COGWORK_ASSETS_DIR) + "/Levels/Level3.json\"");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("levelShapes[3] (Ramp): the editor has no such piece; kept aside for pack"), std::string::npos) << r.err;
  // Without an output path unpack writes the .lvl text to standard output, while its notes go to
  // standard error, so the text parses as it is.
  auto back = CustomLevel::FromText(r.out);
  ASSERT_TRUE(back) << back.error().Describe();
  // Each item ends with one ':' and Base64 text contains none, so counting the colons counts the
  // items.
  EXPECT_EQ(std::count(back->level.begin(), back->level.end(), ':'), 15) << "13 pieces and the camera frame";
  EXPECT_NE(back->level.find("camera,"), std::string::npos);

  // A level with a cap on its blocks says the editor does not keep it.
  r = Tool("unpack \"" + std::string(COGWORK_ASSETS_DIR) + "/Levels/Level31.json\"");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("longestBlock 4: the editor keeps no such cap"), std::string::npos) << r.err;
}

// Goes from pack to .lvl and back to pack, and wants the same shapes in the same order. What the
// editor has no way to express travels in the level's icon field, next to the pieces the editor
// does know.
TEST_F(RecordsToolTest, UnpackThenPackKeepsEveryPieceOfAPackLevel) {
  // Ground and wall hold differently from a plank; the ramp and the hint have no editor kind; the
  // panel is larger than the framing alone would make it.
  const std::string shapes = R"([
    {"prefabPath": "BackPanel", "position": [0, 0], "size": [140, 80]},
    {"prefabPath": "Ground", "position": [-10, -17], "size": [20, 22]},
    {"prefabPath": "Ramp", "position": [-12, -3], "scale": [-10, 6, 1]},
    {"prefabPath": "Wall", "position": [-18.5, -3.5], "size": [1, 5]},
    {"prefabPath": "Plank", "position": [4, -6], "size": [20, 1]},
    {"prefabPath": "HelpBolt", "position": [1, -5.5]},
    {"prefabPath": "GreenFigure", "position": [-15, -1]},
    {"prefabPath": "EndZone", "position": [9, -4.5], "size": [3, 3]}])";
  const std::string pack = File("in.json", R"({"cameraPosition": [0, 0, -50], "cameraSize": 12, "levelShapes": )" + shapes + "}");
  const std::string lvl = (dir_ / "level.lvl").string(), out = (dir_ / "out.json").string();
  ToolRun r = Tool("unpack \"" + pack + "\" \"" + lvl + "\"");
  ASSERT_EQ(r.code, 0) << r.err;
  r = Tool("pack \"" + lvl + "\" \"" + out + "\"");
  ASSERT_EQ(r.code, 0) << r.err;
  auto want = nlohmann::json::parse(shapes), got = nlohmann::json::parse(Slurp(out))["levelShapes"];
  // The loop below indexes the result by the size of the expected list, so a shorter result has to
  // stop the test first.
  ASSERT_EQ(got.size(), want.size()) << got.dump();
  for (size_t i = 0; i < want.size(); ++i) {
    // Dumped text tells the integer 20 from the real 20.0, so the numbers on both sides are turned
    // into doubles before the texts are compared.
    for (auto& s : {&want[i], &got[i]})  // 20 and 20.0 read alike
      for (const char* k : {"position", "size", "scale"})
        if (s->contains(k))
          for (auto& v : (*s)[k]) v = v.get<double>();
    // The plain json type sorts members by name, so the order in which pack writes them does not
    // matter here, while the order of the shapes does.
    EXPECT_EQ(got[i].dump(), want[i].dump()) << i;
  }

  // A damaged aside is said and left out: the editor's pieces still make the level.
  auto level = CustomLevel::FromText(Slurp(lvl));
  ASSERT_TRUE(level);
  // Replaces the pieces kept aside with one whose prefab is unknown. The ramp, the hint and the
  // marks that told ground and wall from a plank are lost with the old icon text.
  level->icon = R"({"packPieces": {"kept": [{"at": 1, "piece": {"prefabPath": "Castle"}}]}})";
  const std::string damaged = File("damaged.lvl", *level->ToText());
  r = Tool("pack \"" + damaged + "\" \"" + out + "\"");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("icon: the pack's pieces are damaged"), std::string::npos) << r.err;
  got = nlohmann::json::parse(Slurp(out))["levelShapes"];
  // Of the eight shapes the ramp and the hint are gone, which leaves six.
  EXPECT_EQ(got.size(), 6u) << "panel, two planks for ground and wall, the plank, figure and home";
  // Index 1 held the ground; without the kept details it comes back as the plain plank the editor
  // stores for it.
  EXPECT_EQ(got[1]["prefabPath"], "Plank");
}

// Each bad input must end with code 2, name its fault and leave the file at the output path byte
// for byte as it was.
TEST_F(RecordsToolTest, BadLevelsAreRefusedAndLeaveTheOutputAsItWas) {
  // A figure and an end zone with no machine: enough for pack to accept, as the first run below
  // requires.
  const EditorLevel good{{Figure(1), Rect("yRectangle", 5, -2, 4, 3, 2)}, {}};
  const std::string text = good.Text();
  const std::string pack = File("pack.json", "{}");
  // Fills the output with a real level before the bad runs, so there is something worth keeping to
  // compare against.
  ASSERT_EQ(Tool("pack \"" + File("good.lvl", text) + "\" \"" + pack + "\"").code, 0);
  struct Case {
    const char* name;
    std::string command, input;  // the input's text, or a path when the command names none
    std::vector<const char*> says;
  };
  // The layout here is acceptable to unpack, so the damaged machine is what gets reported in the
  // case that uses it.
  const std::string shapes = R"("levelShapes": [{"prefabPath": "GreenFigure"}])";
  // The commands also carry options where a case needs them, as "pack --knob 3" does with a good
  // level, so that the option alone is at fault.
  const std::vector<Case> cases = {
      {"broken .lvl", "pack", text.substr(0, text.size() / 2), {"not a level file"}},
      {"not Base64", "pack", "\x01 not a level \xff", {"not a level file"}},
      {"no figure", "pack", EditorLevel{{Rect("yRectangle", 0, 0, 3, 3, 1)}, {}}.Text(), {"no green figure"}},
      {"no end zone", "pack", EditorLevel{{Figure(1)}, {}}.Text(), {"no end zone"}},
      {"damaged piece", "pack", EditorLevel{{Figure(1), "sRectangle,AAAA"}, {}}.Text(), {"level item 2 (sRectangle)"}},
      {"a part in the layout", "pack", EditorLevel{{Figure(1), Rect("rectangle", 0, 0, 4, 2, 2)}, {}}.Text(),
       {"level item 2 (rectangle): a part belongs to the machine"}},
      {"joined to a loose box", "pack",
       EditorLevel{{Figure(1), Rect("yRectangle", 5, -2, 4, 3, 2), Rect("dRectangle", 0, 0, 1, 1, 3)},
                   {Rect("rectangle", 1, 1, 4, 2, 4), Bolt(4, 3)}}.Text(),
       {"solution item 2 (bolt) joins a dRectangle of the layout"}},
      {"not JSON", "unpack", "{\"levelShapes\": ", {"not JSON"}},
      {"JSON that is not a level", "unpack", "[1, 2]", {"not a pack level: a level is a JSON object"}},
      {"no layout", "unpack", "{\"solution\": \"\"}", {"not a pack level: levelShapes"}},
      {"unknown piece", "unpack", R"({"levelShapes": [{"prefabPath": "Castle"}]})", {"levelShapes[0] (Castle): no figure"}},
      {"damaged machine", "unpack", "{" + shapes + R"(, "solution": "rectangle,AAAA:"})", {"solution item 1 (rectangle)"}},
      {"more pieces than the game reads", "pack", [] {
         EditorLevel big{{Figure(1)}, {}};
         // The figure holds number 1, so these run from 2 to 1001 without a repeat. With the
         // figure that makes 1001 pieces, two more than the 999 allowed.
         for (int i = 0; i < 1000; ++i) big.level.push_back(Rect("yRectangle", float(i), 0, 1, 1, i + 2));
         return big.Text();
       }(), {"level: 1001 pieces, at most 999 allowed"}},
      {"a framing the game refuses", "pack", EditorLevel{{Figure(1), Rect("yRectangle", 5e3f, -2, 4, 3, 2)}, {}}.Text(),
       {"the game would refuse it: "}},
      {"a folder", "pack", "DIR", {"cannot read", "is a folder"}},
      {"a missing file", "unpack", "/nonexistent/Level1.json", {"cannot read", "does not exist"}},
      {"a knob past the end", "pack --knob 3", text, {"--knob 3: a number from -1 to 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Read again for every case, so a run that did change the output fails its own case and not
    // the ones after it.
    const std::string before = Slurp(pack);
    // The input is the scratch folder for the marker "DIR", the path itself when it starts with
    // /nonexistent, and otherwise a file holding the text.
    const std::string in = c.input == "DIR"                 ? dir_.string()
                           : c.input.rfind("/nonexistent", 0) == 0 ? c.input
                                                                 : File("in", c.input);
    const ToolRun r = Tool(c.command + " \"" + in + "\" \"" + pack + "\"");
    EXPECT_EQ(r.code, 2);
    for (const char* s : c.says) EXPECT_NE(r.err.find(s), std::string::npos) << s << "\n" << r.err;
    EXPECT_EQ(Slurp(pack), before) << "the good output stays";
  }
  // Nor is a folder written over.
  const ToolRun r = Tool("pack \"" + File("good.lvl", text) + "\" \"" + dir_.string() + "\"");
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
}

#else

// Without the tool's path there is nothing to run, so the suite reports one skipped test and the
// gap stays visible in the results. It can share the suite name with the fixture because the two
// branches are never compiled together; GoogleTest rejects TEST and TEST_F in one suite.
TEST(RecordsToolTest, NeedsTheToolTarget) { GTEST_SKIP() << "cogwork-records is not part of this build"; }

#endif

}  // namespace
}  // namespace cw
