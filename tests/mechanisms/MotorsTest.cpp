// Motors and the motor panel on the play screen: the pool of switch numbers, the switches, and
// the knob driven with the mouse.
#include <cmath>
#include <vector>

#include "MechanismsFixture.h"
#include "build/ColorSheme.h"
#include "content/screens/PlayScene.h"
#include "mechanisms/MotorLinks.h"
#include "mechanisms/MotorRotate.h"
#include "mechanisms/MotorSwitch.h"
#include "mechanisms/MotorsManager.h"
#include "mechanisms/MotorsPanel.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/UIImage.h"

namespace cw {
namespace {

struct KnobEvents {
  std::vector<float> values;
  void On(const std::any& a) { values.push_back(std::any_cast<float>(a)); }
};

class MotorsTest : public MechanismsFixture {
 protected:
  /// A wheel at `x` with a motor on its axle, pinned to the panel; started (it holds its switch).
  BuildObject* Motor(float x, float y = 0) {
    Part(BuildObjectType::circle, {x, y});
    BuildObject* m = Drop(BuildObjectType::motor, {x, y});
    Frames(1);
    return m;
  }
  static MotorLinks* Links(BuildObject* m) { return m->GetComponent<MotorLinks>(); }
  /// The speed asked of the wheel, clockwise positive: the wheel carries the hinge, whose speed
  /// turns its carrier anticlockwise.
  static float Speed(BuildObject* m) { return -JointOf(m)->hinge->motor().motorSpeed; }
  static MotorsPanel* PanelOfMotors() { return MotorsPanel::instance(); }
  Vector2 SwitchPx(int i) {
    return scene->Find("MotorSwitch" + std::to_string(i))->GetComponent<RectTransform>()->screenCenter();
  }
  Vector2 KnobPx() { return scene->Find("Knob")->GetComponent<RectTransform>()->screenCenter(); }

  void PressKnob() {
    const Vector2 at = KnobPx();
    knobStart = at;
    Frames(1, [at] {
      Input::SetMousePosition(at);
      Input::SetMouseButton(0, true);
    });
  }
  /// Moves the held pointer to `dx` pixels right of where the knob was pressed.
  void HoldAt(float dx) {
    const Vector2 at = knobStart + Vector2{dx, 0};
    Frames(1, [at] { Input::SetMousePosition(at); });
  }
  void ReleaseKnob() {
    Frames(1, [] { Input::SetMouseButton(0, false); });
  }
  Vector2 knobStart;
};

TEST_F(MotorsTest, EachMotorBorrowsASwitchNumberAndFreedNumbersGoToTheEndOfThePool) {
  ASSERT_EQ(PanelOfMotors()->motorsCount(), PlayScene::kMotorSwitches);
  MotorsManager* pool = MotorsManager::instance();
  EXPECT_EQ(pool->freeIndx, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_FALSE(Named("MotorRotate")->activeSelf()) << "no motor, no knob";

  std::vector<BuildObject*> motors;
  for (int i = 0; i < 5; ++i) motors.push_back(Motor(-20 + 8.0f * float(i)));
  const auto& colours = ColorSheme::Current().motors;
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    MotorLinks* l = Links(motors[size_t(i)]);
    EXPECT_EQ(l->indx, i);
    ASSERT_TRUE(l->motorSwitch);
    EXPECT_EQ(l->motorSwitch->id(), i);
    EXPECT_EQ(l->typeIcon->color.WithAlpha(1), colours[size_t(i)]) << "the motor wears its switch's colour";
    EXPECT_EQ(l->motorSwitch->image->color.WithAlpha(1), colours[size_t(i)]);
    EXPECT_TRUE(Named("MotorSwitch" + std::to_string(i))->activeSelf());
  }
  EXPECT_FALSE(Links(motors[4])->motorSwitch) << "more motors than switches: the last drives nothing";
  EXPECT_EQ(Links(motors[4])->indx, 0);
  EXPECT_TRUE(Named("MotorRotate")->activeSelf());

  // Freed numbers queue up in the order they were freed.
  const struct {
    std::vector<int> destroy;  // by number
    std::vector<int> then;     // numbers the next new motors get
  } steps[] = {
      {{1}, {1}},
      {{2, 0}, {2, 0}},
  };
  float x = -24;
  for (const auto& s : steps) {
    for (int n : s.destroy) {
      ObjectBuilder::Destroy(motors[size_t(n)]);
      Frames(1);
      EXPECT_FALSE(Named("MotorSwitch" + std::to_string(n))->activeSelf()) << "a freed switch hides";
    }
    EXPECT_EQ(pool->freeIndx, s.destroy);
    for (int n : s.then) {
      BuildObject* m = Motor(x += 8, 8);
      EXPECT_EQ(Links(m)->indx, n);
      motors[size_t(n)] = m;
    }
  }
}

TEST_F(MotorsTest, AMotorReadBackAsksForItsOldNumber) {
  const struct {
    int asked, got;
  } cases[] = {{2, 2}, {2, 0} /* taken: the first free */, {7, 1} /* no such switch */};
  float x = -10;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    Part(BuildObjectType::circle, {x, 0});
    BuildObject* m = Drop(BuildObjectType::motor, {x, 0});
    x += 8;
    Links(m)->indx = c.asked;  // as the record sets it, before the motor starts
    Frames(1);
    EXPECT_EQ(Links(m)->indx, c.got);
    EXPECT_EQ(Links(m)->typeIcon->color.WithAlpha(1), ColorSheme::Current().motors[size_t(c.got)]);
  }
}

TEST_F(MotorsTest, TheKnobDrivesTheMotorsWhoseSwitchIsOnWithACubicResponse) {
  BuildObject* coupled = Motor(-6);
  BuildObject* idle = Motor(6);
  Tap(SwitchPx(Links(coupled)->indx));
  ASSERT_TRUE(Links(coupled)->isActive);
  EXPECT_TRUE(Links(coupled)->motorSwitch->state());
  EXPECT_FALSE(Links(idle)->isActive);

  const float travel = MotorRotate::instance()->maxShift;
  const struct {
    float push;  // of the travel, right positive
    float speed;
  } cases[] = {
      {0.5f, 25},    // 0.125 x 200
      {-1, -200},
      {1, 200},
      {3, 200},      // the knob stops at its travel
      {-0.25f, -200.0f / 64},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.push);
    PressKnob();
    HoldAt(c.push * travel);
    EXPECT_NEAR(Speed(coupled), c.speed, 1e-3f);
    EXPECT_FLOAT_EQ(Speed(idle), 0) << "its switch is off";
    ReleaseKnob();
    EXPECT_FLOAT_EQ(Speed(coupled), 0) << "released, the knob stops the motors";
    Frames(20);  // back at rest
  }
}

TEST_F(MotorsTest, TheKnobSendsOnlyChangesAndSpringsBackWhenReleased) {
  Motor(0);
  KnobEvents events;
  EventManager::Subscribe(MotorRotate::eMotorRotate, {&events, &KnobEvents::On});
  MotorRotate* knob = MotorRotate::instance();
  const float rest = knob->rectTransform->anchoredPosition.x;
  const float travel = knob->maxShift;

  PressKnob();
  HoldAt(travel);
  HoldAt(travel * 1.5f);  // past the end: the same value
  HoldAt(travel * 2);
  EXPECT_NEAR(knob->rectTransform->anchoredPosition.x, rest + travel, 1e-3f);
  ReleaseKnob();
  EXPECT_EQ(events.values, (std::vector<float>{0, 1, 0})) << "the press, the push, the release";
  Frames(20);  // 0.33 s
  EXPECT_NEAR(knob->rectTransform->anchoredPosition.x, rest, 1e-3f);
  EventManager::Unsubscribe(MotorRotate::eMotorRotate, {&events, &KnobEvents::On});
}

TEST_F(MotorsTest, ASwitchTurnedOffLeavesItsMotorAtTheSpeedItHad) {
  BuildObject* m = Motor(0);
  const int n = Links(m)->indx;
  Tap(SwitchPx(n));
  // The knob held while another finger works the switch: its value stands in for the knob.
  MotorRotate::instance()->SendValue(0.5f);
  EXPECT_NEAR(Speed(m), 100, 1e-3f);
  Tap(SwitchPx(n));
  EXPECT_FALSE(Links(m)->isActive);
  EXPECT_FALSE(Links(m)->motorGlow->activeSelf());
  MotorRotate::instance()->SendValue(0);
  EXPECT_NEAR(Speed(m), 100, 1e-3f) << "no longer coupled";
  Tap(SwitchPx(n));
  EXPECT_TRUE(Links(m)->motorGlow->activeSelf());
  MotorRotate::instance()->SendValue(-1);
  EXPECT_NEAR(Speed(m), -200, 1e-3f);
}

TEST_F(MotorsTest, PushedRightAWheelOnThePanelTurnsClockwiseAndTheKnobShowsTheSpeedAsItBuilds) {
  BuildObject* m = Motor(0);
  Tap(SwitchPx(Links(m)->indx));
  PressPlayButton();
  ASSERT_FALSE(GameController::instance()->isBuildMode);
  RectTransform* bar = Named("MotorSpeed")->GetComponent<RectTransform>();
  MotorRotate* knob = MotorRotate::instance();
  EXPECT_FLOAT_EQ(bar->sizeDelta.x, 0) << "standing";
  const struct {
    float push, sign;
  } cases[] = {{1, -1}, {-1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.push);
    PressKnob();
    HoldAt(c.push * knob->maxShift);
    const float early = knob->builtSpeed;
    Frames(60);
    Rigidbody2D* body = JointOf(m)->connectedFrom->GetComponent<Rigidbody2D>();
    EXPECT_NEAR(body->angularVelocity(), c.sign * 200, 10) << "anticlockwise is positive";
    EXPECT_LT(std::fabs(early), std::fabs(knob->builtSpeed)) << "the speed builds up";
    EXPECT_NEAR(knob->builtSpeed, c.push, 0.05f);
    EXPECT_NEAR(bar->anchoredPosition.x * 2, c.push * knob->maxShift, 3) << "the bar reaches the knob";
    ReleaseKnob();
    Frames(60);
    EXPECT_NEAR(knob->builtSpeed, 0, 0.05f) << "let go, the motor stops the wheel";
  }
}

}  // namespace
}  // namespace cw
