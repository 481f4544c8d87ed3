// Where the player may put parts on a shipped level (level 1: a pit between two grounds, the
// green figure on a ramp), judged as play judges it.
#include "ToolbarsFixture.h"
#include "build/Layers.h"
#include "build/MainIcon.h"
#include "build/ObjectOverlap.h"
#include "build/GreenFigure.h"
#include "game/StaticShape.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace cw {
namespace {

class PlacementOnALevelTest : public ToolbarsFixture {
 protected:
  void SetUp() override {
    levelNumber = 1;
    ToolbarsFixture::SetUp();
    Wait(1.0f);  // the opening zoom settles
  }
  static bool InError(BuildObject* b) {
    return b->GetComponent<ObjectOverlap>()->IsError();
  }
  static Collider2D* BodyCollider(BuildObject* b) {
    return b->GetComponent<MainIcon>()->icon->gameObject()->GetComponent<Collider2D>();
  }
  /// Drags the part by its centre so that it lands at `to` (world).
  void DragPart(BuildObject* b, Vector2 to) {
    const Vector2 from(b->transform()->position());
    Move(Px(from));
    Down(Px(from));
    DragTo(Px(from), Px(to));
    Up(Px(to));
    Frames(2);
  }
  /// Presses play; true when the run started. A started run is stopped again.
  bool PlayStarts() {
    Tap("PlayButton");
    Frames(2);
    const bool started = !GameController::instance()->isBuildMode;
    if (started) {
      Tap("PlayButton");
      Frames(2);
    }
    return started;
  }
};

TEST_F(PlacementOnALevelTest, PartsMayStandOverTheGreenAndTheGlassFigure) {
  SceneObject* figure = scene->FindObjectOfType<GreenFigure>()->gameObject();
  ASSERT_NE(figure->layer(), Layers::NonOverlap) << "the figure still meets the parts in a run";
  const Vector2 green(figure->transform()->position());
  // A glass pane of the level's own kind, standing on the right ground.
  StaticShape pane;
  pane.prefabPath = "GlassFigure";
  pane.position = {8, -4.8f, 0};
  pane.Clone();
  Frames(1);
  for (const Vector2 over : {green + Vector2{1.5f, 1.5f}, Vector2{8, -3.5f}}) {
    SCOPED_TRACE(over.x);
    BuildObject* block = ObjectBuilder::instance()->Build(BuildObjectType::rectangle);
    block->transform()->SetPosition({0.5f, 3, block->transform()->position().z});
    Frames(1);
    DragPart(block, over);
    EXPECT_FALSE(InError(block));
    EXPECT_TRUE(PlayStarts());
    ObjectBuilder::Destroy(block);
  }
}

// Each kind resting on the pit floor (its top at y = -8), sunk 0.01 into it, or just above it.
TEST_F(PlacementOnALevelTest, ShapesThatOnlyTouchTheGroundAreNotInError) {
  const struct {
    float gap;
    bool error;
  } gaps[] = {{0, false}, {-0.01f, true}, {0.02f, false}};
  for (BuildObjectType type : {BuildObjectType::rectangle, BuildObjectType::circle, BuildObjectType::jet,
                               BuildObjectType::dRectangle, BuildObjectType::dCircle}) {
    for (const auto& g : gaps) {
      SCOPED_TRACE(testing::Message() << BuildObjectTypeName(type) << " gap " << g.gap);
      BuildObject* b = ObjectBuilder::instance()->Build(type);
      ASSERT_NE(b, nullptr);
      Transform* t = b->transform();
      t->SetPosition({0.5f, -4, t->position().z});
      Frames(1);
      const float bottom = BodyCollider(b)->bounds().min().y;
      const Vector3 p = t->position();
      t->SetPosition({p.x, p.y + (-8 + g.gap - bottom), p.z});
      Frames(2);
      EXPECT_EQ(InError(b), g.error);
      if (type == BuildObjectType::rectangle) EXPECT_EQ(PlayStarts(), !g.error);
      ObjectBuilder::Destroy(b);
    }
  }
}

TEST_F(PlacementOnALevelTest, ADraggedPartStaysOnTheLevelsPanel) {
  BuildObject* block = ObjectBuilder::instance()->Build(BuildObjectType::rectangle);
  block->transform()->SetPosition({0.5f, 3, block->transform()->position().z});
  Frames(1);
  const Vector2 from(block->transform()->position());
  Move(Px(from));
  Down(Px(from));
  DragTo(Px(from), Px({2000000, 3}));
  EXPECT_LE(block->transform()->position().x, 43.5f) << "the panel is 87 wide, centred on 0";
  // Back from far away, the part follows the finger again once it is over the panel.
  DragTo(Px({2000000, 3}), Px({-5, 3}));
  Up(Px({-5, 3}));
  // Floats two million units out hold a tenth of a unit at best.
  EXPECT_NEAR(block->transform()->position().x, -5, 0.2f);
  EXPECT_NEAR(block->transform()->position().y, 3, 0.2f);
}

}  // namespace
}  // namespace cw
