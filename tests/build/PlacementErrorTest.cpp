// Placement errors: which kind each template carries, what counts as overlapping for the
// player's parts and the level's shapes, the error colour and its clearing, frozen flags in the
// simulation, and the jet's five results.
#include <string>
#include <vector>

#include "EditFixture.h"
#include "build/BlackCircleOverlap.h"
#include "build/BlackRectangleOverlap.h"
#include "build/BuildObjectHelper.h"
#include "build/CircleOverlap.h"
#include "build/ColorSheme.h"
#include "build/DynamicCircleOverlap.h"
#include "build/DynamicRectangleOverlap.h"
#include "build/JetOverlap.h"
#include "build/ObjectState.h"
#include "build/RectangleOverlap.h"
#include "build/Vector2Helper.h"
#include "platform/engine/Time.h"
#include "platform/physics/CircleCollider2D.h"

namespace cw {
namespace {

class PlacementErrorTest : public EditFixture {
 protected:
  // Builds an object on the chosen layer and then makes the front layer current again, so one
  // back-layer object does not affect the builds after it.
  BuildObject* At(BuildObjectType type, Vector2 at, bool front = true) {
    gc->isCurLayerUp = front;
    BuildObject* b = Make(type, at);
    gc->isCurLayerUp = true;
    return b;
  }
  // The object must carry an ObjectOverlap, as the result of GetComponent is used without a check.
  static bool InError(BuildObject* b) { return b->GetComponent<ObjectOverlap>()->IsError(); }
  // Drops alpha, so that colours are compared by their red, green and blue alone.
  static Vector3 Rgb(Color c) { return {c.r, c.g, c.b}; }
};

TEST_F(PlacementErrorTest, EachKindCarriesItsOwnCheck) {
  const struct {
    BuildObjectType type;
    // A lambda without captures converts to a plain function pointer, which lets each row name the
    // class it expects through a dynamic_cast.
    bool (*is)(ObjectOverlap*);
  } cases[] = {
      {BuildObjectType::rectangle, [](ObjectOverlap* o) { return dynamic_cast<RectangleOverlap*>(o) != nullptr; }},
      {BuildObjectType::circle, [](ObjectOverlap* o) { return dynamic_cast<CircleOverlap*>(o) != nullptr; }},
      {BuildObjectType::jet, [](ObjectOverlap* o) { return dynamic_cast<JetOverlap*>(o) != nullptr; }},
      {BuildObjectType::dRectangle,
       [](ObjectOverlap* o) { return dynamic_cast<DynamicRectangleOverlap*>(o) != nullptr; }},
      {BuildObjectType::dCircle, [](ObjectOverlap* o) { return dynamic_cast<DynamicCircleOverlap*>(o) != nullptr; }},
      {BuildObjectType::sRectangle,
       [](ObjectOverlap* o) { return dynamic_cast<BlackRectangleOverlap*>(o) != nullptr; }},
      {BuildObjectType::sCircle, [](ObjectOverlap* o) { return dynamic_cast<BlackCircleOverlap*>(o) != nullptr; }},
  };
  for (const auto& c : cases) {
    BuildObject* b = Make(c.type, {0, 0});
    Frame();
    auto overlaps = b->gameObject()->GetComponents<ObjectOverlap>();
    // An assertion and not an expectation, because the next lines index the first element.
    ASSERT_EQ(overlaps.size(), 1u) << BuildObjectTypeName(c.type);
    EXPECT_TRUE(c.is(overlaps[0])) << BuildObjectTypeName(c.type);
    EXPECT_EQ(overlaps[0]->errorMessage, "Error! Wrong Position.");
    scene->DestroyImmediate(b->gameObject());
  }
}

TEST_F(PlacementErrorTest, PartsMayOverlapEachOtherButNotTheLevelsShapes) {
  using T = BuildObjectType;
  // Player parts are in error on fixed and loose level shapes, but not on each other, connectors,
  // stars or zones. Loose shapes also object to blocks, wheels and other loose shapes. The fixed
  // shapes tested here accept even a full overlap.
  const struct {
    const char* name;
    T subject;
    Vector2 at;
    // Both apply to the subject alone. The wheel at a distance of 2 from the fixed circle is in
    // error at scale 1 and free at scale 0.5, so the check has to use the scaled size and not the
    // template's.
    float angle, scale;
    T other;
    Vector2 otherAt;
    bool otherFront, error;
  } cases[] = {
      {"block in a fixed rectangle", T::rectangle, {0, 0}, 0, 1, T::sRectangle, {1, 0}, true, true},
      {"block in a fixed circle", T::rectangle, {0, 0}, 0, 1, T::sCircle, {2.5f, 0}, true, true},
      {"block in a loose rectangle", T::rectangle, {0, 0}, 0, 1, T::dRectangle, {0, 1}, true, true},
      {"block on a block", T::rectangle, {0, 0}, 0, 1, T::rectangle, {1, 0.5f}, true, false},
      {"block on a back-layer block", T::rectangle, {0, 0}, 0, 1, T::rectangle, {1, 0.5f}, false, false},
      {"block on a wheel", T::rectangle, {0, 0}, 0, 1, T::circle, {1, 0.5f}, true, false},
      {"block under a bolt", T::rectangle, {0, 0}, 0, 1, T::bolt, {1, 0}, true, false},
      {"block in a zone", T::rectangle, {0, 0}, 0, 1, T::yRectangle, {1, 0}, true, false},
      {"block on a star", T::rectangle, {0, 0}, 0, 1, T::star, {1, 0}, true, false},
      {"block on the figure", T::rectangle, {0, 0}, 0, 1, T::gCircle, {1, 0}, true, false},
      {"turned block beside a rectangle", T::rectangle, {0, 0}, 90, 1, T::sRectangle, {3.2f, 0}, true, false},
      {"wheel in a fixed circle", T::circle, {0, 0}, 0, 1, T::sCircle, {2, 0}, true, true},
      {"small wheel beside a fixed circle", T::circle, {0, 0}, 0, 0.5f, T::sCircle, {2, 0}, true, false},
      {"wheel on a block", T::circle, {0, 0}, 0, 1, T::rectangle, {1, 0}, false, false},
      {"jet in a fixed rectangle", T::jet, {0, 0}, 0, 1, T::sRectangle, {2.5f, 0}, true, true},
      {"jet's flame over a rectangle", T::jet, {0, 0}, 0, 1, T::sRectangle, {-2.8f, 0}, true, false},
      {"jet on a block", T::jet, {0, 0}, 0, 1, T::rectangle, {0, 0}, true, false},
      {"loose rectangle on a block", T::dRectangle, {0, 0}, 0, 1, T::rectangle, {1, 1}, true, true},
      {"loose rectangle on a star", T::dRectangle, {0, 0}, 0, 1, T::star, {1, 0}, true, false},
      {"loose rectangle on a loose circle", T::dRectangle, {0, 0}, 0, 1, T::dCircle, {1, 1}, true, true},
      {"loose circle on a wheel", T::dCircle, {0, 0}, 0, 1, T::circle, {2, 0}, true, true},
      {"loose circle on a bolt", T::dCircle, {0, 0}, 0, 1, T::bolt, {0.5f, 0}, true, false},
      {"fixed rectangle on a block", T::sRectangle, {0, 0}, 0, 1, T::rectangle, {0, 0}, true, false},
      {"fixed circle on a fixed rectangle", T::sCircle, {0, 0}, 0, 1, T::sRectangle, {0, 0}, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BuildObject* a = At(c.subject, c.at);
    a->transform()->SetRotation(c.angle);
    // The turn goes on the root but the scale on the body, so the check has to take both
    // transforms into account.
    BodyOf(a)->transform()->SetLocalScale({c.scale, c.scale, 1});
    BuildObject* b = At(c.other, c.otherAt, c.otherFront);
    // The flags are set by the per-frame checks, so a frame has to pass after both objects are in
    // place and before the result is read.
    Frame();
    EXPECT_EQ(InError(a), c.error);
    scene->DestroyImmediate(a->gameObject());
    scene->DestroyImmediate(b->gameObject());
  }
}

TEST_F(PlacementErrorTest, TheErrorColourComesAtOnceStaysThroughTheReleaseAndClearsOutside) {
  BuildObject* wall = Make(BuildObjectType::sRectangle, {4, 0});
  BuildObject* block = Make(BuildObjectType::rectangle, {-3, 0});
  Frame();
  const Color error = ColorSheme::Current().errorMainIcon;
  auto* state = block->GetComponent<ObjectState>();

  // The press is on the block's centre, so from here on the pointer's position is also the
  // block's: -1.5 is still free, 0.5 is not.
  Press({-3, 0});
  Drag({-1.5f, 0});
  EXPECT_FALSE(InError(block));
  Drag({0.5f, 0});  // the block now reaches into the wall
  EXPECT_TRUE(InError(block)) << "in the same frame";
  EXPECT_EQ(Rgb(SpriteOf(block)->color), Rgb(error));
  Release({0.5f, 0});
  Frames(70);
  EXPECT_EQ(state->objectState, BuildObjectsState::selected);
  EXPECT_EQ(Rgb(SpriteOf(block)->color), Rgb(error)) << "selecting does not repaint it";

  Press({0.5f, 0});
  Drag({-3, 0});
  EXPECT_FALSE(InError(block));
  // Leaving the wall restores the base colour in the same frame, while the drag is still going on
  // and the state is still move.
  EXPECT_EQ(Rgb(SpriteOf(block)->color), Rgb(block->GetComponent<MainIcon>()->baseColor)) << "the state's colours";
  EXPECT_EQ(state->objectState, BuildObjectsState::move);
  Release({-3, 0});
  EXPECT_FALSE(InError(wall));
}

TEST_F(PlacementErrorTest, FlagsAreFrozenDuringTheSimulation) {
  Make(BuildObjectType::sRectangle, {4, 0});
  BuildObject* block = Make(BuildObjectType::rectangle, {-3, 0});
  Frame();
  gc->isBuildMode = false;
  // Moves the block into the wall by its transform, with z -10 keeping it at the front depth. The
  // old result has to stand until build mode returns.
  block->transform()->SetPosition({3, 0, -10});
  Frames(3);
  EXPECT_FALSE(InError(block)) << "no query in the simulation";
  gc->isBuildMode = true;
  Frame();
  EXPECT_TRUE(InError(block));
  gc->isBuildMode = false;
  // The opposite direction: the block is clear of the wall again, but the flag set in build mode
  // stays because no check runs.
  block->transform()->SetPosition({-3, 0, -10});
  Frames(3);
  EXPECT_TRUE(InError(block));
}

TEST_F(PlacementErrorTest, AMovedShapeIsSeenInAFrameWithoutPhysicsStepAndAfterAClockReset) {
  BuildObject* wall = Make(BuildObjectType::sRectangle, {8, 0});
  BuildObject* block = Make(BuildObjectType::rectangle, {3, 0});
  Frame();
  ASSERT_FALSE(InError(block));
  // Too short a frame for a physics step: the checks bring the world in step themselves.
  wall->transform()->SetPosition({4, 0, 0});
  Engine::Frame(0.001f);
  EXPECT_TRUE(InError(block));
  // The frame counter starts again (a new run) and comes back to the number of that frame.
  const long seen = Time::frameCount;
  Engine::ResetClock();
  // The next frame then has the same number as the one whose check already ran. A check that
  // skipped its update because of an equal frame number would miss the wall's move and keep the
  // error.
  Time::frameCount = seen - 1;
  wall->transform()->SetPosition({8, 0, 0});
  Engine::Frame(0.001f);
  ASSERT_EQ(Time::frameCount, seen);
  EXPECT_FALSE(InError(block));
}

TEST_F(PlacementErrorTest, AJetIsJudgedOnTheFirstFiveCollidersItsQueryReturns) {
  BuildObject* jet = Make(BuildObjectType::jet, {0, 0});
  // Five stars (on NonOverlap) in front of a fixed rectangle, all under the jet.
  for (int i = 0; i < 5; ++i) Make(BuildObjectType::star, {-0.4f + 0.2f * float(i), 0});
  BuildObject* wall = Make(BuildObjectType::sRectangle, {0, 0});
  // At z 1 the wall lies behind the stars, so an unfiltered query returns it after them.
  Vector2Helper::PositionZ(wall->transform(), 1);
  Frame();
  EXPECT_TRUE(InError(jet)) << "the template's filter returns only what counts";
  auto* overlap = jet->GetComponent<JetOverlap>();
  // Without the filter the five stars take all five places and the wall is left out. The filter is
  // thus part of the result: it has to keep out whatever does not count.
  overlap->contactFilter = ContactFilter2D::NoFilter();
  Frame();
  EXPECT_FALSE(InError(jet)) << "five stars fill the results; the wall behind them is not seen";
}

TEST_F(PlacementErrorTest, AWheelWithoutCircleColliderIsNeverInError) {
  BuildObject* wheel = Make(BuildObjectType::circle, {0, 0});
  Make(BuildObjectType::sRectangle, {0, 0});
  // The wheel shares its centre with a fixed rectangle, which would be an error with the collider
  // present. Without one the check has no shape to query and has to report no error instead of
  // failing.
  scene->DestroyImmediate(BodyOf(wheel)->GetComponent<CircleCollider2D>());
  Frames(2);
  EXPECT_FALSE(InError(wheel));
}

TEST_F(PlacementErrorTest, TheCheckBeforeSimulationReportsTheFirstInTheScenesOrder) {
  BuildObject* fine = Make(BuildObjectType::rectangle, {-4, 3});
  BuildObject* block = Make(BuildObjectType::rectangle, {3, 0});
  BuildObject* bolt = Make(BuildObjectType::bolt, {-4, -3});
  // The bolt's connection state, left in error as an unjoined joint leaves it.
  ObjectOverlap* unjoined = bolt->gameObject()->AddComponent<ObjectOverlap>();
  unjoined->errorMessage = "Error! No connection.";
  // The flag is set by hand on a plain ObjectOverlap, and it has to survive the frames below for
  // the second check to find it.
  unjoined->SetError(true);
  Make(BuildObjectType::sRectangle, {4, 0});
  Frame();
  ASSERT_TRUE(InError(block));
  // Selecting an object without an error first makes it visible that CheckForErrors moves the
  // selection to the faulty one.
  ObjectBuilder::SetSelectedObject(fine);
  EXPECT_TRUE(BuildObjectHelper::CheckForErrors());
  EXPECT_EQ(ObjectBuilder::selectedObject(), block) << "the block comes first, only it is reported";

  block->transform()->SetPosition({3, 3, -10});
  // CheckForErrors goes by the stored flags, so the block's flag needs a frame to clear after the
  // move. Then the bolt is the first one left.
  Frame();
  EXPECT_TRUE(BuildObjectHelper::CheckForErrors());
  EXPECT_EQ(ObjectBuilder::selectedObject(), bolt);
}

}  // namespace
}  // namespace cw
