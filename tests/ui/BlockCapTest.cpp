// New blocks from the strip on a level that caps their length: they come out within the cap,
// resize from there, and copy the selected block's shape whatever was last done to it.
#include <algorithm>
#include <cmath>

#include "ToolbarsFixture.h"
#include "build/BuildObjectHelper.h"
#include "build/MainIcon.h"
#include "platform/engine/Math.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIText.h"

namespace cw {
namespace {

const char* kCappedLevel = R"({
  "cameraPosition": [0, 0, -50],
  "cameraSize": 10,
  "longestBlock": 2.5,
  "tools": [{"type": "rectangle", "countObjects": 4}, {"type": "bolt"}],
  "levelShapes": [{"prefabPath": "ground", "position": [0, -12], "size": [60, 8]}]
})";

class BlockCapTest : public ToolbarsFixture {
 protected:
  void SetUp() override {
    levelJson = kCappedLevel;
    ToolbarsFixture::SetUp();
    Wait(1.0f);  // the opening zoom settles, so world distances on screen hold still
  }
  static Vector2 SizeOf(BuildObject* b) { return b->GetComponent<MainIcon>()->icon->size; }
  static Vector2 HandleAt(BuildObject* b, const char* name) {
    Transform* t = b->transform()->Find(name);
    EXPECT_NE(t, nullptr) << name;
    return t ? Vector2(t->position()) : Vector2{};
  }
  /// Pulls a block out of the strip and drops it at `world`; the new block, selected.
  BuildObject* PullAndDrop(Vector2 world) {
    PullOut(BuildObjectType::rectangle, {1.5f, 0});
    BuildObject* made = ObjectBuilder::selectedObject();
    const Vector2 held = InputSystem::instance()->touchPosition();
    DragTo(held, Px(world));
    Up(Px(world));
    Frames(2);
    return made;
  }
  /// Presses at `from` (world), drags through `to` over a few frames and lets go there.
  void Stroke(Vector2 from, Vector2 to) {
    Move(Px(from));
    Down(Px(from));
    DragTo(Px(from), Px(to));
    Up(Px(to));
    Frames(2);
  }
};

TEST_F(BlockCapTest, ANewBlockComesOutWithinTheCapAndItsFirstResizeFollowsTheFinger) {
  BuildObject* block = PullAndDrop({-3, 2});
  ASSERT_NE(block, nullptr);
  const Vector2 s = SizeOf(block);
  EXPECT_LE(std::max(s.x, s.y), 2.5f + 1e-4f);
  EXPECT_NEAR(s.x / s.y, 2, 1e-3f) << "the usual block, scaled down whole";
  const BoxCollider2D* box = block->GetComponent<MainIcon>()->icon->GetComponent<BoxCollider2D>();
  ASSERT_NE(box, nullptr);
  EXPECT_NEAR(box->size().x, s.x, 1e-4f) << "it collides as drawn";

  // Half a unit inwards on the right: no jump to the cap first.
  const Vector2 corner = HandleAt(block, "rightUp");
  Stroke(corner, corner + Vector2{-0.5f, 0});
  EXPECT_NEAR(SizeOf(block).x, s.x - 0.5f, 0.05f);
  EXPECT_NEAR(SizeOf(block).y, s.y, 0.05f);

  // What runs is what was drawn.
  Tap("PlayButton");
  Frames(3);
  ASSERT_FALSE(GameController::instance()->isBuildMode);
  EXPECT_LE(std::max(box->size().x, box->size().y), 2.5f + 1e-4f);
}

TEST_F(BlockCapTest, ANewBlockCopiesTheSelectedBlockWhateverWasLastDoneToIt) {
  const struct {
    const char* name;
    int handle;  // 0: body (move), 1: corner (resize), 2: rotate handle
  } cases[] = {{"moved", 0}, {"resized", 1}, {"turned", 2}};
  float x = -6;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BuildObject* old = PullAndDrop({x, 2});
    ASSERT_NE(old, nullptr);
    // A shape of its own first, then the manipulation under test.
    const Vector2 corner = HandleAt(old, "rightUp");
    Stroke(corner, corner + Vector2{-0.4f, 0.3f});
    if (c.handle == 0) {
      const Vector2 at = old->transform()->position();
      Stroke(at, at + Vector2{0.5f, -0.5f});
    } else if (c.handle == 1) {
      const Vector2 at = HandleAt(old, "leftDown");
      Stroke(at, at + Vector2{0.2f, 0.2f});
    } else {
      const Vector2 at = HandleAt(old, "rotateIcon");
      const Vector2 centre = old->GetComponent<MainIcon>()->icon->transform()->position();
      Stroke(at, centre + Vector2{1.5f, 2.5f});
    }
    ASSERT_EQ(ObjectBuilder::selectedObject(), old);
    const Vector2 want = SizeOf(old);
    const float angle = old->transform()->eulerZ();

    PullOut(BuildObjectType::rectangle, {1.5f, 0});
    BuildObject* copy = ObjectBuilder::selectedObject();
    Up(InputSystem::instance()->touchPosition());
    ASSERT_NE(copy, old);
    EXPECT_NEAR(SizeOf(copy).x, want.x, 1e-4f);
    EXPECT_NEAR(SizeOf(copy).y, want.y, 1e-4f);
    EXPECT_NEAR(Mathf::DeltaAngle(copy->transform()->eulerZ(), angle), 0, 1e-3f);
    ObjectBuilder::Destroy(copy);
    ObjectBuilder::Destroy(old);
    Frames(2);
    x += 5;
  }
  // Nothing selected: the usual block again, within the cap.
  BuildObjectHelper::ResetAllState(nullptr);
  PullOut(BuildObjectType::rectangle, {1.5f, 0});
  BuildObject* plain = ObjectBuilder::selectedObject();
  Up(InputSystem::instance()->touchPosition());
  ASSERT_NE(plain, nullptr);
  EXPECT_NEAR(SizeOf(plain).x, 2.5f, 1e-4f);
  EXPECT_NEAR(SizeOf(plain).y, 1.25f, 1e-4f);
}

TEST_F(BlockCapTest, TheCapAndTheCountBothReadOnTheBlockTile) {
  CanvasSystem::Current()->Layout();
  Transform* tile = scene->Find("Tool_rectangle")->transform();
  const UIText* cap = tile->Find("Longest")->gameObject()->GetComponent<UIText>();
  const SceneObject* badge = tile->Find("Counter")->gameObject();
  ASSERT_TRUE(badge->activeInHierarchy());
  const Rect text = cap->rectTransform()->screenRect();
  const Rect count = badge->GetComponent<RectTransform>()->screenRect();
  EXPECT_TRUE(text.x + text.width <= count.x || count.x + count.width <= text.x ||
              text.y + text.height <= count.y || count.y + count.height <= text.y)
      << "the cap's box runs under the badge";
  // Shrunk to fit, the cap's text stays inside its box.
  const float pixelsPerUnit = text.height / cap->rectTransform()->sizeDelta.y;
  EXPECT_LE(cap->Measure(cap->minFontSize * pixelsPerUnit, 0).x, text.width);
  EXPECT_TRUE(cap->bestFit);
}

}  // namespace
}  // namespace cw
