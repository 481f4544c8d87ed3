// Colliders: world scale, offsets, children of bodies, lone static bodies, re-attachment, polygons.
#include "platform/physics/PhysicsTestScene.h"

namespace cw::test {
namespace {

using ColliderTest = PhysicsTest;

// Compares the world-space box around the collider, by centre and full size. For a turned collider
// this is the box around the turned shape, so width and height may swap.
void ExpectBounds(Collider2D* c, Vector2 center, Vector2 size, float tol = 1e-4f) {
  const Bounds b = c->bounds();
  EXPECT_NEAR(b.center.x, center.x, tol);
  EXPECT_NEAR(b.center.y, center.y, tol);
  EXPECT_NEAR(b.size.x, size.x, tol);
  EXPECT_NEAR(b.size.y, size.y, tol);
}

TEST_F(ColliderTest, ShapesFollowTheWorldScaleAndAreRebuiltWhenItChanges) {
  SceneObject* parent = Object("Parent", {0, 0});
  parent->transform()->SetLocalScale(Vector3{2, 2, 1});
  SceneObject* box = Object("Box", {0, 0}, 0, 0, parent->transform());
  box->transform()->SetLocalPosition(Vector3{1, 0, 0});  // world (2, 0)
  // The world scale is now (2 * 1, 2 * 0.5) = (2, 1). The offset is scaled as well: 0.5 * 2 = 1,
  // which puts the centre at 2 + 1 = 3.
  box->transform()->SetLocalScale(Vector3{1, 0.5f, 1});
  auto* bc = box->AddComponent<BoxCollider2D>();
  bc->SetOffset({0.5f, 0});
  ExpectBounds(bc, {3, 0}, {2, 1});
  // A wheel resize: the body's own scale changes.
  box->transform()->SetLocalScale(Vector3{2, 2, 1});
  // The scale is now 2 * 2 = 4 on both axes, so the offset moves the centre by 0.5 * 4 = 2, to x =
  // 4. No frame runs in between: reading the bounds must already give the new shape.
  ExpectBounds(bc, {4, 0}, {4, 4});
  bc->SetSize({0.5f, 1});
  ExpectBounds(bc, {4, 0}, {2, 4});
  SceneObject* wheel = Object("Wheel", {10, 0});
  wheel->transform()->SetLocalScale(Vector3{2, 3, 1});
  auto* cc = wheel->AddComponent<CircleCollider2D>();
  ExpectBounds(cc, {10, 0}, {3, 3});  // the larger axis scales a circle
  cc->SetRadius(1);
  // Radius 1 times the larger scale 3 gives a radius of 3, so the right edge lies at x = 13,
  // between the two points tested below.
  ExpectBounds(cc, {10, 0}, {6, 6});
  EXPECT_TRUE(cc->OverlapPoint({12.9f, 0}));
  EXPECT_FALSE(cc->OverlapPoint({13.1f, 0}));
}

TEST_F(ColliderTest, ScaleChangeBetweenStepsReshapesASimulatedBody) {
  Ground();
  SceneObject* wheel = Circle("Wheel", {0, 1}, 0.5f, &kDynamic);
  Frames(90);
  // Resting at y = 1 with radius 0.5 puts the top of the ground at 0.5. Scaled by 3 the radius is
  // 1.5, so the wheel has to come to rest at 0.5 + 1.5 = 2.
  ASSERT_NEAR(wheel->transform()->position().y, 1.0f, 0.02f);
  wheel->transform()->SetLocalScale(Vector3{3, 3, 1});
  Frames(90);
  EXPECT_NEAR(wheel->transform()->position().y, 2.0f, 0.03f) << "pushed up by its larger shape";
}

TEST_F(ColliderTest, ChildColliderIsPartOfTheParentsBodyAtItsOffset) {
  SceneObject* body = Object("Body", {1, 1}, 90);
  auto* rb = body->AddComponent<Rigidbody2D>();
  rb->SetBodyType(kStatic);
  SceneObject* handle = Object("Handle", {0, 0}, 0, 0, body->transform());
  handle->transform()->SetLocalPosition(Vector3{2, 0, 0});  // turned by the parent: world (1, 3)
  // A local rotation of 0 gives the handle the full 90 degrees of its parent. Its 1 by 0.5 box
  // therefore has bounds of 0.5 by 1.
  handle->transform()->SetLocalRotation(0);
  auto* c = handle->AddComponent<BoxCollider2D>();
  c->SetSize({1, 0.5f});
  EXPECT_EQ(c->attachedRigidbody(), rb);
  EXPECT_EQ(c->body(), rb->body());
  ExpectBounds(c, {1, 3}, {0.5f, 1});
  // The child adds its shape to the parent's body and must not leave a body of its own in the
  // world.
  EXPECT_EQ(world()->bodyCount(), 1);
  // Moving the child against its body reshapes the body.
  handle->transform()->SetLocalPosition(Vector3{3, 0, 0});
  ExpectBounds(c, {1, 4}, {0.5f, 1});
}

TEST_F(ColliderTest, ColliderWithoutRigidBodyGetsAStaticBodyUntilOneIsAdded) {
  // The null body type leaves out the rigid body, so the collider has to get a body from
  // elsewhere.
  SceneObject* o = Box("Part", {0, 5}, {1, 1}, nullptr);
  auto* c = o->GetComponent<Collider2D>();
  Frames(1);
  EXPECT_EQ(c->attachedRigidbody(), nullptr);
  ASSERT_NE(c->body(), nullptr);
  EXPECT_EQ(c->body()->GetType(), b2_staticBody);
  EXPECT_EQ(world()->bodyCount(), 1);
  Frames(30);
  EXPECT_EQ(o->transform()->position().y, 5.0f) << "a lone collider does not fall";
  auto* rb = o->AddComponent<Rigidbody2D>();
  // The link to the new rigid body is there at once, while the shapes are only expected on its
  // body after the next frame.
  EXPECT_EQ(c->attachedRigidbody(), rb);
  Frames(1);
  EXPECT_EQ(c->body(), rb->body());
  EXPECT_EQ(world()->bodyCount(), 1) << "the collider's own body is gone";
  Frames(30);
  EXPECT_LT(o->transform()->position().y, 4.5f) << "now it falls";
  scene().DestroyImmediate(rb);
  Frames(1);
  EXPECT_EQ(c->attachedRigidbody(), nullptr);
  ASSERT_NE(c->body(), nullptr);
  EXPECT_EQ(c->body()->GetType(), b2_staticBody) << "back to a static body of its own";
  // The query uses the place the part has fallen to, so the new static body must be made there and
  // not at the starting point (0, 5).
  EXPECT_EQ(Names(Physics2D::OverlapPointAll(Vector2(o->transform()->position()))), std::vector<std::string>{"Part"});
}

TEST_F(ColliderTest, ReparentedColliderFindsItsNewBody) {
  // A connector's collider: alone while dragged, carried by the body it is dropped on.
  SceneObject* block = Box("Block", {0, 5}, {2, 1}, &kStatic);
  SceneObject* bolt = Circle("Bolt", {0.5f, 5}, 0.2f, nullptr, 12);
  Frames(1);
  auto* boltCollider = bolt->GetComponent<Collider2D>();
  EXPECT_EQ(boltCollider->attachedRigidbody(), nullptr);
  bolt->transform()->SetParent(block->transform());
  Frames(1);
  EXPECT_EQ(boltCollider->attachedRigidbody(), block->GetComponent<Rigidbody2D>());
  // The block is static until the bolt is attached. Letting it fall afterwards shows whether the
  // bolt's shape moves along with it.
  block->GetComponent<Rigidbody2D>()->SetBodyType(kDynamic);
  Frames(30);
  // The bounds come from the physics shape and the position from the transform, so this catches
  // one moving without the other.
  EXPECT_NEAR(boltCollider->bounds().center.y, bolt->transform()->position().y, 1e-3f) << "travels with the block";
  EXPECT_LT(bolt->transform()->position().y, 4.5f);
  bolt->transform()->SetParent(nullptr);
  Frames(1);
  EXPECT_EQ(boltCollider->attachedRigidbody(), nullptr);
  const float y = bolt->transform()->position().y;
  Frames(30);
  // Compared exactly: a detached bolt has a static body again, and even a small fall would be an
  // error.
  EXPECT_EQ(bolt->transform()->position().y, y) << "let go, it stays where it was";
}

TEST_F(ColliderTest, DisabledColliderHasNoShapes) {
  SceneObject* o = Box("Part", {0, 0}, {1, 1}, nullptr);
  auto* c = o->GetComponent<Collider2D>();
  // The queries here run without a frame in between, so creating, disabling and enabling a
  // collider must each show at the next query.
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}).size(), 1u);
  c->SetEnabled(false);
  EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}).empty());
  EXPECT_TRUE(c->fixtures().empty());
  c->SetEnabled(true);
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}).size(), 1u);
}

TEST_F(ColliderTest, TriggerFrictionAndBouncinessReachTheFixtures) {
  SceneObject* o = Box("Part", {0, 0}, {1, 1}, nullptr);
  auto* c = o->GetComponent<Collider2D>();
  Frames(1);
  ASSERT_EQ(c->fixtures().size(), 1u);
  EXPECT_FLOAT_EQ(c->fixtures()[0]->GetFriction(), 0.4f) << "default friction";
  EXPECT_FLOAT_EQ(c->fixtures()[0]->GetRestitution(), 0.0f);
  c->SetTrigger(true);
  c->SetFriction(0.9f);
  c->SetBounciness(0.5f);
  // The fixtures are fetched anew for each check, so the test holds whether the setters change
  // them in place or build new ones.
  EXPECT_TRUE(c->fixtures()[0]->IsSensor());
  EXPECT_FLOAT_EQ(c->fixtures()[0]->GetFriction(), 0.9f);
  EXPECT_FLOAT_EQ(c->fixtures()[0]->GetRestitution(), 0.5f);
}

// Shoelace formula: the cross products of neighbouring points are summed and halved, with the last
// point joined to the first. Counterclockwise outlines give a positive area and clockwise ones a
// negative one. The triangle (0, 0), (1, 0), (0, 1) gives (0 + 1 + 0) / 2 = 0.5.
float Area(const std::vector<Vector2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) a += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
  return a * 0.5f;
}

// Takes the cross product at each three successive points; a negative one is a clockwise turn. The
// polygon must therefore run counterclockwise as well as be convex. The small tolerance lets
// points on a straight line pass despite rounding.
bool IsConvex(const std::vector<Vector2>& p) {
  for (size_t i = 0; i < p.size(); ++i) {
    Vector2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
    if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) < -1e-5f) return false;
  }
  return true;
}

// The area is the positive area of the whole outline, whichever way its points run. The piece
// count is an upper limit, so a better cut still passes.
struct OutlineCase {
  const char* name;
  std::vector<Vector2> outline;
  float area;
  int maxPieces;
};

TEST(PolygonDecompose, CutsOutlinesIntoConvexPiecesOfAtMostEightPoints) {
  std::vector<Vector2> circle;
  for (int i = 0; i < 20; ++i) circle.push_back({std::cos(i * 2 * kPi / 20), std::sin(i * 2 * kPi / 20)});
  // Area would give -3 for this order, yet 3 is expected of the pieces, so Decompose has to turn
  // them counterclockwise.
  std::vector<Vector2> clockwiseL{{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
  // The U is a 6 by 1 bar with two 1 by 1 arms, so its area is 8. For the 20-gon three pieces are
  // the least possible: two cuts add four points, and 20 + 4 = 24 fills three pieces of eight
  // exactly.
  const OutlineCase cases[] = {
      {"triangle", {{0, 0}, {1, 0}, {0, 1}}, 0.5f, 1},
      {"glass shard", {{0, 0}, {1, 0.2f}, {1.4f, 1}, {0.5f, 1.3f}}, Area({{0, 0}, {1, 0.2f}, {1.4f, 1}, {0.5f, 1.3f}}), 1},
      {"L", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3, 2},
      {"clockwise L", clockwiseL, 3, 2},
      {"U", {{-3, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {-2, 1}, {-2, 2}, {-3, 2}}, 8, 3},
      {"20-gon", circle, Area(circle), 3},
      {"closing point repeated", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, 1, 1},
  };
  for (const OutlineCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto pieces = PolygonCollider2D::Decompose(c.outline);
    ASSERT_FALSE(pieces.empty());
    EXPECT_LE(static_cast<int>(pieces.size()), c.maxPieces);
    float sum = 0;
    for (auto& piece : pieces) {
      EXPECT_GE(piece.size(), 3u);
      EXPECT_LE(piece.size(), 8u);
      EXPECT_TRUE(IsConvex(piece));
      // The pieces have to add up to the outline's area; a part that is lost or covered twice
      // changes the sum.
      sum += Area(piece);
    }
    EXPECT_NEAR(sum, c.area, 1e-4f);
  }
  EXPECT_TRUE(PolygonCollider2D::Decompose({{0, 0}, {1, 1}}).empty()) << "too few points";
  // The first and third edges cross, and the two halves run in opposite directions, so the signed
  // area of this outline is 0. Its hull is the unit square, with area 1.
  auto bow = PolygonCollider2D::Decompose({{0, 0}, {1, 1}, {1, 0}, {0, 1}});
  ASSERT_EQ(bow.size(), 1u) << "a crossing outline gives its hull";
  EXPECT_NEAR(Area(bow[0]), 1.0f, 1e-5f);
}

TEST_F(ColliderTest, TinyOrFlatShapesAreLeftOutQuietly) {
  SceneObject* o = Object("Flat", {0, 0});
  auto* flat = o->AddComponent<BoxCollider2D>();
  // A height of 0 and three points on one line both enclose no area, so neither can become a
  // physics shape. The components stay in place without fixtures.
  flat->SetSize({1, 0});
  auto* line = o->AddComponent<PolygonCollider2D>();
  line->SetPoints({{0, 0}, {1, 0}, {2, 0}});
  Frames(1);
  EXPECT_TRUE(flat->fixtures().empty());
  EXPECT_TRUE(line->fixtures().empty());
  // Being left out is not final: once the size is usable, the same collider gets its shape.
  flat->SetSize({1, 1});
  Frames(1);
  EXPECT_EQ(flat->fixtures().size(), 1u);
}

}  // namespace
}  // namespace cw::test
