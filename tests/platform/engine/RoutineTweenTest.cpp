/*
 * Pins down on which frame coroutine waits and tweens take effect. The routines of a test
 * component note the frame counter or bump a tick count as they run, while the fixtures reset the
 * global clock, make an empty scene and step the engine by exactly 1/60 s, so results can be
 * compared as whole frame numbers. Tween tests read the animated values after a known number of
 * frames, and the easing curves are checked alone, without a scene.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

namespace cw {
namespace {

class Runner : public Component {
 public:
  std::vector<long> marks;
  Routine coFrames(int n) {
    for (int i = 0; i < n; ++i) {
      marks.push_back(Time::frameCount);
      co_await NextFrame{};
    }
    marks.push_back(Time::frameCount);
  }
  Routine coSeconds(float s) {
    marks.push_back(Time::frameCount);
    co_await Seconds{s};
    marks.push_back(Time::frameCount);
  }
  // The flag is read through the pointer on later frames, so it must outlive the wait.
  Routine coUntil(const bool* flag) {
    co_await Until{[flag] { return *flag; }};
    marks.push_back(Time::frameCount);
  }
  Routine coChild() {
    co_await Seconds{0.5f};
    // No frame has this number, so it marks the child's end unmistakably among the frame numbers.
    marks.push_back(-1);
  }
  Routine coParent() {
    // The parent stays suspended until the child has run to its end.
    co_await coChild();
    marks.push_back(Time::frameCount);
  }
  Routine coForever(int* ticks) {
    for (;;) {
      ++*ticks;
      co_await NextFrame{};
    }
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::ResetClock();
    scene = SceneManager::SetEmpty();
    runner = scene->CreateObject("r")->AddComponent<Runner>();
  }
  void TearDown() override { SceneManager::Unload(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Frame(1.0f / 60);
  }
  Scene* scene;
  Runner* runner;
};

TEST_F(RoutineTest, FrameWaitsAreExact) {
  runner->StartRoutine(runner->coFrames(3));  // runs at once up to the first wait
  EXPECT_EQ(runner->marks, (std::vector<long>{0}));
  Frames(3);
  EXPECT_EQ(runner->marks, (std::vector<long>{0, 1, 2, 3}));
}

TEST_F(RoutineTest, SecondWaitsAreExactUnderFixedDelta) {
  struct Case { float seconds; long resumeFrame; };
  // A wait of 0 still gives up the current frame, so it resumes on frame 1, just as a wait of one
  // frame does. The 60 and 30 also show that rounding in the summed deltas does not cost an extra
  // frame.
  for (Case c : {Case{1.0f, 60}, Case{0.5f, 30}, Case{0.0f, 1}, Case{1.0f / 60, 1}}) {
    // Run again by hand for every case: it sets the clock to 0 and makes a new runner with empty
    // marks.
    SetUp();
    auto h = runner->StartRoutine(runner->coSeconds(c.seconds));
    Frames(120);
    ASSERT_EQ(runner->marks.size(), 2u) << c.seconds;
    EXPECT_EQ(runner->marks[1], c.resumeFrame) << c.seconds;
    EXPECT_TRUE(h.done());
  }
}

TEST_F(RoutineTest, UntilAndNestedRoutines) {
  bool flag = false;
  runner->StartRoutine(runner->coUntil(&flag));
  Frames(5);
  EXPECT_TRUE(runner->marks.empty());
  // Set between frames 5 and 6, so the condition is first found true on frame 6.
  flag = true;
  Frames(1);
  EXPECT_EQ(runner->marks, (std::vector<long>{6}));
  runner->marks.clear();
  runner->StartRoutine(runner->coParent());
  Frames(40);
  ASSERT_EQ(runner->marks.size(), 2u);
  EXPECT_EQ(runner->marks[0], -1);  // the child ended first
  // The parent started on frame 6 and half a second is 30 frames. The bound leaves open whether it
  // resumes on the child's last frame or a later one.
  EXPECT_GE(runner->marks[1], 36);
}

TEST_F(RoutineTest, StopAllAndDeathWithTheComponent) {
  int ticks = 0;
  auto h = runner->StartRoutine(runner->coForever(&ticks));
  Frames(3);
  // One tick when started, then one for each of the three frames.
  EXPECT_EQ(ticks, 4);
  runner->StopAllRoutines();
  Frames(3);
  EXPECT_EQ(ticks, 4);
  // The handle can still be asked after the stop, and a stopped routine counts as done.
  EXPECT_TRUE(h.done());

  runner->StartRoutine(runner->coForever(&ticks));
  // The start above made it 5. The object lives until the end of the next frame, so the routine
  // ticks once more there and then goes with it.
  scene->Destroy(runner->gameObject());
  Frames(3);
  EXPECT_EQ(ticks, 6);  // one more resume in the frame the destroy was asked in
  EXPECT_EQ(scene->routines().count(), 0u);
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutines) {
  int ticks = 0;
  runner->StartRoutine(runner->coForever(&ticks));
  runner->gameObject()->SetActive(false);
  Frames(3);
  // Just the tick made at the start; activating the object again is not tried here.
  EXPECT_EQ(ticks, 1);
}

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::ResetClock();
    scene = SceneManager::SetEmpty();
    obj = scene->CreateObject("t");
  }
  void TearDown() override { SceneManager::Unload(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Frame(1.0f / 60);
  }
  Scene* scene;
  SceneObject* obj;
};

TEST_F(TweenTest, ReachesEndValuesAndCallsBackOnce) {
  int done = 0;
  auto* t = obj->transform();
  scene->tweens().Move(t, {6, 3, 0}, 0.5f).SetEase(Ease::InOutCubic).OnComplete([&] { ++done; });
  scene->tweens().Scale(t, {2, 2, 1}, 0.25f);
  scene->tweens().RotateZ(t, 90, 1.0f).SetEase(Ease::Linear);
  // Half a second: the move is just finishing, the scale ended at frame 15 and the turn is
  // halfway.
  Frames(30);
  // Compared exactly, so the last step must land on the end value itself and not merely near it.
  EXPECT_EQ(t->position(), (Vector3{6, 3, 0}));
  EXPECT_EQ(t->localScale(), (Vector3{2, 2, 1}));
  EXPECT_NEAR(t->eulerZ(), 45, 0.01);  // linear, halfway
  // Runs well past all three ends, which would expose a callback that fires again.
  Frames(60);
  EXPECT_EQ(done, 1);
  EXPECT_NEAR(t->eulerZ(), 90, 1e-4);
  EXPECT_EQ(scene->tweens().count(), 0u);
}

TEST_F(TweenTest, TweenOfDestroyedTargetEndsWithoutCallback) {
  int done = 0;
  float v = 0;
  scene->tweens().Float(obj, 0, 1, 0.5f, [&](float x) { v = x; }).OnComplete([&] { ++done; });
  Frames(5);
  scene->Destroy(obj);
  // The tween was 5 frames into 30. It would have finished long before this if the target's death
  // had not ended it, leaving the value short of 1.
  Frames(60);
  EXPECT_EQ(done, 0);
  EXPECT_LT(v, 1);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeIsStopped) {
  float scaled = 0, unscaled = 0;
  Time::timeScale = 0;
  scene->tweens().Float(obj, 0, 1, 0.5f, [&](float x) { scaled = x; });
  scene->tweens().Float(obj, 0, 1, 0.5f, [&](float x) { unscaled = x; }).SetUnscaled();
  // One frame more than the 30 that half a second needs.
  Frames(31);
  // The scale is global, so it is put back before later tests run.
  Time::timeScale = 1;
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(unscaled, 1);
}

TEST(EaseTest, EndpointsAndShapes) {
  for (Ease e : {Ease::Linear, Ease::OutQuad, Ease::InOutCubic, Ease::InOutExpo, Ease::InBack, Ease::OutBack,
                 Ease::InOutBack, Ease::OutBounce}) {
    EXPECT_NEAR(Evaluate(e, 0), 0, 1e-5) << int(e);
    // The usual exponential curve does not quite touch 0 or 1 by its formula, so the ends need
    // exact handling to stay within this tolerance.
    EXPECT_NEAR(Evaluate(e, 1), 1, 1e-5) << int(e);
  }
  struct Case { Ease e; float t; float want; };
  // OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75; InOutCubic at 0.25 is 4 * 0.25 cubed = 0.0625.
  for (Case c : {Case{Ease::Linear, 0.3f, 0.3f}, Case{Ease::OutQuad, 0.5f, 0.75f}, Case{Ease::InOutCubic, 0.25f, 0.0625f},
                 Case{Ease::InOutExpo, 0.5f, 0.5f}}) {
    EXPECT_NEAR(Evaluate(c.e, c.t), c.want, 1e-4) << int(c.e);
  }
  EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0);   // pulls back first
  EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1);  // overshoots
}

}  // namespace
}  // namespace cw
