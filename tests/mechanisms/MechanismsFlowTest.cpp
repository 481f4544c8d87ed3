// Machines on the play screen as a player builds and runs them, read back through the state
// file's sections: a motor car that drives with the knob, and a bolt that joins nothing.
#include <nlohmann/json.hpp>

#include "MechanismsFixture.h"
#include "build/BuildObjectHelper.h"
#include "content/GameState.h"
#include "content/screens/PlayScene.h"
#include "mechanisms/MotorRotate.h"
#include "platform/render/Image.h"
#include "platform/ui/UIText.h"
#include "ui/ErrorMessage.h"

namespace cw {
namespace {

class MechanismsFlowTest : public MechanismsFixture {
 protected:
  static nlohmann::json Entry(size_t i) { return GameState::BuildObjects().at(i); }
  static float BodyX(size_t i) { return Entry(i)["body"]["x"].get<float>(); }
  Vector2 SwitchPx(int i) { return Named("MotorSwitch" + std::to_string(i))->GetComponent<RectTransform>()->screenCenter(); }
  Vector2 KnobPx() { return Named("Knob")->GetComponent<RectTransform>()->screenCenter(); }
  /// Holds the knob `dx` pixels right of its rest for `frames` frames (pressed in the first).
  void HoldKnob(float dx, int frames) {
    const Vector2 at = KnobPx();
    Frames(1, [at] {
      Input::SetMousePosition(at);
      Input::SetMouseButton(0, true);
    });
    const Vector2 to = at + Vector2{dx, 0};
    Frames(frames, [to] { Input::SetMousePosition(to); });
  }
  void ReleaseKnob() {
    Frames(1, [] { Input::SetMouseButton(0, false); });
  }

  static constexpr float kAxleY = PlayScene::kGroundTop + 1.62f;

  /// A block with two wheels behind it and a motor on each axle, every part made by the factory
  /// on a shelf and dragged into place. Build objects 0..4: block, wheels, motors.
  void BuildCar() {
    const Vector2 shelf[] = {{-12, 6}, {-6, 6}, {0, 6}, {5, 6}, {8, 6}};
    const Vector2 place[] = {{0, kAxleY + 0.5f}, {-1.5f, kAxleY}, {1.5f, kAxleY}, {-1.5f, kAxleY}, {1.5f, kAxleY}};
    BuildAt(BuildObjectType::rectangle, shelf[0], true);
    BuildAt(BuildObjectType::circle, shelf[1], false);
    BuildAt(BuildObjectType::circle, shelf[2], false);
    BuildAt(BuildObjectType::motor, shelf[3]);
    BuildAt(BuildObjectType::motor, shelf[4]);
    Frames(2);
    for (int i = 0; i < 5; ++i) DragTo(shelf[i], place[i]);
    Frames(2);
  }
};

TEST_F(MechanismsFlowTest, AMotorCarDrivesRightWhileTheKnobIsPushedRightAndStopsWhenItIsLetGo) {
  BuildCar();
  nlohmann::json joints = GameState::Joints();
  ASSERT_EQ(joints.size(), 2u);
  for (int m = 0; m < 2; ++m) {
    SCOPED_TRACE(m);
    EXPECT_EQ(joints[m]["index"], 3 + m);
    EXPECT_EQ(joints[m]["joined"], true);
    EXPECT_EQ(joints[m]["from"], 0) << "the block in front carries the motor";
    EXPECT_EQ(joints[m]["to"], 1 + m) << "each motor on its wheel's axle";
    EXPECT_EQ(joints[m]["switch"], m);
  }
  EXPECT_EQ(GameState::Motors()["switches"], nlohmann::json::array({0, 1}));
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(Entry(i)["error"], false) << i;

  Tap(SwitchPx(0));
  Tap(SwitchPx(1));
  EXPECT_EQ(GameState::Joints()[0]["on"], true);
  EXPECT_EQ(GameState::Joints()[1]["on"], true);
  PressPlayButton();
  ASSERT_EQ(GameState::IsBuildMode(), false);
  Frames(30);  // settles on the ground
  const float start = BodyX(0);

  // Full travel right: the wheels turn clockwise at 200 degrees per second.
  HoldKnob(MotorRotate::instance()->maxShift, 60);
  EXPECT_FLOAT_EQ(GameState::Joints()[0]["speed"].get<float>(), 200);
  const float after1s = BodyX(0);
  EXPECT_GT(after1s, start + 1.5f) << "a second from standing";
  Image img = Display::ReadPixels();
  ASSERT_FALSE(img.empty());
  EXPECT_TRUE(img.SavePng("car.png"));
  Frames(60, [] {});
  const float after2s = BodyX(0);
  EXPECT_GT(after2s, after1s + 4) << "still driving at about 5.6 per second";
  for (size_t w : {1, 2}) {
    EXPECT_NEAR(Entry(w)["body"]["y"].get<float>(), kAxleY, 0.1f) << "the wheels roll on the ground";
  }
  EXPECT_NEAR(Mathf::DeltaAngle(0, Entry(0)["body"]["angle"].get<float>()), 0, 3) << "the block rides level";

  ReleaseKnob();
  EXPECT_EQ(GameState::Motors()["value"], 0);
  EXPECT_FLOAT_EQ(GameState::Joints()[0]["speed"].get<float>(), 0);
  // The motors hold the wheels: the car skids to a stop on its locked wheels.
  Frames(120);
  const float stopped = BodyX(0);
  Frames(30);
  EXPECT_NEAR(BodyX(0), stopped, 0.02f) << "and stands";
}

TEST_F(MechanismsFlowTest, InGroupModeDraggingAWheelMovesTheWholeCarWithItsMotorsJoined) {
  BuildCar();
  GameController::instance()->isGroupMode = true;
  std::vector<Vector2> before;
  for (size_t i = 0; i < 5; ++i) before.push_back({BodyX(i), Entry(i)["body"]["y"].get<float>()});
  // The wheel's rim below the block.
  const Vector2 grab{-1.5f, kAxleY - 1.2f};
  const Vector2 shift{-4, 3};
  DragTo(grab, grab + shift, 6);
  Frames(60);  // the fades settle
  Image img = Display::ReadPixels();
  ASSERT_FALSE(img.empty());
  EXPECT_TRUE(img.SavePng("car_group.png"));
  const nlohmann::json objects = GameState::BuildObjects();
  ASSERT_EQ(objects.size(), 6u) << "the car's five parts and their group";
  EXPECT_EQ(objects[5]["kind"], "complex");
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(BodyX(i), before[i].x + shift.x, 1e-3f);
    EXPECT_NEAR(Entry(i)["body"]["y"].get<float>(), before[i].y + shift.y, 1e-3f);
  }
  for (int m = 0; m < 2; ++m) {
    const nlohmann::json j = GameState::Joints()[size_t(m)];
    EXPECT_EQ(j["joined"], true);
    EXPECT_EQ(j["from"], 0);
    EXPECT_EQ(j["to"], 1 + m);
  }

  // Back to single moves: the group dissolves and the car stays joined where it is.
  GameController::instance()->isGroupMode = false;
  BuildObjectHelper::ResetAllState(nullptr);
  Frames(1);
  EXPECT_EQ(GameState::BuildObjects().size(), 5u);
  for (int m = 0; m < 2; ++m) EXPECT_EQ(GameState::Joints()[size_t(m)]["to"], 1 + m);
}

TEST_F(MechanismsFlowTest, ABoltDroppedOverOnlyThePanelIsInErrorAndPlayIsRefused) {
  BuildAt(BuildObjectType::rectangle, {-8, 0});
  BuildAt(BuildObjectType::bolt, {4, 6});
  Frames(2);
  DragTo({4, 6}, {6, -2});
  nlohmann::json j = GameState::Joints().at(0);
  EXPECT_EQ(j["joined"], false);
  EXPECT_EQ(j["error"], true);
  EXPECT_EQ(Entry(1)["error"], true);
  EXPECT_EQ(Entry(1)["view"], "selected");

  PressPlayButton();
  Frames(2);
  EXPECT_EQ(GameState::IsBuildMode(), true);
  EXPECT_EQ(GameState::SelectedObject()["index"], 1) << "the bolt is selected";
  ErrorMessage* box = ErrorMessage::instance();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->dialog->activeSelf());
  EXPECT_EQ(box->text->text, "Error! No connection.");

  // Dropped over the block it joins it to the panel, and play goes ahead.
  Frames(1, [] { Input::SetMouseButton(0, true); });  // a press closes the box
  Frames(1, [] { Input::SetMouseButton(0, false); });
  DragTo({6, -2}, {-8.5f, 0.5f});
  j = GameState::Joints().at(0);
  EXPECT_EQ(j["joined"], true);
  EXPECT_EQ(j["from"], 0);
  EXPECT_EQ(j["to"], "panel");
  PressPlayButton();
  EXPECT_EQ(GameState::IsBuildMode(), false);
}

}  // namespace
}  // namespace cw
