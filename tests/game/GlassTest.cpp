// Glass: the slicing kit's cuts, and glass figures that break on each other during a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "content/templates/LevelFigureTemplates.h"
#include "core/EventManager.h"
#include "game/Disappear.h"
#include "game/GameController.h"
#include "game/GlassFigure.h"
#include "game/ObjectsHolder.h"
#include "game/SeededRandom.h"
#include "game/Sliceable2D.h"
#include "game/Slicer2D.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/MeshRenderer.h"

namespace cw {
namespace {

using Polygon = Slicer2D::Polygon;

// Takes the cross product of each pair of neighbouring edges and wants one sign all the way round,
// so either winding passes. A square of side 2 gives 4 at each corner. The L of the table starts
// with positive turns but gives -4 at its inner corner (1, 1), hence false. Nearly straight
// corners are skipped, as rounding could give them any sign.
bool IsConvex(const Polygon& p) {
  int sign = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vector2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
    const float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
    if (std::fabs(cross) < 1e-6f) continue;
    const int s = cross > 0 ? 1 : -1;
    if (sign != 0 && s != sign) return false;
    sign = s;
  }
  return true;
}

float TotalArea(const std::vector<Polygon>& pieces) {
  float a = 0;
  for (const Polygon& p : pieces) a += Slicer2D::Area(p);
  return a;
}

TEST(SlicerTest, ShatterGivesConvexPiecesThatCoverTheOutline) {
  struct Case {
    const char* what;
    Polygon outline;
    Vector2 center;
  };
  // The outlines cover a centred hit, an off-centre hit, an inner corner and the opposite winding.
  // The clockwise triangle also needs Area to be positive for either winding, since the tolerance
  // below is a multiple of it.
  const Case cases[] = {
      {"square", {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, {0, 0}},
      {"pane, hit off centre", {{-0.6f, -1.2f}, {0.6f, -1.2f}, {0.6f, 1.0f}, {0.4f, 1.2f}, {-0.6f, 1.2f}}, {0.3f, 0.8f}},
      {"concave L", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, {0.5f, 0.5f}},
      {"clockwise triangle", {{0, 0}, {0, 2}, {2, 0}}, {0.5f, 0.5f}},
  };
  for (const Case& c : cases) {
    for (uint64_t seed : {1u, 2u, 99u}) {
      SCOPED_TRACE(testing::Message() << c.what << ", seed " << seed);
      const std::vector<Polygon> pieces = Slicer2D::Shatter(c.outline, c.center, 4, 0.4f, seed);
      EXPECT_GE(pieces.size(), 3u);
      const float area = Slicer2D::Area(c.outline);
      // Equal area alone could hide a gap behind an overlap of the same size, so this is a check
      // on the sum; the tolerance grows with the outline.
      EXPECT_NEAR(TotalArea(pieces), area, area * 1e-4f) << "no gap, no overlap";
      for (const Polygon& p : pieces) {
        EXPECT_TRUE(IsConvex(p));
        // The lower bound is the larger of a fixed minimum and a share of the outline, so slivers
        // must not come out as pieces of their own. The factor 0.999 leaves room for rounding.
        EXPECT_GE(Slicer2D::Area(p), std::max(Slicer2D::kMinPieceArea, area * Slicer2D::kMinPieceShare) * 0.999f);
      }
      // Repeatable: the same seed cuts the same way, another seed another way.
      const auto again = Slicer2D::Shatter(c.outline, c.center, 4, 0.4f, seed);
      // Fatal on purpose: the loop below indexes `again` by the positions of `pieces`.
      ASSERT_EQ(again.size(), pieces.size());
      for (size_t i = 0; i < pieces.size(); ++i) EXPECT_EQ(again[i], pieces[i]);
      EXPECT_NE(Slicer2D::Shatter(c.outline, c.center, 4, 0.4f, seed + 1000), pieces);
    }
  }
}

TEST(SlicerTest, SplitAlongALine) {
  const Polygon square{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  Polygon l, r;
  // The line is given by a point and a direction. At x = 0.5 it leaves a part 1.5 wide and 2 high,
  // area 3, and a part 0.5 wide, area 1.
  ASSERT_TRUE(Slicer2D::Split(square, {0.5f, 0}, {0, 1}, l, r));
  EXPECT_FLOAT_EQ(Slicer2D::Area(l), 3);  // left of an upward line: x < 0.5
  EXPECT_FLOAT_EQ(Slicer2D::Area(r), 1);
  // Through a corner only, or past the polygon: no cut.
  EXPECT_FALSE(Slicer2D::Split(square, {1, 1}, {1, -1}, l, r));
  // The line x = 3 runs beside the square, which ends at x = 1.
  EXPECT_FALSE(Slicer2D::Split(square, {3, 0}, {0, 1}, l, r));
  EXPECT_FLOAT_EQ(Slicer2D::Area(l), 3) << "nothing written when there is no cut";
  // Along a diagonal: two triangles.
  ASSERT_TRUE(Slicer2D::Split(square, {0, 0}, {1, 1}, l, r));
  // Both corners on the line belong to both halves, each of them once; a repeated corner would
  // make the count 4.
  EXPECT_EQ(l.size(), 3u);
  EXPECT_EQ(r.size(), 3u);
}

// --- glass figures in a run

class GlassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EventManager::Clear();
    Engine::ResetClock();
    // The generator is shared by the whole process, so it is seeded again to give each test the
    // same random numbers whatever ran before.
    SeededRandom::Shared().Seed(3);
    LevelFigureTemplates::RegisterAll();
    NewScene();
  }
  void TearDown() override {
    SceneManager::Unload();
    EventManager::Clear();
  }
  // Replaces the scene and `gc` together, so a test can call it once per row; pointers into the
  // former scene must not be used afterwards.
  void NewScene() {
    scene = SceneManager::SetEmpty();
    BuildScope build(scene);
    SceneObject* c = scene->CreateObject("GameController");
    gc = c->AddComponent<GameController>();
    c->AddComponent<ObjectsHolder>();
    SceneObject* ground = scene->CreateObject("ground");
    // Centred half a unit down with height 1, the ground has its top at y = 0. Heights of the
    // figures can be read from there.
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider2D>()->SetSize({30, 1});
  }
  SceneObject* Glass(Vector2 at) {
    SceneObject* o = scene->Instantiate(LevelFigureTemplates::kGlassFigure);
    o->transform()->SetPosition({at.x, at.y, 0});
    return o;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Frame(1.0f / 60);
  }
  // Waits up to 120 frames, 2 seconds, until no whole figure is left. It looks before each frame
  // and so returns right after the frame of the break, which lets the caller count the pieces'
  // lifetime from there.
  bool FramesUntilBroken() {
    for (int i = 0; i < 120; ++i) {
      if (CountOf<GlassFigure>() == 0) return true;
      Frames(1);
    }
    return false;
  }
  template <class T>
  size_t CountOf() const {
    return scene->FindObjectsOfType<T>().size();
  }
  // Measures a throwaway figure and destroys it at once, so that it neither takes part in the run
  // nor counts among the figures.
  static float PaneArea() {
    SceneObject* o = SceneManager::Current()->Instantiate(LevelFigureTemplates::kGlassFigure);
    const float a = Slicer2D::Area(o->GetComponent<PolygonCollider2D>()->points());
    SceneManager::Current()->DestroyImmediate(o);
    return a;
  }

  Scene* scene = nullptr;
  GameController* gc = nullptr;
};

TEST_F(GlassTest, TwoGlassFiguresThatTouchBothShatterAndTheirPiecesFadeAway) {
  const float pane = PaneArea();
  Glass({0, 1.2f});  // standing on the ground
  // The small sideways offset still leaves the upper figure above the lower one, so it lands on
  // it.
  Glass({0.3f, 4.0f});
  Frames(2);
  gc->OnGameModeButton();
  ASSERT_TRUE(FramesUntilBroken());
  Frames(1);  // the pieces' shapes join the physics at the next step

  EXPECT_EQ(CountOf<GlassFigure>(), 0u) << "both shattered at the touch";
  EXPECT_EQ(CountOf<Sliceable2D>(), 0u) << "pieces do not shatter again";
  const std::vector<Disappear*> pieces = scene->FindObjectsOfType<Disappear>();
  // At least three pieces from each of the two figures, the same minimum that the slicing test
  // asks for.
  ASSERT_GE(pieces.size(), 6u);
  float area = 0;
  // A set drops repeats, so two pieces sharing one physics body would make it smaller than the
  // list of pieces.
  std::set<const b2Body*> bodies;
  for (Disappear* d : pieces) {
    SceneObject* o = d->gameObject();
    auto* rb = o->GetComponent<Rigidbody2D>();
    auto* poly = o->GetComponent<PolygonCollider2D>();
    // Fatal because the lines below use `rb` and `poly` without another check.
    ASSERT_TRUE(rb && poly && o->GetComponent<MeshRenderer>());
    EXPECT_EQ(rb->bodyType(), Rigidbody2D::BodyType::Dynamic);
    EXPECT_FLOAT_EQ(rb->mass(), 0.1f);
    EXPECT_FALSE(poly->fixtures().empty()) << "big enough for the physics";
    EXPECT_EQ(o->tag(), "LevelShape") << "cleared with the layout";
    bodies.insert(rb->body());
    area += Slicer2D::Area(poly->points());
  }
  EXPECT_EQ(bodies.size(), pieces.size()) << "each piece its own body";
  // The pieces of both figures together must make up two whole panes, within 0.1 percent; a figure
  // that lost a piece on the way would fall short.
  EXPECT_NEAR(area, 2 * pane, 2 * pane * 1e-3f);

  // They pop up, then shrink and fade out within about 2 s.
  float fastestUp = -1e9f;
  for (Disappear* d : scene->FindObjectsOfType<Disappear>())
    fastestUp = std::max(fastestUp, d->GetComponent<Rigidbody2D>()->velocity().y);
  EXPECT_GT(fastestUp, 1.0f);
  Frames(60);
  bool someFading = false;
  for (Disappear* d : scene->FindObjectsOfType<Disappear>()) {
    auto* mr = d->GetComponent<MeshRenderer>();
    // All three signs must be found on one and the same piece: marked to fade, already smaller,
    // and more transparent than its starting colour.
    if (d->fade && d->transform()->localScale().x < 0.95f && mr->color.a < d->curColor.a) someFading = true;
    EXPECT_LE(mr->color.a, d->curColor.a) << "the fade never brightens the glass";
  }
  EXPECT_TRUE(someFading);
  // With the single frame after the break and the 60 above, this makes 122 frames, just over 2
  // seconds.
  Frames(61);
  EXPECT_EQ(CountOf<Disappear>(), 0u) << "all gone 2 s after the shatter";
}

TEST_F(GlassTest, OnlyAGlassHitAboveTheThresholdBreaksGlass) {
  struct Case {
    const char* what;
    bool glassFalls;
    float breakSpeed;
    size_t glassLeft;
  };
  // The 2.8 m/s hit lies above thresholds 0 and 2 and below 20. In the last row the threshold is 0
  // and the block drops 1.1 m, so it hits harder than the glass does; the figure survives because
  // the other body is not glass.
  const Case cases[] = {
      {"glass on glass", true, 0, 0},
      {"glass on glass, hit above the threshold", true, 2, 0},
      {"glass on glass, slower than the threshold", true, 20, 2},
      {"a block on glass", false, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewScene();
    SceneObject* lower = Glass({0, 1.2f});
    // Both figures get the same threshold, so the result does not depend on which of them handles
    // the contact.
    lower->GetComponent<GlassFigure>()->breakSpeed = c.breakSpeed;
    if (c.glassFalls) {
      Glass({0, 4.0f})->GetComponent<GlassFigure>()->breakSpeed = c.breakSpeed;
    } else {
      SceneObject* block = scene->CreateObject("block");
      block->transform()->SetPosition({0, 4.0f, 0});
      block->AddComponent<Rigidbody2D>();
      block->AddComponent<BoxCollider2D>()->SetSize({1, 1});
    }
    Frames(1);
    gc->OnGameModeButton();
    // One second is well beyond the fall of about 0.3 s, so a figure still whole at the end has
    // taken its hit.
    Frames(60);  // the fall of 0.4 m hits at about 2.8 m/s
    EXPECT_EQ(CountOf<GlassFigure>(), c.glassLeft);
  }
}

}  // namespace
}  // namespace cw
