/*
 * Checks how text from outside becomes something the game can run: the command line, input
 * scripts, and the quoting of foreign text for messages. Both parsers take an error string by
 * pointer and return a result that tests false on failure, so a test first asserts the result,
 * printing the error, and only then reads through it. The refusal tests also hold the message to
 * naming the option or script line at fault. Nothing here starts the game or opens the files named
 * in the arguments.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/Script.h"
#include "persistence/RunFile.h"
#include "platform/log/Quote.h"

namespace cw {
namespace {

TEST(CommandLineTest, ParsesEveryOption) {
  std::string err;
  auto o = CommandLine::Parse({"--scene", "PlayScene", "--level", "12", "--data-dir", "/tmp/x", "--size", "2400x1080",
                               "--headless", "--frames", "30", "--script", "s.txt", "--screenshot", "a.png", "--state",
                               "s.json", "--check", "--lang", "ru"},
                              &err);
  ASSERT_TRUE(o) << err;
  EXPECT_EQ(o->scene, "PlayScene");
  EXPECT_EQ(o->level, 12);
  EXPECT_EQ(o->dataDir, "/tmp/x");
  EXPECT_EQ(o->width, 2400);
  EXPECT_EQ(o->height, 1080);
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->frames, 30);
  EXPECT_EQ(o->script, "s.txt");
  EXPECT_EQ(o->screenshot, "a.png");
  EXPECT_EQ(o->state, "s.json");
  EXPECT_TRUE(o->check);
  // The language is given in lower case and comes out in upper case, so code that reads the option
  // sees one spelling.
  EXPECT_EQ(o->lang, "RU");
}

TEST(CommandLineTest, ShareCodesOpenTheirLevel) {
  const std::string machine = ShareCode::Machine(3, "rectangle,AAEA:");
  std::string err;
  // The value is LEVEL:CODE, and the code was itself made for level 3, so the two agree and the
  // level option is set from them.
  auto o = CommandLine::Parse({"--machine", "3:" + machine}, &err);
  ASSERT_TRUE(o) << err;
  EXPECT_EQ(o->level, 3);
  RunRecord run;
  run.level = 5;
  run.machine = "rectangle,AAEA:";
  o = CommandLine::Parse({"--run", ShareCode::Run(run), "--headless"}, &err);
  ASSERT_TRUE(o) << err;
  // A run's code is kept as the text that was passed in, not as a decoded record.
  EXPECT_EQ(o->runCode, ShareCode::Run(run));
  o = CommandLine::Parse({"--play-run", "a.run", "--video", "b.mp4", "--size", "320x180"}, &err);
  ASSERT_TRUE(o) << err;
  EXPECT_EQ(o->playRun, "a.run");
  EXPECT_EQ(o->video, "b.mp4");
}

TEST(CommandLineTest, BadOptionsNameTheOption) {
  const std::string machine = ShareCode::Machine(3, "rectangle,AAEA:");
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  };
  // Numbers must be whole and in range: 0 is no level, and 7x is refused rather than read as 7.
  // The last four cases use a valid level 3 machine code wrongly: as a run, without its level,
  // under level 4, and with one character too many.
  for (const Case& c : std::vector<Case>{{{"--bogus"}, "--bogus"},
                                         {{"--level"}, "--level"},
                                         {{"--level", "0"}, "--level"},
                                         {{"--level", "7x"}, "--level"},
                                         {{"--frames", "-3"}, "--frames"},
                                         {{"--size", "800"}, "--size"},
                                         {{"--size", "10x10"}, "--size"},
                                         {{"--size", "99999x720"}, "--size"},
                                         {{"--scene"}, "--scene"},
                                         {{"--script", ""}, "--script"},
                                         {{"--lang", "DE"}, "--lang"},
                                         {{"--lang"}, "--lang"},
                                         {{"--video", "a.mp4"}, "--video needs --play-run"},
                                         {{"--play-run", "a.run", "--check"}, "do not go together"},
                                         {{"--run", "Mnotacode"}, "--run"},
                                         {{"--run", machine}, "not a run's"},
                                         {{"--machine", machine}, "LEVEL:CODE"},
                                         {{"--machine", "4:" + machine}, "for level 3, not 4"},
                                         {{"--machine", "3:" + machine + "x"}, "--machine"}}) {
    std::string err;
    EXPECT_FALSE(CommandLine::Parse(c.args, &err)) << c.mentions;
    EXPECT_NE(err.find(c.mentions), std::string::npos) << err;
  }
}

TEST(ScriptTest, ParsesCommandsWithPixelAndWorldPoints) {
  std::string err;
  auto s = Script::Parse(
      "# a comment\n"
      "wait 3\n"
      "down 10 20\n"
      "move world 1.5 -2 8\n"
      "up\n"
      "tap 5 6\r\n"
      "wheel -1\n"
      "touch 1 down 30 40\n"
      "press PlayButton\n"
      "down-on ToolsButton\n"
      "shot a.png\n"
      "\n"
      "state s.json\n"
      "key ctrl+shift+z\n"
      "key F11\n",
      "t.txt", &err);
  ASSERT_TRUE(s) << err;
  // Fifteen lines give thirteen commands, because the comment and the blank line produce none.
  ASSERT_EQ(s->size(), 13u);
  using K = ScriptCommand::Kind;
  EXPECT_EQ((*s)[0].kind, K::Wait);
  EXPECT_EQ((*s)[0].count, 3);
  EXPECT_EQ((*s)[2].kind, K::Move);
  EXPECT_TRUE((*s)[2].point.world);
  EXPECT_FLOAT_EQ((*s)[2].point.y, -2);
  // The number after a move's point lands in the same field as the length of a wait.
  EXPECT_EQ((*s)[2].count, 8);
  EXPECT_EQ((*s)[4].line, 6);
  EXPECT_EQ((*s)[6].touchPhase, "down");
  EXPECT_EQ((*s)[7].text, "PlayButton");
  EXPECT_EQ((*s)[10].kind, K::State);
  EXPECT_EQ((*s)[11].kind, K::Key);
  EXPECT_EQ((*s)[11].key, int(SDLK_z));
  EXPECT_EQ((*s)[11].keyMod, KMOD_LCTRL | KMOD_LSHIFT);
  EXPECT_EQ((*s)[12].key, int(SDLK_F11));
}

TEST(ScriptTest, BadLinesNameFileLineAndCommand) {
  // Some of these nearly pass: a move over 0 frames, nan as a coordinate, a touch number of 12,
  // and a spare word after a complete key.
  for (const char* bad : {"jump 1 2", "down 1", "down a b", "move 1 2 0", "wait", "wait -1", "touch 1 hover 1 2",
                          "touch 12 down 1 2", "press", "up now", "tap world 1", "down 1 nan", "key", "key nokey",
                          "key meta+z", "key ctrl+z x"}) {
    std::string err;
    EXPECT_FALSE(Script::Parse(std::string("wait 1\n") + bad + "\n", "s.txt", &err)) << bad;
    EXPECT_EQ(err.rfind("s.txt:2: ", 0), 0u) << err;
  }
}

TEST(ScriptTest, ErrorsQuoteAShortEscapedPieceOfTheLine) {
  struct Case {
    std::string line;
    const char* says;
  };
  const std::string longName = std::string(5000, 'x');
  // The unknown command is quoted by its first word alone, which leaves the control bytes after it
  // out of the message.
  for (const Case& c : {Case{"fly \x1b[2J\x07 1 2", "unknown command 'fly'"},
                        Case{"down 1 \x1b[31m", "in 'down 1 \\x1b[31m'"},
                        Case{"press " + longName, "line longer than 4096"},
                        Case{"down 1 " + std::string(200, 'y'), "..."}}) {
    std::string err;
    EXPECT_FALSE(Script::Parse("wait 1\n" + c.line + "\n", "s.txt", &err));
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    EXPECT_LT(err.size(), 200u) << err;
    // Without the cast, a byte above 0x7f would be negative where char is signed and would fail
    // the comparison.
    for (char ch : err) EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << err;
  }
}

TEST(QuoteTest, CutsAndEscapes) {
  struct Case {
    std::string in, out;
  };
  // The explicit length 4 keeps the leading zero byte, which would otherwise end the string at
  // once. Eighty characters pass whole; the 81st is replaced by three dots.
  for (const Case& c : {Case{"plain", "plain"}, Case{"a\tb\nc\rd", "a\\tb\\nc\\rd"},
                        Case{std::string("\x00\x7f\xc3\xa9", 4), "\\x00\\x7f\\xc3\\xa9"},
                        Case{std::string(81, 'z'), std::string(80, 'z') + "..."},
                        Case{std::string(80, 'z'), std::string(80, 'z')}}) {
    EXPECT_EQ(Quote::Text(c.in), c.out);
  }
}

}  // namespace
}  // namespace cw
