// From the editor to the pack and back, the player's way: a level built in the level editor,
// played and won there, saved through the file browser, turned into a pack level that the level
// check wins (and loses without a machine), turned back into a .lvl and opened in the editor.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "ui/CustomScreensFixture.h"
#include "LevelPack.h"
#include "ui/OpeningFramingFixture.h"
#include "mechanisms/Joint.h"
#include "persistence/CustomLevel.h"
#include "persistence/JetSerialization.h"
#include "persistence/MotorSerialization.h"
#include "persistence/SerializeCircle.h"
#include "persistence/SerializeRectangle.h"
#include "persistence/SolutionStorage.h"
#include "platform/resources/Resources.h"

namespace cw {
namespace {

namespace fs = std::filesystem;
using T = BuildObjectType;
using Json = LevelPack::Json;

/// An assets folder that is the shipped one but for its levels, with `level` as level 1.
fs::path PackAssets(const fs::path& root, const Json& level) {
  if (!fs::exists(root)) {
    fs::create_directories(root / "Levels");
    for (const auto& e : fs::directory_iterator(COGWORK_ASSETS_DIR))
      if (e.path().filename() != "Levels") fs::create_symlink(e.path(), root / e.path().filename());
  }
  std::ofstream(root / "Levels/Level1.json") << LevelPack::Dump(level);
  return root;
}

class LevelPackTest : public CustomScreensFixture {
 protected:
  /// A resize as the frame's handles leave it: the record's drawn size.
  static void Resize(BuildObject* b, Vector2 size) {
    RectSerialization r = SerializeRectangle::Record(b);
    r.scaleX = size.x;
    r.scaleY = size.y;
    SerializeRectangle::Apply(b, r);
  }
  static BuildObject* Only(T type) {
    for (BuildObject* b : Objects())
      if (b->type == type) return b;
    return nullptr;
  }

  struct Piece {
    Vector2 at, size;
  };
  /// The editor's level pieces by kind: where they are and how big.
  static std::multimap<T, Piece> Layout() {
    std::multimap<T, Piece> out;
    for (BuildObject* b : Objects()) {
      if (IsPlayerPart(b->type) || b->type == T::camera) continue;
      Piece p;
      if (SolutionStorage::RecordClassOf(b->type) == RectSerialization::kClassName) {
        const RectSerialization r = SerializeRectangle::Record(b);
        p = {{r.positionX, r.positionY}, {r.scaleX, r.scaleY}};
      } else {
        const CircleSerialization r = SerializeCircle::Record(b);
        p = {{r.positionX, r.positionY}, {r.scaleX, r.scaleY}};
      }
      out.emplace(b->type, p);
    }
    return out;
  }

  /// The game's level check on `level` as level 1: exit code and output.
  std::pair<int, std::string> Check(const Json& level) {
    const fs::path root = PackAssets(fs::path(tmp / "assets"), level);
    const std::string cmd = "env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy COGWORK_ASSETS=\"" + root.string() +
                            "\" \"" COGWORK_BINARY "\" --headless --scene PlayScene --level 1 --check --data-dir \"" +
                            std::string(tmp / ("check" + std::to_string(++checks_))) + "\" 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return {-1, ""};
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    const int status = pclose(p);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
  }
  int checks_ = 0;  // each check on a fresh data folder: a run stores the machine it played
};

TEST_F(LevelPackTest, AnEditorLevelWinsTheCheckAndComesBackToTheEditor) {
  Open("StartScene");
  Go("LevelBuilderButton", "LevelEditorScene");
  // The figure hangs over nothing; the home lies below to the right, a ground under it, and a
  // star, a fixed disc and a loose ball around.
  Pull(T::sRectangle, {6, -10});
  ASSERT_EQ(Count(T::sRectangle), 1);
  Resize(Only(T::sRectangle), {12, 1});
  Resize(Place(T::yRectangle, {6, -5}), {10, 8});
  Place(T::gCircle, {-1.5f, 5});
  Place(T::star, {-6, 3});
  Place(T::sCircle, {-8, -3});
  Place(T::dCircle, {10, -8.5f});
  // The machine: a block riveted to the panel, a ramp that sends the figure home.
  BuildObject* block = Place(T::rectangle, {-1, 1});
  block->transform()->SetRotation(-20);
  Place(T::rivet, {-1, 1})->GetComponent<Joint>()->Connect();
  Frames(2);

  Go("PlayCustomButton", "CustomPlayScene");
  Press("PlayButton");
  Wait(5);
  ASSERT_TRUE(GameController::instance()->isWin) << "the machine brings the figure home in the game";
  for (int i = 0; i < 40 && !Shown("SolvedLevelDialog"); ++i) Frames(1);
  Go("ToLevelBuilderButton", "LevelEditorScene");
  const std::multimap<T, Piece> made = Layout();
  ASSERT_EQ(made.size(), 6u);

  // Saved under a name typed on the browser's keys.
  Press("FileSaveButton");
  Wait(1.2f);
  ASSERT_TRUE(Shown("FileBrowserDialog"));
  for (const char* key : {"Key_r", "Key_a", "Key_m", "Key_p"}) Press(key);
  Press("FileConfirmButton");
  Wait(1.2f);
  const std::string saved = LevelFiles::PathOf("ramp");
  std::string text;
  ASSERT_TRUE(LevelFiles::Read(saved, &text, nullptr));
  auto file = CustomLevel::FromText(text);
  ASSERT_TRUE(file.ok());

  // Into the pack: the layout's pieces, the parts the machine uses as the tools, the machine as
  // the reference.
  std::vector<std::string> notes;
  auto pack = LevelPack::FromCustomLevel(*file, std::nullopt, &notes);
  ASSERT_TRUE(pack.ok()) << pack.error().Describe();
  EXPECT_TRUE(notes.empty()) << notes.front();
  EXPECT_EQ((*pack)["tools"].dump(), R"([{"type":"rectangle","countObjects":1},{"type":"rivet","countObjects":1}])");
  std::multiset<std::string> prefabs;
  for (const Json& s : (*pack)["levelShapes"]) prefabs.insert(s["prefabPath"].get<std::string>());
  EXPECT_EQ(prefabs, (std::multiset<std::string>{"BackPanel", "Plank", "EndZone", "GreenFigure", "Star",
                                                 "StaticCircle", "LooseBall"}));
  auto [won, wonOut] = Check(*pack);
  EXPECT_EQ(won, 0) << "the check wins with the machine from the editor:\n" << wonOut;
  EXPECT_NE(wonOut.find("\"won\":true"), std::string::npos) << wonOut;
  Json empty = *pack;
  empty["solution"] = "";
  auto [lost, lostOut] = Check(empty);
  EXPECT_EQ(lost, 1) << "without a machine the figure falls past the home:\n" << lostOut;

  // And back: the .lvl opens in the editor with the same pieces and the same machine.
  const Json reread = Json::parse(LevelPack::Dump(*pack));
  auto back = LevelPack::ToCustomLevel(reread, &notes);
  ASSERT_TRUE(back.ok()) << back.error().Describe();
  EXPECT_TRUE(notes.empty()) << notes.front();
  fs::remove(saved);
  ASSERT_TRUE(LevelFiles::WriteAtomic(LevelFiles::PathOf("back"), *back->ToText(), nullptr));
  SolutionStorage::ClearSolution();
  Frames(1);
  Press("FileLoadButton");
  Wait(1.2f);
  Press("FileRow1");
  Press("FileConfirmButton");
  Wait(1.2f);
  const std::multimap<T, Piece> opened = Layout();
  ASSERT_EQ(opened.size(), made.size());
  for (auto a = made.begin(), b = opened.begin(); a != made.end(); ++a, ++b) {
    SCOPED_TRACE(BuildObjectTypeName(a->first));
    ASSERT_EQ(a->first, b->first);
    EXPECT_NEAR(a->second.at.x, b->second.at.x, 1e-3);
    EXPECT_NEAR(a->second.at.y, b->second.at.y, 1e-3);
    EXPECT_NEAR(a->second.size.x, b->second.size.x, 1e-3);
    EXPECT_NEAR(a->second.size.y, b->second.size.y, 1e-3);
  }
  EXPECT_EQ(Count(T::camera), 1) << "the pack's framing is the level's camera frame";
  ASSERT_EQ(Count(T::rectangle), 1);
  ASSERT_EQ(Count(T::rivet), 1);
  Joint* rivet = Only(T::rivet)->GetComponent<Joint>();
  ASSERT_TRUE(rivet->connectedFrom && rivet->connectedTo);
  EXPECT_EQ(rivet->connectedFrom->transform()->parent(), Only(T::rectangle)->transform()) << "it holds the block";

  // It still plays and wins from the editor.
  Go("PlayCustomButton", "CustomPlayScene");
  Press("PlayButton");
  Wait(5);
  EXPECT_TRUE(GameController::instance()->isWin);
}

// A level spread wide, with a motor in its machine, opens in the pack framed clear of the
// controls on every screen, as the shipped levels must.
class PackedLevelFramingTest : public OpeningFramingFixture {
 protected:
  void TearDown() override {
    Resources::SetRoot("");
    OpeningFramingFixture::TearDown();
  }
  static std::string Rect(const char* kind, float x, float y, float w, float h, int indx) {
    RectSerialization r;
    r.positionX = x, r.positionY = y, r.scaleX = w, r.scaleY = h, r.layer = 9, r.indx = indx;
    return std::string(kind) + "," + r.ToText() + ":";
  }
  static std::string Circle(const char* kind, float x, float y, int layer, int indx) {
    CircleSerialization c;
    c.positionX = x, c.positionY = y, c.scaleX = c.scaleY = 1, c.layer = layer, c.indx = indx;
    return std::string(kind) + "," + c.ToText() + ":";
  }
};

TEST_P(PackedLevelFramingTest, OpensWithTheGoalsClearOfTheControls) {
  CustomLevel made;
  JetSerialization star;
  star.positionX = 2, star.positionY = 13, star.layer = 12, star.indx = 4;
  made.level = Circle("gCircle", -22, 9, 12, 1) + Rect("yRectangle", 24, -11, 4, 4, 2) +
               Rect("sRectangle", 0, -14, 60, 2, 3) + "star," + star.ToText() + ":";
  MotorSerialization motor;
  motor.positionX = -10, motor.positionY = -11, motor.from = 5;
  made.solution = Circle("circle", -10, -11, 10, 5) + "motor," + motor.ToText() + ":";
  auto pack = LevelPack::FromCustomLevel(made, 0.5, nullptr);
  ASSERT_TRUE(pack.ok()) << pack.error().Describe();
  Resources::SetRoot(PackAssets(fs::path(tmp / "assets"), *pack).string());
  Log::SetQuiet(true);
  ExpectOpeningClear(1);
}

INSTANTIATE_TEST_SUITE_P(Screens, PackedLevelFramingTest, kFramingScreens, FramingScreenName);

}  // namespace
}  // namespace cw
