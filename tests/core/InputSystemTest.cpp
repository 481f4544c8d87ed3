/*
 * Drives the InputSystem with mouse and touch input over whole frames and checks the events it
 * publishes and the state it exposes. The first test runs a table of pointer scripts through the
 * fixture and compares the recorded stream with the expected one. The others read flags, tracked
 * finger and positions directly, in pixels and in world units.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/InputSystem.h"
#include "core/PointerFixture.h"

namespace cw {
namespace {

// The recorder is subscribed after the base SetUp, which clears the EventManager. The base
// TearDown clears it again while the recorder is still alive.
class InputSystemTest : public PointerFixture {
 protected:
  void SetUp() override {
    PointerFixture::SetUp();
    input = scene->CreateObject("GameController")->AddComponent<InputSystem>();
    EventManager::Subscribe(InputSystem::eOnInput, {&rec, &InputRecorder::OnInput});
  }
  InputSystem* input = nullptr;
  InputRecorder rec;
};

// The script uses the step language of PointerFixture::Run. Events are compared as text with two
// decimals, so smaller differences do not show.
struct StreamCase {
  const char* name;
  const char* script;
  std::vector<std::string> expected;
};

// Screen (400, 300) is world (0, 0); 60 pixels per unit.
const StreamCase kStreamCases[] = {
    {"mouse click without movement", "md 400 300 f mu 400 300",
     {"onDown 0.00,0.00", "onAfterDown 0.00,0.00", "onUp 0.00,0.00"}},
    {"mouse drag publishes only changed positions", "md 400 300 mm 460 300 f mm 460 360 mu 460 360",
     {"onDown 0.00,0.00", "onAfterDown 0.00,0.00", "onMove 1.00,0.00", "onMove 1.00,1.00", "onUp 1.00,1.00"}},
    {"mouse release is published at the last tracked position", "md 400 300 mu 520 300",
     {"onDown 0.00,0.00", "onAfterDown 0.00,0.00", "onUp 0.00,0.00"}},
    {"a finger held still publishes no move", "td 0 400 300 f f tm 0 400 300 tu 0 400 300 f",
     {"onDown 0.00,0.00", "onAfterDown 0.00,0.00", "onUp 0.00,0.00"}},
    {"finger drag", "td 3 400 300 tm 3 340 300 tu 3 340 300 f",
     {"onDown 0.00,0.00", "onAfterDown 0.00,0.00", "onMove -1.00,0.00", "onUp -1.00,0.00"}},
    {"second finger is ignored, first lift releases, all lifted re-arms",
     "td 0 400 300 td 1 460 300 tm 1 520 300 tm 0 400 360 tu 0 400 360 f tm 1 580 300 tu 1 580 300 f "
     "td 2 340 240 tu 2 340 240 f",
     {"onDown 0.00,0.00", "onAfterDown 0.00,0.00", "onMove 0.00,1.00", "onUp 0.00,1.00",
      "onDown -1.00,-1.00", "onAfterDown -1.00,-1.00", "onUp -1.00,-1.00"}},
    {"mouse press while a finger is tracked is ignored", "td 0 400 300 md 460 300 mu 460 300 tu 0 400 300 f",
     {"onDown 0.00,0.00", "onAfterDown 0.00,0.00", "onUp 0.00,0.00"}},
    {"a finger lifted during the lock is released after it at its last stored position",
     "td 0 400 300 lock tm 0 460 300 tu 0 460 300 f unlock f",
     {"onDown 0.00,0.00", "onAfterDown 0.00,0.00", "onUp 0.00,0.00"}},
    {"a mouse button let go during the lock is released after it", "md 400 300 lock mm 460 300 mu 460 300 unlock f",
     {"onDown 0.00,0.00", "onAfterDown 0.00,0.00", "onUp 0.00,0.00"}},
    {"a mouse press made during the lock is lost", "lock md 400 300 unlock mm 460 300 mu 460 300", {}},
    {"a finger put down during the lock is tracked after it", "lock td 0 400 300 unlock f tu 0 400 300 f",
     {"onDown 0.00,0.00", "onAfterDown 0.00,0.00", "onUp 0.00,0.00"}},
};

// One InputSystem serves the whole table, so each case has to end with nothing pressed or tracked;
// the checks after the stream verify that before the next script starts.
TEST_F(InputSystemTest, EventStreamOverFrames) {
  for (const StreamCase& c : kStreamCases) {
    SCOPED_TRACE(c.name);
    rec.events.clear();
    Run(c.script, input);
    // Two idle frames let a release that is published a frame late reach the recorder, and would
    // reveal surplus events.
    Run("f f", input);
    EXPECT_EQ(rec.events, c.expected);
    EXPECT_FALSE(input->isTouch);
    EXPECT_FALSE(input->touchMode());
    // A script that ended locked would otherwise silence the cases after it.
    input->lockInput = false;
  }
}

TEST_F(InputSystemTest, FlagsReadOnceAndPositionsFollowTheCamera) {
  MouseDown({460, 300});
  EXPECT_TRUE(input->isTouch);
  EXPECT_TRUE(input->isDown());
  // Reading the flag consumes it: the first call gives true and the second false within the same
  // frame. isUp below behaves the same way.
  EXPECT_FALSE(input->isDown());
  EXPECT_FALSE(input->isUp());
  EXPECT_EQ(input->touchPosition(), Vector2(460, 300));
  // Pixel 460 lies 60 to the right of the centre at 400, which is 1 world unit; touchPosition
  // above keeps the raw pixels.
  EXPECT_EQ(input->curPosition(), Vector2(1, 0));
  // The stored screen point is converted when read, so a moved view changes the world point.
  cam->transform()->SetPosition({2, 0, -10});
  // The pointer has not moved, but the camera is now at x = 2, so the same pixel lies at 2 + 1 =
  // 3.
  EXPECT_EQ(input->InputPosition(), Vector2(3, 0));
  MouseUp({460, 300});
  EXPECT_TRUE(input->isUp());
  EXPECT_FALSE(input->isUp());
  EXPECT_FALSE(input->isDown());
}

TEST_F(InputSystemTest, TouchTrackingState) {
  TouchDown(4, {400, 300});
  EXPECT_TRUE(input->touchMode());
  EXPECT_EQ(input->touchID(), 4);
  TouchDown(5, {500, 300});
  TouchUp(4, {400, 300});
  Frame();
  EXPECT_TRUE(input->touchMode());  // another finger is still down
  // Lifting the tracked finger ends the gesture. Finger 5 is not taken over although it is still
  // down, and touchMode stays on until it lifts too.
  EXPECT_EQ(input->touchID(), -1);
  EXPECT_TRUE(input->isUp());
  TouchUp(5, {500, 300});
  Frame();
  EXPECT_FALSE(input->touchMode());
}

TEST_F(InputSystemTest, UpdateCurPositionTakesThePointerNow) {
  // The mouse moves with no button pressed, so no gesture is tracked and the position is fetched
  // by the explicit call: (520 - 400) / 60 = 2 and (360 - 300) / 60 = 1.
  Frame([] { Input::SetMousePosition({520, 360}); });
  input->UpdateCurPosition();
  EXPECT_EQ(input->curPosition(), Vector2(2, 1));
  TouchDown(0, {340, 300});
  input->UpdateCurPosition();
  // The mouse still rests at (520, 360), so -1 shows that a finger on the screen takes precedence
  // over it.
  EXPECT_EQ(input->curPosition(), Vector2(-1, 0));
}

}  // namespace
}  // namespace cw
