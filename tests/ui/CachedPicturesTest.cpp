// The game's screens drawn with the cached pictures and the kept back of the world look as they
// look drawn shape by shape: the menu, the level selection, a level with a machine built by the
// player, and the machine running.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "MenusFixture.h"
#include "ToolbarsFixture.h"
#include "platform/render/PictureCache.h"
#include "platform/render/RenderSystem.h"

namespace cw {
namespace {

/// Two pictures of one frame agree but for rounding: no channel off by more than `worst`, and
/// fewer than one in `share` channels off by more than `slack`.
void ExpectAlike(const Image& a, const Image& b, int worst, int slack, size_t share, const std::string& what) {
  ASSERT_EQ(a.pixels().size(), b.pixels().size()) << what;
  int most = 0;
  size_t off = 0;
  for (size_t i = 0; i < a.pixels().size(); ++i) {
    const int d = std::abs(int(a.pixels()[i]) - int(b.pixels()[i]));
    most = std::max(most, d);
    off += d > slack ? 1 : 0;
  }
  EXPECT_LE(most, worst) << what;
  EXPECT_LT(off, a.pixels().size() / share) << what;
}

/// This frame drawn again (nothing moves in between): with the caches warmed up, then without.
/// Parts in the world are placed from upright pictures by a filtered blit: their edges are a
/// little softer than drawn shape by shape, so a world with parts is held to `worst` and `slack`.
void ExpectCachedDrawsAsDirect(const std::string& what, int worst = 6, int slack = 1) {
  Scene* s = SceneManager::Current();
  ASSERT_NE(s, nullptr);
  auto draw = [s] {
    Display::BeginFrame(Color::black());
    s->RunDraw();
    return Display::ReadPixels();
  };
  PictureCache::SetEnabled(true);
  draw();
  draw();
  const uint64_t hits = PictureCache::hits();
  const Image cached = draw();
  EXPECT_GT(PictureCache::hits(), hits) << what << ": nothing came from a picture";
  if (RenderSystem* rs = s->GetSystem<RenderSystem>()) {
    if (rs->count() > 0) {
      EXPECT_GT(rs->layerReused(), 0) << what;
    }
  }
  PictureCache::SetEnabled(false);
  const Image direct = draw();
  PictureCache::SetEnabled(true);
  // Rounding only: a level or a few here and there, never a shape out of place.
  ExpectAlike(cached, direct, worst, slack, 100, what);
}

/// This frame shown through SDL's software renderer as a GPU window shows it (the kept back and
/// the pictures as textures), against the same frame drawn by the CPU.
void ExpectTexturesShowTheFrame(const std::string& what) {
  Scene* s = SceneManager::Current();
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(Display::UseSoftwarePresenter(true));
  for (int i = 0; i < 3; ++i) {
    Display::BeginFrame(Color::black());
    s->RunDraw();
    Display::Present();
  }
  EXPECT_TRUE(Display::presentedAsTextures()) << what;
  const Image shown = Display::ReadPresented();
  const Image drawn = Display::ReadPixels();
  Display::UseSoftwarePresenter(false);
  // The renderer blends straight alpha: a little more rounding at soft edges.
  ExpectAlike(shown, drawn, 6, 2, 200, what);
}

class CachedMenusTest : public MenusFixture {
 protected:
  CachedMenusTest() { frame = {1280, 720}; }
};

TEST_F(CachedMenusTest, MainMenuAndLevelSelection) {
  Open("StartScene");
  Wait(0.5f);
  ExpectCachedDrawsAsDirect("main menu", 96, 12);  // the title's cog turns
  ExpectTexturesShowTheFrame("main menu");
  Store("LevelAccess0", 2);
  Store("LevelStars0", 3);
  Open("LevelsScene");
  Wait(0.5f);
  ExpectCachedDrawsAsDirect("level selection");
}

class CachedPlayTest : public ToolbarsFixture {
 protected:
  void SetUp() override {
    levelNumber = 12;  // the car level
    ToolbarsFixture::SetUp();
    Wait(1.0f);
  }
};

TEST_F(CachedPlayTest, ABuiltMachineAndItsRun) {
  // A car behind the figure: a block over two wheels, a motor on one axle, a bolt on the other.
  auto make = [](BuildObjectType type, Vector2 at) {
    InputSystem::instance()->touchPosition(Px(at));
    BuildObject* b = ObjectBuilder::instance()->Build(type);
    if (b) b->gameObject()->SendMessage("UnselectedView");
  };
  GameController* gc = GameController::instance();
  gc->isCurLayerUp = false;
  make(BuildObjectType::circle, {-11.5f, -4.35f});
  make(BuildObjectType::circle, {-8.5f, -4.35f});
  gc->isCurLayerUp = true;
  make(BuildObjectType::rectangle, {-10, -3.6f});
  make(BuildObjectType::motor, {-11.5f, -4.35f});
  make(BuildObjectType::bolt, {-8.5f, -4.35f});
  Frames(2);
  Tap(Px({-10, -3.1f}));  // the block selected, as a player leaves it
  Wait(0.5f);
  ExpectCachedDrawsAsDirect("build mode", 96, 12);
  ExpectTexturesShowTheFrame("build mode");
  Tap("PlayButton");
  ASSERT_FALSE(GameController::instance()->isBuildMode);
  Wait(0.5f);
  ExpectCachedDrawsAsDirect("simulation", 96, 12);
}

}  // namespace
}  // namespace cw
