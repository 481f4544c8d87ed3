// The goals on the real play screen, driven by the play button: the green figure brought home
// wins and records the level, stars count, the clock runs, red zones hide during a run.
#include <cmath>

#include "content/Screens.h"
#include "game/PlayerData.h"
#include "game/EndGameZone.h"
#include "build/GreenFigure.h"
#include "game/LevelsPackManager.h"
#include "game/PlayTimer.h"
#include "game/RedZone.h"
#include "game/Star.h"
#include "GoalsFixture.h"
#include "platform/engine/Time.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UIText.h"

namespace cw {
namespace {

using BodyType = Rigidbody2D::BodyType;
using Figures = LevelFigureTemplates;

class GoalsTest : public GoalsFixture {
 protected:
  static GameController* gc() { return GameController::instance(); }
  static PlayTimer* timer() { return PlayTimer::instance(); }
  static float ClockAlpha() { return timer()->text->color.a; }
  static int StarsLeft() { return int(SceneManager::Current()->FindObjectsOfType<Star>().size()); }
};

TEST_F(GoalsTest, TheFigureDroppedIntoTheEndZoneWinsAndRecordsTheLevel) {
  // Level 3 of the pack, chosen on this screen as the level selection does on its own.
  GameManager::OnPack(0);
  LevelsPackManager& pack = *GameManager::curLevelsPack;
  pack.SetLastLevel(3);
  GameController::curLevel = 3;

  // The zone stands on the ground (top at -6); the figure falls through two stars into it.
  SceneObject* zone = Piece(Figures::kEndZone, {4, -4.5f});
  SceneObject* figure = Piece(Figures::kGreenFigure, {4, 3});
  Piece(Figures::kStar, {4, 1});
  Piece(Figures::kStar, {4, -1});
  Piece(Figures::kStar, {-4, 0});  // out of the way: not picked up
  ASSERT_TRUE(zone && figure);
  Frames(30);
  EXPECT_NEAR(figure->transform()->position().y, 3, 1e-4f) << "the figure holds still while building";
  EXPECT_FALSE(gc()->isWin);
  EXPECT_EQ(ClockAlpha(), 0) << "no clock while building";

  PressPlayButton();
  ASSERT_FALSE(gc()->isBuildMode);
  EXPECT_FLOAT_EQ(ClockAlpha(), 0.4f);
  EXPECT_TRUE(timer()->inCount);
  ASSERT_TRUE(FramesUntil([] { return gc()->isWin; }, 240));

  // The first frame that sees the pivot inside ends the level.
  const Bounds b = zone->GetComponent<EndGameZone>()->bounds;
  const Vector3 p = figure->transform()->position();
  EXPECT_TRUE(b.Contains({p.x, p.y}));
  EXPECT_GT(p.y, b.max().y - 0.5f) << "no dwell: it wins just past the edge";
  EXPECT_EQ(gc()->stars, 2);
  EXPECT_TRUE(zone->transform()->Find("effect")->gameObject()->activeSelf()) << "the celebration starts";
  EXPECT_FALSE(timer()->inCount);
  const float runTime = timer()->GetTime();
  EXPECT_NEAR(runTime, std::sqrt(2 * 6 / 9.81f), 0.05f) << "the clock ran for the fall to the zone's top";
  EXPECT_EQ(timer()->text->text, PlayTimer::FormatTime(float(Time::time) - timer()->startTime));
  EXPECT_FLOAT_EQ(ClockAlpha(), 0.4f) << "the stopped clock stays on screen";

  // The end sequence freezes the machine, then records the level before the dialog.
  Frames(2);
  EXPECT_EQ(figure->GetComponent<Rigidbody2D>()->bodyType(), BodyType::Static);
  EXPECT_EQ(pack.GetLevelAccess(3), LevelAccessType::open);
  Frames(int(2.1f * 60));
  EXPECT_EQ(pack.GetLevelAccess(3), LevelAccessType::done);
  EXPECT_EQ(pack.GetLevelStars(3), 2);
  EXPECT_FLOAT_EQ(pack.GetLevelTime(3), runTime);
  EXPECT_EQ(pack.GetLevelAccess(5), LevelAccessType::open);
  EXPECT_EQ(pack.GetLastLevel(), 4);
  EXPECT_EQ(PreferenceStore::pendingCount(), 0u) << "saved at once";
  EXPECT_TRUE(gc()->isWin);
  EXPECT_EQ(timer()->text->text, PlayTimer::FormatTime(runTime));
}

TEST_F(GoalsTest, TheZoneSeesOnlyThePivotAndItsEdgesCount) {
  struct Case {
    const char* what;
    Vector2 figure;
    bool wins;
  };
  // Zone at (0, 0), 3 x 3: x and y in [-1.5, 1.5].
  const Case cases[] = {
      {"centre", {0, 0}, true},
      {"right edge", {1.5f, 0}, true},
      {"bottom left corner", {-1.5f, -1.5f}, true},
      {"just past the top", {0, 1.502f}, false},
      {"body overlapping, pivot out", {2.1f, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneManager::LoadNow("PlayScene");
    scene = SceneManager::Current();
    Piece(Figures::kEndZone, {0, 0});
    Piece(Figures::kGreenFigure, c.figure);
    Frames(2);
    EXPECT_EQ(gc()->isWin, c.wins) << "in build mode too";
  }
}

TEST_F(GoalsTest, AFastFigureWinsOnlyWhenAFrameSeesItInside) {
  struct Case {
    float zoneHeight;
    bool wins;
  };
  // 60 m/s: one metre per frame.
  for (const Case& c : {Case{0.4f, false}, Case{2.5f, true}}) {
    SCOPED_TRACE(c.zoneHeight);
    SceneManager::LoadNow("PlayScene");
    scene = SceneManager::Current();
    SceneObject* zone = Piece(Figures::kEndZone, {0, 0.55f});
    zone->GetComponent<SpriteRenderer>()->size = {3, c.zoneHeight};  // as a layout record sizes it
    SceneObject* figure = Piece(Figures::kGreenFigure, {0, 10});
    Frames(1);
    gc()->OnGameModeButton();
    auto* rb = figure->GetComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    rb->SetVelocity({0, -60});
    Frames(12);
    EXPECT_EQ(gc()->isWin, c.wins);
    // Frozen where the win was seen, or through and gone on.
    if (c.wins) {
      EXPECT_TRUE(zone->GetComponent<EndGameZone>()->bounds.Contains(figure->transform()->position()));
    } else {
      EXPECT_LT(figure->transform()->position().y, -0.5f);
    }
  }
}

TEST_F(GoalsTest, AStarTouchedAgainWhileFadingCountsAgain) {
  Ref<SceneObject> star = Piece(Figures::kStar, {0, 2});
  SceneObject* figure = Piece(Figures::kGreenFigure, {-6, 2});
  Frames(1);
  PressPlayButton();
  auto* rb = figure->GetComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  auto moveTo = [&](Vector2 p) {
    figure->transform()->SetPosition({p.x, p.y, 0});
    Frames(2);
  };

  moveTo({0, 2});
  EXPECT_EQ(gc()->stars, 1);
  const double touched = Time::time - 1.0 / 60;  // the first of the two frames
  moveTo({-6, 2});
  Frames(10);
  moveTo({0, 2.2f});
  EXPECT_EQ(gc()->stars, 2) << "the star keeps its trigger while it fades";
  ASSERT_TRUE(star);
  FramesUntil([&] { return Time::time >= touched + 0.6; }, 120);
  auto* sprite = star->GetComponent<Star>()->spriteRenderer.get();
  EXPECT_NEAR(sprite->transform()->localScale().x, 3, 1e-4f);
  EXPECT_LT(sprite->color.a, 0.05f);
  // Gone 1.3 s after the first touch.
  FramesUntil([&] { return Time::time >= touched + 1.25; }, 120);
  EXPECT_TRUE(star);
  FramesUntil([&] { return Time::time >= touched + 1.35; }, 120);
  EXPECT_FALSE(star);
  EXPECT_EQ(gc()->stars, 2);

  // A plain body does not count, and back in build mode the count is 0.
  SceneObject* other = Piece(Figures::kStar, {5, 2});
  SceneObject* block = scene->CreateObject("block");
  block->transform()->SetPosition({5, 2, 0});
  block->AddComponent<Rigidbody2D>()->SetGravityScale(0);
  block->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
  Frames(3);
  EXPECT_EQ(gc()->stars, 2);
  EXPECT_GT(other->GetComponent<Star>()->spriteRenderer->color.a, 0.99f);
  PressPlayButton();
  EXPECT_EQ(gc()->stars, 0);
}

TEST_F(GoalsTest, TheClockRunsDuringARunOnly) {
  Frames(1);
  EXPECT_EQ(ClockAlpha(), 0);
  PressPlayButton();
  const double started = Time::time;
  Frames(int(1.5f * 60));
  EXPECT_EQ(timer()->text->text, PlayTimer::FormatTime(float(Time::time - started)));
  EXPECT_EQ(timer()->text->text.substr(0, 6), "00:01:");
  PressPlayButton();
  EXPECT_EQ(ClockAlpha(), 0) << "hidden at once in build mode";
  EXPECT_FALSE(timer()->inCount);
  EXPECT_NEAR(timer()->GetTime(), 1.5f + 3.0f / 60, 0.05f);
  Frames(30);
  PressPlayButton();
  EXPECT_FLOAT_EQ(ClockAlpha(), 0.4f);
  EXPECT_EQ(timer()->text->text, "00:00:0") << "the next run starts from zero";
}

TEST_F(GoalsTest, ARedZoneShowsWhileBuildingOnly) {
  // A puzzle screen rebuilds its layout on the way back to build mode (a fresh zone); the
  // sandbox keeps the same zone across runs, and that is the zone followed here.
  GameController::instance()->isSanboxScene = true;
  SceneObject* zone = Piece(Figures::kRedZone, {0, 0});
  auto* sprite = zone->GetComponent<SpriteRenderer>();
  const float alpha = sprite->color.a;
  ASSERT_GT(alpha, 0.1f);
  Frames(2);
  PressPlayButton();
  Frames(int(0.25f * 60));
  EXPECT_FLOAT_EQ(sprite->color.a, 0) << "gone during the run";
  PressPlayButton();
  Frames(int(0.55f * 60));
  EXPECT_FLOAT_EQ(sprite->color.a, alpha) << "back while building";

  // Switching back before the fade has ended leaves no fade behind fighting the new one.
  PressPlayButton();
  PressPlayButton();
  Frames(int(0.6f * 60));
  EXPECT_FLOAT_EQ(sprite->color.a, alpha);
  EXPECT_EQ(sprite->color.r, zone->GetComponent<RedZone>()->startColor.r);
}

}  // namespace
}  // namespace cw
