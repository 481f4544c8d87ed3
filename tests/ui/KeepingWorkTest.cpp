// What the player builds is kept as it is built, on every screen that holds a machine: each
// drop, trash and undo is in the store when its frame ends, a long drag once a second, and the
// editor's Save writes the level on screen. Driven from the menus as a player drives them.
#include <algorithm>
#include <cmath>
#include <utility>
#include <string>
#include <vector>

#include "CustomScreensFixture.h"
#include "game/MachineStore.h"
#include "persistence/CustomLevel.h"
#include "persistence/LevelFiles.h"
#include "persistence/PlayerSolution.h"
#include "persistence/SlotsCommon.h"
#include "platform/engine/Time.h"
#include "build/ObjectRegion.h"
#include "persistence/RectSerialization.h"
#include "platform/ui/PanelTween.h"
#include "ui/ToolsPanel.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

class KeepingWorkTest : public CustomScreensFixture {
 protected:
  KeepingWorkTest() { dt = 1.0f / 60; }

  /// A part pulled from the strip and let go over `world`; no frame after the release.
  void PullAndLetGo(T type, Vector2 world) {
    const Vector2 from = Where("Tool_" + BuildObjectTypeName(type));
    Move(from);
    Down(from);
    for (int i = 1; i <= 6; ++i) Move(from + Vector2{30.0f * float(i), 0});
    const Vector2 to = Screen(world);
    for (int i = 1; i <= 8; ++i) Move(from + Vector2{180, 0} + (to - from - Vector2{180, 0}) * (float(i) / 8));
    Up(to);
  }
  /// Items stored under `key` (a level text counts its layout's and its machine's).
  static int Stored(const std::string& key) {
    const std::string text = PreferenceStore::GetString(key);
    const auto count = [](const std::string& m) { return int(std::count(m.begin(), m.end(), ':')); };
    if (key != MachineStore::kLevelBuilderKey) return count(text);
    CustomLevel level;
    return text.empty() ? 0 : level.Deserialize(text) ? count(level.level) + count(level.solution) : -1;
  }
  /// A tap on the part, then the trash: the way a player throws a part away.
  void Trash(const BuildObject* part) {
    const Vector2 at = Screen(Vector2(part->transform()->position()));
    Move(at);
    Down(at);
    Up(at);
    Wait(0.7f);  // the toolbar slides in
    const Vector2 trash = Where("TrashButton");
    Move(trash);
    Down(trash);
    Up(trash);
  }
  /// The editor's Save, under a name typed on the on-screen keys.
  void SaveAs(const std::string& name) {
    // A tap on empty ground puts the selection's toolbar away.
    const Vector2 empty = Screen({8, 5});
    Move(empty);
    Down(empty);
    Up(empty);
    Wait(0.7f);
    Press("FileSaveButton");
    Wait(1.2f);
    ASSERT_TRUE(Shown("FileBrowserDialog"));
    for (char c : name) Press(std::string("Key_") + c);
    Press("FileConfirmButton");
    Wait(1.2f);
  }
  CustomLevel Saved(const std::string& name) {
    std::string text;
    EXPECT_TRUE(LevelFiles::Read((tmp.path() / "MyLevels" / (name + ".lvl")).string(), &text, nullptr));
    auto file = CustomLevel::FromText(text);
    EXPECT_TRUE(file.ok());
    return file.ok() ? *file : CustomLevel{};
  }
  static int Items(const std::string& s) { return int(std::count(s.begin(), s.end(), ':')); }
  /// Level 1 chosen on the level selection.
  void ToLevelOne() {
    Open("LevelsScene");
    Go("Level1", "PlayScene");
  }
};

TEST_F(KeepingWorkTest, EveryDropTrashAndUndoIsStoredByTheEndOfItsFrame) {
  struct Screen {
    const char* what;
    std::string key;
    T part;
    Vector2 at;
  };
  const Screen screens[] = {
      {"sandbox", SlotsCommon::SanboxLastSolution2FileName(), T::rectangle, {2, 0}},
      {"level 1", PlayerSolution::Key(1), T::rectangle, {0.5f, -6.9f}},
      {"editor", MachineStore::kLevelBuilderKey, T::sRectangle, {0, -5}},
  };
  for (const Screen& s : screens) {
    SCOPED_TRACE(s.what);
    if (s.key == PlayerSolution::Key(1)) {
      ToLevelOne();
    } else {
      Open("StartScene");
      Go(s.key == MachineStore::kLevelBuilderKey ? "LevelBuilderButton" : "SandBoxButton",
         s.key == MachineStore::kLevelBuilderKey ? "LevelEditorScene" : "SandboxScene");
    }
    ASSERT_EQ(Stored(s.key), 0);
    PullAndLetGo(s.part, s.at);
    Frames(1);
    ASSERT_EQ(Count(s.part), 1);
    EXPECT_EQ(Stored(s.key), 1) << "the drop, without a run or a way out";
    EXPECT_EQ(PreferenceStore::pendingCount(), 0u) << "on disk";
    Trash(Objects()[0]);
    Frames(1);
    ASSERT_EQ(Count(s.part), 0);
    EXPECT_EQ(Stored(s.key), 0) << "the trash";
    Press("UndoButton");
    Frames(1);
    ASSERT_EQ(Count(s.part), 1);
    EXPECT_EQ(Stored(s.key), 1) << "the undo";
  }
}

TEST_F(KeepingWorkTest, ALongDragIsStoredOnceASecondAndWhereItEnds) {
  Open("StartScene");
  Go("SandBoxButton", "SandboxScene");
  PullAndLetGo(T::rectangle, {-6, 0});
  Frames(1);
  const std::string key = SlotsCommon::SanboxLastSolution2FileName();
  BuildObject* block = Objects()[0];
  // Three and a half seconds of dragging, one frame each.
  Vector2 at = Screen({-6, 0});
  Move(at);
  Down(at);
  std::string last = PreferenceStore::GetString(key);
  std::vector<double> stores;
  for (int i = 1; i <= 210; ++i) {
    Move(at + Vector2{2.0f * float(i), 0});
    if (PreferenceStore::GetString(key) != last) {
      last = PreferenceStore::GetString(key);
      stores.push_back(Time::unscaledTime);
    }
  }
  ASSERT_GE(stores.size(), 3u) << "at least once a second";
  EXPECT_LE(stores.size(), 4u);
  for (size_t i = 1; i < stores.size(); ++i) EXPECT_GE(stores[i] - stores[i - 1], 1.0 - 1e-6) << "at most once a second";
  Up(at + Vector2{420, 0});
  Frames(1);
  const float x = block->transform()->position().x;
  // What is stored is where the drag ended: the sandbox opened again builds it there.
  Press("ToMainButton");
  Go("ExitSandbox", "StartScene");
  Go("SandBoxButton", "SandboxScene");
  ASSERT_EQ(Objects().size(), 1u);
  EXPECT_NEAR(Objects()[0]->transform()->position().x, x, 1e-3f);
}

TEST_F(KeepingWorkTest, RestartBringsBackTheMachineAndEndsChainMode) {
  ToLevelOne();
  PullAndLetGo(T::rectangle, {0.5f, -6.9f});
  Frames(2);
  ASSERT_EQ(Count(T::rectangle), 1);
  // Chain mode on for the block, then the pause dialog's Restart.
  BuildObject* block = Objects()[0];
  const Vector2 at = Screen(Vector2(block->transform()->position()));
  Move(at);
  Down(at);
  Up(at);
  Wait(0.7f);
  Press("ChainButton");
  ASSERT_TRUE(GameController::isChainMode);
  Press("PauseButton");
  Wait(1.1f);
  Press("RestartButton");
  Wait(1.2f);
  ASSERT_EQ(Current(), "PlayScene");
  ASSERT_EQ(Count(T::rectangle), 1) << "the machine as it was left, never run";
  EXPECT_FALSE(GameController::isChainMode);
  // The block moves as a block again: a drag takes it along.
  block = Objects()[0];
  const Vector3 before = block->transform()->position();
  const Vector2 from = Screen(Vector2(before));
  Move(from);
  Down(from);
  for (int i = 1; i <= 6; ++i) Move(from + Vector2{10.0f * float(i), 0});
  Up(from + Vector2{60, 0});
  Frames(1);
  EXPECT_GT(block->transform()->position().x, before.x + 0.5f);
}

TEST_F(KeepingWorkTest, EditorSaveWritesTheLevelOnScreen) {
  Open("StartScene");
  Go("LevelBuilderButton", "LevelEditorScene");
  // Never played: the file holds what is there.
  PullAndLetGo(T::sRectangle, {0, -5});
  Frames(2);
  SaveAs("first");
  EXPECT_EQ(Items(Saved("first").level), 1);

  // After a trial run a piece more and the first one gone: the file follows the screen.
  Go("PlayCustomButton", "CustomPlayScene");
  Go("LevelBuilderBackButton", "LevelEditorScene");
  PullAndLetGo(T::sCircle, {3, 0});
  PullAndLetGo(T::dRectangle, {-3, 0});
  Frames(2);
  for (BuildObject* b : Objects())
    if (b->type == T::sRectangle) Trash(b);
  Frames(2);
  ASSERT_EQ(Objects().size(), 2u);
  SaveAs("second");
  const CustomLevel second = Saved("second");
  EXPECT_EQ(Items(second.level), 2);
  EXPECT_EQ(second.level.find("sRectangle"), std::string::npos);
}

// The view the maker works in stays with the level: the play screen of a level without a camera
// piece opens on it, and the way back to the editor finds it again.
TEST_F(KeepingWorkTest, TheEditorsViewGoesToThePlayScreenAndBack) {
  Open("StartScene");
  Go("LevelBuilderButton", "LevelEditorScene");
  PullAndLetGo(T::sRectangle, {0, -5});
  Frames(2);
  // Zoomed out with the wheel over the field.
  Move(Screen({4, 2}));
  for (int i = 0; i < 4; ++i) Frames(1, [] { Input::AddWheel(-1); });
  Wait(0.5f);
  const Camera* cam = Camera::main();
  const Vector3 at = cam->transform()->position();
  const float size = cam->orthographicSize;
  ASSERT_GT(std::abs(size - 10), 0.5f) << "the view moved";
  for (const auto& [button, screen] : {std::pair{"PlayCustomButton", "CustomPlayScene"},
                                       std::pair{"LevelBuilderBackButton", "LevelEditorScene"}}) {
    SCOPED_TRACE(screen);
    Go(button, screen);
    cam = Camera::main();
    EXPECT_NEAR(cam->transform()->position().x, at.x, 1e-3f);
    EXPECT_NEAR(cam->transform()->position().y, at.y, 1e-3f);
    EXPECT_NEAR(cam->orthographicSize, size, 1e-3f);
  }
}

// A level the editor opens with no view of its own (the game started again) is framed beside
// the parts strip: no piece lies under it.
TEST_F(KeepingWorkTest, TheEditorOpensWithEveryPieceClearOfTheStrip) {
  CustomLevel stored;
  for (float x : {-11.0f, 6.0f}) {
    RectSerialization piece;
    piece.positionX = x;
    piece.positionY = -2;
    piece.positionZ = -10.1f;
    piece.scaleX = piece.scaleY = 1;
    piece.layer = 10;
    stored.level += "sRectangle," + piece.ToText() + ":";
  }
  PreferenceStore::SetString(MachineStore::kLevelBuilderKey, stored.Serialize());
  Open("StartScene");
  Go("LevelBuilderButton", "LevelEditorScene");
  Frames(2);
  ASSERT_EQ(Count(T::sRectangle), 2);
  RectTransform* strip = ToolsPanel::instance()->panelModeTween->GetComponent<RectTransform>();
  const Rect r = strip->screenRect();
  const auto regions = SceneManager::Current()->FindObjectsOfType<ObjectRegion>();
  ASSERT_EQ(regions.size(), 2u);
  for (ObjectRegion* region : regions) {
    const ObjectRegion::Corners k = region->GetCorners();
    EXPECT_GT(Screen({k.x, k.z}).x, r.x + r.width) << "clear of the strip";
    EXPECT_LT(Screen({k.w, k.y}).x, 1280) << "on screen";
    EXPECT_GT(Screen({k.x, k.z}).y, 0);
    EXPECT_LT(Screen({k.w, k.y}).y, 720);
  }
}

}  // namespace
}  // namespace cw
