// When a run starts the camera frames the green figure, the end zone and the stars on screen and
// clear of the run's controls (pause, help, the clock, stop, record, the motor panel), on a
// laptop, an old 4:3 screen and a phone held upright. The controls are read from the screen once
// their slides and the camera's glide have ended.
#include <filesystem>

#include "OpeningFramingFixture.h"
#include "game/GameController.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

class RunFramingTest : public OpeningFramingFixture {
 protected:
  template <class T>
  static void Gather(const char* what, std::vector<std::pair<std::string, Rect>>* out) {
    int i = 0;
    for (T* c : SceneManager::Current()->FindObjectsOfType<T>())
      if (const auto* sr = c->gameObject()->template GetComponentInChildren<SpriteRenderer>(true))
        out->emplace_back(what + std::string(" ") + std::to_string(++i), sr->worldBounds());
  }
  static Rect OnScreen(const Rect& w) {
    const Camera* cam = Camera::main();
    const Vector3 a = cam->WorldToScreenPoint({w.x, w.y, 0});
    const Vector3 b = cam->WorldToScreenPoint({w.x + w.width, w.y + w.height, 0});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }
  std::vector<Piece> RunControls() {
    std::vector<Piece> out;
    for (const char* name : {"PauseButton", "SimHelpButton", "PlayTimer", "PlayButton", "RecordButton", "StripPanel",
                             "ToolsPanelShowButton"}) {
      SceneObject* o = SceneManager::Current()->Find(name);
      if (o && o->activeInHierarchy())
        if (auto* rt = o->GetComponent<RectTransform>()) out.push_back({name, rt->screenRect()});
    }
    for (const Piece& c : Controls())
      if (c.name == "the motor panel") out.push_back(c);
    return out;
  }
};

TEST_P(RunFramingTest, TheGoalIsOnScreenAndClearOfTheControls) {
  int levels = 0;
  while (fs::exists(fs::path(COGWORK_ASSETS_DIR) / (GameLevel::AssetPath(levels + 1) + ".json"))) ++levels;
  ASSERT_GE(levels, 12);
  Log::SetQuiet(true);
  const ScreenSize size = GetParam();
  for (int n = 1; n <= levels; ++n) {
    SCOPED_TRACE(testing::Message() << "level " << n << " at " << size.width << "x" << size.height);
    OpenWithItsMachine(n);
    Press("PlayButton");
    ASSERT_TRUE(GameController::instance() && !GameController::instance()->isBuildMode);
    // Where they are as the run starts: the framing is for them, not for where the run takes them.
    std::vector<std::pair<std::string, Rect>> world;
    Gather<EndGameZone>("the end zone", &world);
    Gather<Star>("star", &world);
    Gather<GreenFigure>("the green figure", &world);
    ASSERT_FALSE(world.empty());
    Wait(1.0f);  // the glide (0.85 s) and the toolbars' slides (0.5 s) end
    if (CanvasSystem* c = CanvasSystem::Current()) c->Layout();
    std::vector<Piece> pieces;
    for (const auto& [name, w] : world) pieces.push_back({name, OnScreen(w)});
    const std::vector<Piece> controls = RunControls();
    ASSERT_GE(controls.size(), 3u) << "pause, stop and the clock are shown";
    for (const Piece& p : pieces) {
      const bool inside = p.screen.x >= 0 && p.screen.y >= 0 && p.screen.x + p.screen.width <= float(size.width) &&
                          p.screen.y + p.screen.height <= float(size.height);
      EXPECT_TRUE(inside) << "level " << n << ": " << p.name << " " << Describe(p.screen) << " is off screen";
      for (const Piece& c : controls)
        EXPECT_FALSE(Overlap(p.screen, c.screen))
            << "level " << n << ": " << p.name << " " << Describe(p.screen) << " is under " << c.name << " "
            << Describe(c.screen);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, RunFramingTest,
                         ::testing::Values(ScreenSize{1280, 720}, ScreenSize{1024, 768}, ScreenSize{720, 1280}),
                         FramingScreenName);

}  // namespace
}  // namespace cw
