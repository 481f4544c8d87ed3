// Scene-wide operations: reset, the check before simulation, freezing; and the small companions
// (collider fitter, extent regions).
#include <string>
#include <vector>

#include "BuildFixture.h"
#include "build/BoxRegion.h"
#include "build/BuildObjectHelper.h"
#include "build/CircleRegion.h"
#include "build/Layers.h"
#include "build/ObjectOverlap.h"
#include "build/ObjectRegion.h"
#include "build/ObjectState.h"
#include "build/RectangleAdapter.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace cw {
namespace {

class BuildObjectHelperTest : public BuildFixture {};

// Exclusion works upwards only: sparing a member also spares its group, but sparing the group
// leaves its member to be reset.
TEST_F(BuildObjectHelperTest, ResetSparesTheExcludedObjectAndItsGroup) {
  SceneObject* groupRoot = builder->Build(std::string("complexObject"), Layers::NonOverlap);
  BuildObject* group = groupRoot->GetComponent<BuildObject>();
  BuildObject* member = Make(BuildObjectType::rectangle);
  member->transform()->SetParent(groupRoot->transform());
  BuildObject* other = Make(BuildObjectType::circle);
  BuildObject* bolt = Make(BuildObjectType::bolt);
  std::vector<BuildObject*> all = {group, member, other, bolt};

  const struct {
    const char* name;
    BuildObject* excluded;
    std::vector<BuildObject*> spared;
  } cases[] = {
      {"none", nullptr, {}},
      {"a member", member, {member, group}},
      {"a loose object", other, {other}},
      {"the group", group, {group}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Selecting all four again gives each case the same start, so an unselected state afterwards
    // can only come from the reset.
    for (BuildObject* b : all) b->gameObject()->SendMessage("SelectedView");
    // The circle is the selected object in each case, even where it is also the excluded one.
    // There its state stays selected while the selection still becomes null: exclusion covers the
    // state, not the selection.
    ObjectBuilder::SetSelectedObject(other);
    BuildObjectHelper::ResetAllState(c.excluded);
    EXPECT_EQ(ObjectBuilder::selectedObject(), nullptr);
    for (BuildObject* b : all) {
      const bool spared = std::find(c.spared.begin(), c.spared.end(), b) != c.spared.end();
      EXPECT_EQ(b->GetComponent<ObjectState>()->objectState,
                spared ? BuildObjectsState::selected : BuildObjectsState::unselected)
          << BuildObjectTypeName(b->type);
    }
  }
}

TEST_F(BuildObjectHelperTest, TheCheckReportsTheFirstObjectInError) {
  BuildObject* fine = Make(BuildObjectType::rectangle, {-3, 0});
  BuildObject* first = Make(BuildObjectType::circle, {4, 2});
  BuildObject* second = Make(BuildObjectType::bolt, {-4, -3});
  std::vector<ObjectOverlap*> overlaps;
  for (BuildObject* b : {fine, first, second}) overlaps.push_back(b->gameObject()->AddComponent<ObjectOverlap>());
  // All three start in the move state, so a view message sent by the check would show up below as
  // a changed state.
  for (BuildObject* b : {fine, first, second}) b->gameObject()->SendMessage("MoveView");

  ObjectBuilder::SetSelectedObject(fine);
  EXPECT_FALSE(BuildObjectHelper::CheckForErrors());
  EXPECT_EQ(ObjectBuilder::selectedObject(), fine) << "no error: the selection stays";

  // The bolt is flagged before the circle, yet the circle, made earlier, must be the one reported:
  // the order of flagging does not decide.
  overlaps[2]->SetError(true);
  overlaps[1]->SetError(true);
  Frames(2);  // the flags hold through the per-frame check
  EXPECT_TRUE(BuildObjectHelper::CheckForErrors());
  EXPECT_EQ(ObjectBuilder::selectedObject(), first);
  EXPECT_EQ(first->GetComponent<ObjectState>()->objectState, BuildObjectsState::move) << "no view message";
  // Seventy frames of 1/60 s are about 1.17 s, enough for the glide to end over the circle at (4,
  // 2).
  Frames(70);  // the camera's glide takes 0.85 s
  const Vector3 camPos = cam->transform()->position();
  EXPECT_NEAR(camPos.x, 4, 1e-3);
  EXPECT_NEAR(camPos.y, 2, 1e-3);
  EXPECT_EQ(overlaps[1]->errorMessage, "Error!");
}

TEST_F(BuildObjectHelperTest, FreezeAllMakesEveryBodyStatic) {
  std::vector<Rigidbody2D*> bodies;
  for (int i = 0; i < 3; ++i) {
    SceneObject* o = scene->CreateObject("body");
    o->transform()->SetPosition({float(i) * 2, 0});
    o->AddComponent<BoxCollider2D>();
    bodies.push_back(o->AddComponent<Rigidbody2D>());
  }
  // The three cover a body left at its default type, a kinematic one and one on an inactive
  // object, which freezing must reach as well.
  bodies[1]->SetBodyType(Rigidbody2D::BodyType::Kinematic);
  bodies[2]->gameObject()->SetActive(false);
  // Five frames let the first body start falling, so the height read after the freeze shows that
  // motion already under way has stopped.
  Frames(5);
  BuildObjectHelper::FreezeAll();
  for (Rigidbody2D* rb : bodies) EXPECT_EQ(rb->bodyType(), Rigidbody2D::BodyType::Static);
  const Vector3 p = bodies[0]->transform()->position();
  Frames(30);
  EXPECT_EQ(bodies[0]->transform()->position().y, p.y) << "no longer falls";
}

TEST_F(BuildObjectHelperTest, RegionsReportLeftTopBottomRightUnscaled) {
  SceneObject* boxObj = scene->CreateObject("box");
  SceneObject* circleObj = scene->CreateObject("circle");
  SceneObject* plainObj = scene->CreateObject("plain");
  boxObj->AddComponent<BoxCollider2D>()->SetSize({4, 2});
  auto* box = boxObj->AddComponent<BoxRegion>();
  circleObj->AddComponent<CircleCollider2D>()->SetRadius(1.6f);
  auto* circle = circleObj->AddComponent<CircleRegion>();
  auto* plain = plainObj->AddComponent<ObjectRegion>();
  Frame();

  // x and y are the turned left-top corner, w and z the turned right-bottom one. For the 4 x 2 box
  // at (1, 2), a turn of 90 takes offset (-2, 1) to (-1, -2), giving (0, 0), and (2, -1) to (1,
  // 2), giving right 2 and bottom 4. Left can therefore exceed right, as at 180. Scale is ignored,
  // a circle ignores the angle too, and a plain region gives zeros.
  const struct {
    ObjectRegion* region;
    Vector3 position;
    float angle, scale;
    ObjectRegion::Corners expected;
  } cases[] = {
      {box, {1, 2, -10}, 0, 1, {-1, 3, 1, 3}},
      {box, {1, 2, 0}, 90, 2, {0, 0, 4, 2}},
      {box, {0, 0, 0}, 180, 1, {2, -1, 1, -2}},
      {circle, {1, 2, 0}, 0, 1, {-0.6f, 3.6f, 0.4f, 2.6f}},
      {circle, {1, 2, 0}, 45, 3, {-0.6f, 3.6f, 0.4f, 2.6f}},
      {plain, {5, 5, 0}, 30, 1, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    Transform* t = c.region->transform();
    t->SetPosition(c.position);
    t->SetRotation(c.angle);
    t->SetLocalScale({c.scale, c.scale, 1});
    const ObjectRegion::Corners r = c.region->GetCorners();
    SCOPED_TRACE(testing::Message() << c.region->gameObject()->name() << " at angle " << c.angle);
    EXPECT_NEAR(r.x, c.expected.x, 1e-4);
    EXPECT_NEAR(r.y, c.expected.y, 1e-4);
    EXPECT_NEAR(r.z, c.expected.z, 1e-4);
    EXPECT_NEAR(r.w, c.expected.w, 1e-4);
  }
}

TEST_F(BuildObjectHelperTest, TheAdapterFitsTheColliderToTheSpriteWhenTheSceneStarts) {
  SceneObject* o = scene->CreateObject("shape");
  auto* sprite = o->AddComponent<SpriteRenderer>(SpriteShape::Box, Color::white(), Vector2{3, 1.5f});
  auto* box = o->AddComponent<BoxCollider2D>();
  o->AddComponent<RectangleAdapter>();
  sprite->size = {6, 0.5f};  // the level sizes it before its first frame
  // The collider was added while the sprite was still 3 x 1.5; matching 6 x 0.5 after this frame
  // shows the fit uses the size set last.
  Frame();
  EXPECT_EQ(box->size(), (Vector2{6, 0.5f}));
}

}  // namespace
}  // namespace cw
