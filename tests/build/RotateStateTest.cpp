// Turning parts with the rotate handle: the direction rule by quadrant, the size of one step,
// the centre it turns about, and a finger circling the block.
#include <cmath>

#include "EditFixture.h"
#include "build/MovePivotPoint.h"
#include "build/ObjectState.h"
#include "build/RotateState.h"
#include "build/ScaleRectangleState.h"

namespace cw {
namespace {

class RotateStateTest : public EditFixture {
 protected:
  /// A block at `at` with its rotate state started by a press on its rotate handle.
  RotateState* Grab(BuildObject* block) {
    Select(block);
    Press(HandleAt(block, "rotateIcon"));
    EXPECT_EQ(block->GetComponent<ObjectState>()->objectState, BuildObjectsState::rotate);
    return block->GetComponent<RotateState>();
  }
};

TEST(RotateStateRuleTest, TheQuadrantDecidesTheTurnsDirection) {
  const struct {
    Vector2 position;
    Vector2 want;
  } cases[] = {
      {{2, 1}, {-1, 1}}, {{-2, 1}, {-1, -1}}, {{-2, -1}, {1, -1}}, {{2, -1}, {1, 1}},
      {{2, 0}, {0, 0}},  {{0, -3}, {0, 0}},   {{0, 0}, {0, 0}},
  };
  for (const auto& c : cases) {
    // About a centre away from the origin: only the offset counts.
    const Vector2 got = RotateState::CornerCorrection(c.position + Vector2{5, -3}, {5, -3});
    EXPECT_EQ(got, c.want) << c.position.x << "," << c.position.y;
  }
}

TEST_F(RotateStateTest, OneStepTurnsByFiftyDegreesPerUnitOverTheDistance) {
  BuildObject* block = Make(BuildObjectType::rectangle, {0, 0});
  Frame();
  auto* rotate = block->GetComponent<RotateState>();
  rotate->OnStart();
  // Body and centre at the origin; positive is anticlockwise.
  const struct {
    Vector2 from, to;
    float degrees;
  } cases[] = {
      {{3, 0.1f}, {3, 1.1f}, 15.648f},   // 50 x 1 / 3.195
      {{3, 1.1f}, {3, 0.1f}, -16.657f},  // back down: judged where the finger ends, 3.002 away
      {{-2, 2}, {-3, 1}, 31.623f},       // anticlockwise in the second quadrant: 50 x 2 / 3.162
      {{0, 2}, {1, 2}, -22.361f},        // rightwards over the top is clockwise
      {{1, 0.5f}, {2, 0}, 0},            // ending on an axis: no turn that frame
      {{4, 0}, {4, 0}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.to.x << "," << c.to.y);
    block->transform()->SetRotation(0);
    rotate->Rotate(c.to - c.from, c.to);
    EXPECT_NEAR(Mathf::DeltaAngle(0, block->transform()->eulerZ()), c.degrees, 2e-3f);
    ExpectNear(RootAt(block), {0, 0}, 1e-5f);
  }
}

TEST_F(RotateStateTest, AFingerCirclingAnticlockwiseTurnsTheBlockAnticlockwise) {
  BuildObject* block = Make(BuildObjectType::rectangle, {1, -1});
  Frame();
  Grab(block);
  const Vector2 c = BodyAt(block);
  float last = 0;
  // Most of a quarter circle round the block, 4.5 from its centre, in nine steps (off the axes,
  // where a frame turns nothing).
  Vector2 p;
  for (int i = 1; i <= 9; ++i) {
    const float a = (float(i) * 10 - 5) * kDeg2Rad;
    p = c + Vector2{std::cos(a), std::sin(a)} * 4.5f;
    Drag(p);
    const float now = block->transform()->eulerZ();
    EXPECT_GT(Mathf::DeltaAngle(last, now), 2) << "step " << i;
    last = now;
  }
  Release(p);
  EXPECT_GT(last, 60);
  EXPECT_LT(last, 120);
  ExpectNear(BodyAt(block), c, 1e-4f, "it turns about its own centre");
  EXPECT_EQ(block->GetComponent<ObjectState>()->objectState, BuildObjectsState::selected);
}

TEST_F(RotateStateTest, ATurnPastNoughtStandsAsItsTextBuildsIt) {
  BuildObject* block = Make(BuildObjectType::rectangle, {0, 0});
  Frame();
  auto* rotate = block->GetComponent<RotateState>();
  rotate->OnStart();
  // Clockwise from nought: the block's rotation reads as a text of it does, 337.6 and not -22.4.
  rotate->Rotate({1, 0}, {1, 2});
  const float turned = block->transform()->localRotation();
  EXPECT_GT(turned, 300);
  EXPECT_LT(turned, 360);
  EXPECT_EQ(turned, block->transform()->eulerZ());
}

TEST_F(RotateStateTest, AMovedPivotIsTheCentre) {
  BuildObject* block = Make(BuildObjectType::rectangle, {0, 0});
  SceneObject* pivot = scene->CreateObject("pivot");
  pivot->transform()->SetPosition({-2, 0, 0});
  block->gameObject()->AddComponent<MovePivotPoint>()->pivotPoint = pivot;
  Frame();
  auto* rotate = block->GetComponent<RotateState>();
  rotate->OnStart();
  EXPECT_EQ(rotate->pivotPoint.get(), pivot) << "copied from the pivot handle at the start";
  // The direction comes from the pivot, the distance from the body: 50 x 1 / |(3, 0.5)|.
  const Vector2 to{3, 0.5f};
  rotate->Rotate({0, 1}, to);
  const float want = 16.440f;
  EXPECT_NEAR(Mathf::DeltaAngle(0, block->transform()->eulerZ()), want, 2e-3f);
  const Vector2 turned = Vector2{-2, 0} + Vector2{2 * std::cos(want * kDeg2Rad), 2 * std::sin(want * kDeg2Rad)};
  ExpectNear(RootAt(block), turned, 2e-4f, "the root swings round the pivot");
}

TEST_F(RotateStateTest, AFingerOnTheBodysCentreTurnsNothing) {
  BuildObject* block = Make(BuildObjectType::rectangle, {2, 2});
  Frame();
  auto* rotate = block->GetComponent<RotateState>();
  rotate->OnStart();
  // A finger on the body's centre: about the body itself, and about a pivot elsewhere (where
  // the quadrant gives a direction but the distance is zero).
  SceneObject* pivot = scene->CreateObject("pivot");
  for (bool withPivot : {false, true}) {
    rotate->pivotPoint = withPivot ? pivot : nullptr;
    rotate->Rotate({-1, 1}, {2, 2});
    EXPECT_EQ(block->transform()->eulerZ(), 0) << withPivot;
    ExpectNear(RootAt(block), {2, 2}, 1e-6f);
  }
}

TEST_F(RotateStateTest, ASweepAroundTheCentreTurnsByTheRulesGainNotByTheSweep) {
  // The rule turns 50 degrees per unit of arc over the distance, weighted by |sin| + |cos| of the
  // finger's bearing: a quarter sweep from the handle turns 100 degrees, a half sweep 200, for
  // any length of block and for a jet alike.
  const struct {
    const char* name;
    BuildObjectType type;
    float length;
  } parts[] = {{"jet", BuildObjectType::jet, 0}, {"block 2.5", BuildObjectType::rectangle, 2.5f},
               {"block 9.5", BuildObjectType::rectangle, 9.5f}};
  for (const auto& part : parts) {
    for (const float sweep : {90.0f, 180.0f}) {
      SCOPED_TRACE(testing::Message() << part.name << ", " << sweep);
      BuildObject* b = Make(part.type, {1, -1});
      if (part.length > 0) {
        SpriteOf(b)->size = {part.length, 1};
        b->GetComponent<ScaleRectangleState>()->UpdateView();
      }
      Frame();
      Grab(b);
      const Vector2 c = BodyAt(b);
      const Vector2 from = HandleAt(b, "rotateIcon");
      const float r = Vector2::Distance(from, c);
      // Small steps round the centre at the handle's distance, from the handle's bearing.
      const int steps = 180;
      Vector2 p = from;
      for (int i = 1; i <= steps; ++i) {
        const float a = sweep * float(i) / float(steps) * kDeg2Rad;
        p = c + Vector2{std::cos(a), std::sin(a)} * r;
        Drag(p);
      }
      Release(p);
      EXPECT_NEAR(Mathf::Repeat360(b->transform()->eulerZ()), Mathf::Repeat360(sweep * 10 / 9), 1.5f);
      ExpectNear(BodyAt(b), c, 1e-3f, "about its own centre");
      ObjectBuilder::Destroy(b);
      Frame();
    }
  }
}

}  // namespace
}  // namespace cw
