// Editing on the real play screen as a player does it, read back through the state file's
// sections: resizing a block and a wheel by a corner, turning a block with its handle, and a block
// pushed into the level that keeps the screen in build mode when play is pressed.
#include <cmath>

#include <nlohmann/json.hpp>

#include "content/GameState.h"
#include "content/PlaySceneFixture.h"
#include "build/MainIcon.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UIText.h"
#include "ui/ErrorMessage.h"

namespace cw {
namespace {

class EditFlowTest : public PlaySceneFixture {
 protected:
  void TapAt(Vector2 world) {
    Press(world);
    Release(world);
  }
  /// The state file's entry of the i-th build object.
  static nlohmann::json Entry(size_t i) { return GameState::BuildObjects().at(i); }
  static Vector2 HandleAt(BuildObject* b, const char* name) { return b->transform()->Find(name)->position(); }
  static float F(const nlohmann::json& j) { return j.get<float>(); }
};

TEST_F(EditFlowTest, ABlockDraggedByItsRightUpCornerGrowsWithItsColliderAndMass) {
  BuildObject* block = Place(BuildObjectType::rectangle, {-2, 1});
  ASSERT_NE(block, nullptr);
  Frames(2);
  nlohmann::json e = Entry(0);
  EXPECT_EQ(e["body"]["size"], (nlohmann::json{{"w", 4}, {"h", 2}}));
  EXPECT_NEAR(F(e["body"]["mass"]), 0.8f, 1e-5f);

  TapAt({-2, 1});
  const Vector2 corner = HandleAt(block, "rightUp");
  ASSERT_NEAR(corner.x, 0.5f, 1e-4f);
  ASSERT_NEAR(corner.y, 2.5f, 1e-4f);
  Press(corner);
  EXPECT_EQ(Entry(0)["view"], "scale");
  Drag(corner + Vector2{0.5f, 0.25f});
  Drag(corner + Vector2{1, 0.5f});
  Release(corner + Vector2{1, 0.5f});

  e = Entry(0);
  EXPECT_NEAR(F(e["body"]["size"]["w"]), 5, 1e-3f);
  EXPECT_NEAR(F(e["body"]["size"]["h"]), 2.5f, 1e-3f);
  EXPECT_NEAR(F(e["body"]["collider"]["w"]), 5, 1e-3f);
  EXPECT_NEAR(F(e["body"]["collider"]["h"]), 2.5f, 1e-3f);
  EXPECT_NEAR(F(e["body"]["mass"]), 1.25f, 1e-3f);
  EXPECT_NEAR(F(e["body"]["x"]), -1.5f, 1e-3f) << "the centre moves by half";
  EXPECT_NEAR(F(e["body"]["y"]), 1.25f, 1e-3f);
  EXPECT_NEAR(F(e["root"]["x"]), -2, 1e-6f) << "the root stays";
  EXPECT_NEAR(F(e["root"]["y"]), 1, 1e-6f);
  // The left-down corner stayed at (-4, 0).
  EXPECT_NEAR(F(e["body"]["x"]) - F(e["body"]["size"]["w"]) / 2, -4, 1e-3f);
  EXPECT_NEAR(F(e["body"]["y"]) - F(e["body"]["size"]["h"]) / 2, 0, 1e-3f);
  EXPECT_EQ(e["view"], "selected");
  EXPECT_EQ(e["error"], false);
}

TEST_F(EditFlowTest, ABlockTurnedWithItsHandleFollowsTheFingerAnticlockwise) {
  BuildObject* block = Place(BuildObjectType::rectangle, {0, 1});
  ASSERT_NE(block, nullptr);
  Frames(2);
  TapAt({0, 1});
  const Vector2 knob = HandleAt(block, "rotateIcon");
  ASSERT_NEAR(knob.x, 4.5f, 1e-4f);
  Press(knob);
  EXPECT_EQ(Entry(0)["view"], "rotate");
  float last = 0;
  for (int i = 1; i <= 6; ++i) {
    const float a = (float(i) * 12 - 6) * kDeg2Rad;
    Drag(Vector2{0, 1} + Vector2{std::cos(a), std::sin(a)} * 4.5f);
    const float now = F(Entry(0)["root"]["angle"]);
    EXPECT_GT(Mathf::DeltaAngle(last, now), 0) << "step " << i << " turns anticlockwise";
    last = now;
  }
  Release(Vector2{0, 1} + Vector2{std::cos(66 * kDeg2Rad), std::sin(66 * kDeg2Rad)} * 4.5f);
  const nlohmann::json e = Entry(0);
  EXPECT_GT(F(e["root"]["angle"]), 40);
  EXPECT_LT(F(e["root"]["angle"]), 90);
  EXPECT_NEAR(F(e["body"]["x"]), 0, 1e-3f) << "about its own centre";
  EXPECT_NEAR(F(e["body"]["y"]), 1, 1e-3f);
  EXPECT_EQ(e["view"], "selected");
}

TEST_F(EditFlowTest, AWheelResizedByACornerKeepsEqualScales) {
  BuildObject* wheel = Place(BuildObjectType::circle, {0, 0});
  ASSERT_NE(wheel, nullptr);
  Frames(2);
  TapAt({0, 0});
  const Vector2 corner = HandleAt(wheel, "rightUp");
  Press(corner);
  // Mostly sideways, a little up: the larger movement sets both scales.
  Drag(corner + Vector2{2.085f, 0.5f});
  Drag(corner + Vector2{4.17f, 1});
  Release(corner + Vector2{4.17f, 1});
  BuildObject* sel = ObjectBuilder::selectedObject();
  EXPECT_EQ(sel, wheel);
  const nlohmann::json e = Entry(0);
  EXPECT_NEAR(F(e["body"]["scale"]), 2, 1e-3f);
  const Vector3 s = wheel->GetComponent<MainIcon>()->icon->transform()->localScale();
  EXPECT_EQ(s.x, s.y);
  EXPECT_NEAR(F(e["body"]["mass"]), 1 * 3.1415927f * 1.14f, 1e-3f);
  EXPECT_NEAR(F(e["body"]["x"]), 0, 1e-6f);
  const Vector2 grown = HandleAt(wheel, "rightUp");
  EXPECT_NEAR(grown.x, 5, 1e-3f) << "the frame follows the scale";
  EXPECT_NEAR(grown.y, 5, 1e-3f);
}

TEST_F(EditFlowTest, ABlockPushedIntoTheLevelIsInErrorAndPlayIsRefused) {
  BuildObject* wall = ObjectBuilder::instance()->Build(BuildObjectType::sRectangle);
  ASSERT_NE(wall, nullptr);
  wall->transform()->SetPosition({5, 0, 0});
  wall->GetComponent<MainIcon>()->icon->size = {3, 6};
  BuildObject* block = Place(BuildObjectType::rectangle, {-6, 0});
  ASSERT_NE(block, nullptr);
  Frames(3);
  EXPECT_EQ(Entry(1)["error"], false);

  Press({-6, 0});
  for (float x : {-4.0f, -2.0f, 0.0f, 2.0f}) Drag({x, 0});
  EXPECT_EQ(Entry(1)["error"], true) << "the block now reaches into the wall";
  Release({2, 0});
  Frames(70);  // the fades settle
  EXPECT_EQ(Entry(1)["error"], true);
  EXPECT_EQ(Entry(1)["view"], "selected");

  Image img = Display::ReadPixels();
  ASSERT_FALSE(img.empty());
  EXPECT_TRUE(img.SavePng("placement_error.png"));
  const Vector2 inside = Px({0.5f, 0});  // on the block, clear of the wall
  const uint8_t* p = img.at(int(inside.x), img.height() - 1 - int(inside.y));
  // The error red, faded as the move left it, over the slate panel; the block's own orange would
  // show a strong green.
  EXPECT_GT(int(p[0]), int(p[1]) + 40);
  EXPECT_GT(int(p[0]), int(p[2]) + 30);
  EXPECT_LT(int(p[1]), 130);

  // Someone else is selected when play is pressed: the check selects the faulty block again.
  ObjectBuilder::SetSelectedObject(wall);
  PressPlayButton();
  Frames(2);
  EXPECT_EQ(GameState::IsBuildMode(), true);
  EXPECT_EQ(GameState::SelectedObject()["index"], 1);
  ErrorMessage* box = ErrorMessage::instance();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->dialog);
  EXPECT_TRUE(box->dialog->activeSelf());
  EXPECT_EQ(box->text->text, "Error! Wrong Position.");
  Image shown = Display::ReadPixels();
  EXPECT_TRUE(shown.SavePng("placement_error_message.png"));
}

}  // namespace
}  // namespace cw
