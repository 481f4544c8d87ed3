/*
 * Drives the static Input state by hand and checks what a game would read from it frame by frame.
 * BeginFrame opens a frame; the setters and ProcessSdlEvent then report changes, and the getters
 * show the state for that frame. A change that would hide an earlier one, such as a release in the
 * frame of its press, waits for a later BeginFrame, and whatever comes after it waits behind it so
 * that the order is kept. The SDL test feeds raw events through the same path and checks
 * coordinates, finger ids and the dropping of emulated events.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/input/Input.h"
#include "platform/log/Log.h"

namespace cw {
namespace {

// Input is global state, so it is reset on both sides of a test; a held button or a waiting change
// would otherwise show up in the next one.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }
  // "D" went down, "H" held, "U" went up, "-" none of them.
  static std::string Button0() {
    // Letters are added in the fixed order D, H, U, so a frame with a press reads "DH" and a frame
    // with only a release reads "U". One string compares all three getters at once.
    std::string s;
    if (Input::GetMouseButtonDown(0)) s += "D";
    if (Input::GetMouseButton(0)) s += "H";
    if (Input::GetMouseButtonUp(0)) s += "U";
    return s.empty() ? "-" : s;
  }
};

TEST_F(InputTest, ButtonGoesDownIsHeldAndGoesUpOverFrames) {
  Input::BeginFrame();
  Input::SetMousePosition({10, 20});
  Input::SetMouseButton(0, true);
  EXPECT_EQ(Button0(), "DH");
  EXPECT_EQ(Input::mousePosition(), Vector2(10, 20));
  Input::BeginFrame();
  EXPECT_EQ(Button0(), "H");
  Input::SetMouseButton(0, true);  // repeating the state changes nothing
  EXPECT_EQ(Button0(), "H");
  Input::BeginFrame();
  // The release is reported in a later frame than the press, so nothing holds it back and it shows
  // at once, with the held state already off.
  Input::SetMouseButton(0, false);
  EXPECT_EQ(Button0(), "U");
  Input::BeginFrame();
  EXPECT_EQ(Button0(), "-");
  EXPECT_FALSE(Input::GetMouseButton(1));
}

TEST_F(InputTest, ChangesBetweenTheSameTwoFramesAreSeenOneFrameEach) {
  // A swipe: down, a move, up and a move before one frame, then down, up, down before another.
  // The press is seen where it happened and every move after it waits its turn.
  Input::BeginFrame();
  // Trace: (1, 1) and the press apply at once. The move to (5, 5) must wait, or the press would
  // seem to have happened there. The next frame takes that move and the release, and (7, 7) waits
  // one frame more.
  Input::SetMousePosition({1, 1});
  Input::SetMouseButton(0, true);
  Input::SetMousePosition({5, 5});
  Input::SetMouseButton(0, false);
  Input::SetMousePosition({7, 7});
  EXPECT_EQ(Button0(), "DH");
  EXPECT_EQ(Input::mousePosition(), Vector2(1, 1));
  EXPECT_TRUE(Input::pendingChanges());
  Input::BeginFrame();
  EXPECT_EQ(Button0(), "U");
  EXPECT_EQ(Input::mousePosition(), Vector2(5, 5)) << "released where the release happened";
  Input::BeginFrame();
  EXPECT_EQ(Input::mousePosition(), Vector2(7, 7));
  // The press fits into the current frame, but the release and the second press each need a frame
  // of their own: "DH" now, then "U", then "DH". The last "H" is the button simply staying down.
  Input::SetMouseButton(0, true);
  Input::SetMouseButton(0, false);
  Input::SetMouseButton(0, true);
  EXPECT_EQ(Button0(), "DH");
  const char* expected[] = {"U", "DH", "H"};
  for (const char* e : expected) {
    Input::BeginFrame();
    EXPECT_EQ(Button0(), e);
  }
  EXPECT_FALSE(Input::pendingChanges());
}

TEST_F(InputTest, WheelAddsUpWithinAFrameAndClearsAtTheNext) {
  Input::BeginFrame();
  Input::AddWheel(1);
  Input::AddWheel(0.5f);
  // A NaN has to be dropped on entry, because adding it would turn the whole sum into NaN. What is
  // left is 1 + 0.5 = 1.5.
  Input::AddWheel(std::nanf(""));
  EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), 1.5f);
  Input::BeginFrame();
  EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), 0);
}

TEST_F(InputTest, TouchPhasesAgeAtBeginFrame) {
  Input::BeginFrame();
  Input::SetTouch(3, TouchPhase::Began, {1, 1});
  // Touches are listed in the order they went down, and GetTouch takes an index into that list,
  // not a finger id.
  Input::SetTouch(7, TouchPhase::Began, {50, 50});
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 7);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

  Input::BeginFrame();
  // No event came for either finger, so BeginFrame itself turns Began into Stationary. Moved ages
  // the same way further down.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  Input::SetTouch(3, TouchPhase::Moved, {4, 2});
  Input::SetTouch(7, TouchPhase::Stationary, {50, 50});
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(4, 2));
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);

  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  // An ended touch stays in the list for the rest of this frame so that its last position can be
  // read; the next BeginFrame removes it.
  Input::SetTouch(3, TouchPhase::Ended, {5, 2});
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(5, 2));

  Input::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 1);  // the ended finger is gone, the other keeps its place
  EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
  Input::SetTouch(9, TouchPhase::Ended, {0, 0});  // never went down: nothing
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(5).fingerId, 0);  // out of range reads as an empty touch
}

TEST_F(InputTest, TouchBeganAndEndedInOneFrameShowsBothPhases) {
  Input::BeginFrame();
  Input::SetTouch(0, TouchPhase::Began, {10, 10});
  // The move merges into the frame of the touch: the phase stays Began while the position goes on
  // to (12, 10). The end cannot merge, so it waits, and the second touch waits behind it. The
  // three frames read Began, Ended, Began.
  Input::SetTouch(0, TouchPhase::Moved, {12, 10});
  Input::SetTouch(0, TouchPhase::Ended, {12, 10});
  Input::SetTouch(0, TouchPhase::Began, {30, 30});  // the same finger again
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(12, 10));
  Input::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Input::BeginFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(30, 30));
}

TEST_F(InputTest, SdlEventsMapToBottomLeftPixelsAndSyntheticOnesAreIgnored) {
  // SDL counts y from the top and Input from the bottom, so the window height enters each
  // position: a mouse y of 50 becomes 300 - 50 = 250.
  const int W = 400, H = 300;
  auto feed = [&](SDL_Event e) { Input::ProcessSdlEvent(e, W, H); };
  SDL_Event e{};
  Input::BeginFrame();
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.which = SDL_TOUCH_MOUSEID;  // SDL's mouse made from a finger
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 100;
  e.button.y = 50;
  feed(e);
  EXPECT_EQ(Button0(), "-");
  // Only the source id differs from the event ignored above, so the id alone decides whether the
  // press counts.
  e.button.which = 0;
  feed(e);
  EXPECT_EQ(Button0(), "DH");
  EXPECT_EQ(Input::mousePosition(), Vector2(100, 250));

  SDL_Event w{};
  w.type = SDL_MOUSEWHEEL;
  w.wheel.preciseY = 2;
  // A flipped wheel reports the opposite sign, so 2 is read as -2.
  w.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  feed(w);
  EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), -2);

  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.touchId = SDL_MOUSE_TOUCHID;  // a finger made from the mouse
  f.tfinger.fingerId = 123456789;
  // SDL gives finger positions as fractions of the window: x is 0.5 * 400 = 200 and y is (1 -
  // 0.25) * 300 = 225.
  f.tfinger.x = 0.5f;
  f.tfinger.y = 0.25f;
  feed(f);
  EXPECT_EQ(Input::touchCount(), 0);
  f.tfinger.touchId = 1;
  feed(f);
  f.tfinger.fingerId = 987654321;
  feed(f);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);  // small ids, whatever SDL's are
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(200, 225));

  Input::BeginFrame();
  f.type = SDL_FINGERUP;
  f.tfinger.fingerId = 123456789;
  feed(f);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  // This frame drops the lifted finger, so id 0 becomes free and the finger with id 1 moves to
  // index 0. The new finger is added behind it, at index 1, and takes id 0.
  Input::BeginFrame();
  f.type = SDL_FINGERDOWN;
  f.tfinger.fingerId = 555;
  feed(f);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0);  // the freed id is used again
}

TEST_F(InputTest, BadButtonsAreIgnored) {
  // The refused buttons are logged as problems, which is expected here. The setting belongs to the
  // shared Log, so it is switched back at the end.
  Log::SetQuiet(true);
  Input::BeginFrame();
  Input::SetMouseButton(-1, true);
  Input::SetMouseButton(99, true);
  EXPECT_FALSE(Input::GetMouseButton(-1));
  EXPECT_FALSE(Input::GetMouseButtonDown(99));
  // A refused button must not be queued either, or it would come up again in a later frame.
  EXPECT_FALSE(Input::pendingChanges());
  EXPECT_NE(Log::LastProblem().find("no mouse button 99"), std::string::npos);
  Log::SetQuiet(false);
}

}  // namespace
}  // namespace cw
