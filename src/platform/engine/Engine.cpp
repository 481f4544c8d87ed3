/*
 * Advances the clock and takes the current scene, then the persistent one, through a frame in
 * fixed order. Hooks and pending loads are handled even when there is no scene. BusyReason then
 * reports from what the frame left behind whether another is needed.
 */
#include "platform/engine/Engine.h"

#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

namespace cw {

void Engine::ResetClock() {
  Time::Reset();
  accumulator_ = 0;
  drawRequests_ = 0;
}

void Engine::SetHook(Hook hook, std::function<void()> work) { hooks_[size_t(hook)] = std::move(work); }

void Engine::Run(Hook hook) {
  if (const auto& work = hooks_[size_t(hook)]) work();
}

void Engine::Frame(float dt) {
  Time::frameCount += 1;
  Time::unscaledDeltaTime = dt;
  Time::unscaledTime += dt;
  Time::wallTime += dt;
  Time::deltaTime = dt * Time::timeScale;
  Time::time += Time::deltaTime;
  Run(Hook::OverlapFrame);

  if (Scene* s = SceneManager::Current()) {
    s->RunPreUpdate();
    s->RunUpdate();
    s->RunRoutines();
    accumulator_ += Time::deltaTime;
    // A long frame catches up a few steps at most, so the game slows instead of spiralling.
    int steps = 0;
    const double step = Time::fixedDeltaTime;
    // The small tolerance keeps rounding from delaying a due step. With a step of 0.02, a frame of
    // 0.05 runs two and carries 0.01 over.
    while (accumulator_ + 1e-7 >= step && steps < 5) {
      s->RunFixedStep(Time::fixedDeltaTime);
      accumulator_ -= step;
      ++steps;
    }
    // Drops the backlog: at a step of 0.02, a 0.2 frame runs five steps and discards the remaining
    // 0.1.
    if (steps == 5 && accumulator_ > step) accumulator_ = 0;
    s->RunTweens(Time::deltaTime, Time::unscaledDeltaTime);
    s->RunLateUpdate();
    if (drawing_ || drawRequests_ > 0) s->RunDraw();
    s->RunPostRender();
    s->FlushDestroys();
  }
  // Kept objects have no physics or drawing of their own: logic, routines and tweens only.
  if (Scene* k = SceneManager::Persistent()) {
    k->RunUpdate();
    k->RunRoutines();
    k->RunTweens(Time::deltaTime, Time::unscaledDeltaTime);
    k->RunLateUpdate();
    k->FlushDestroys();
  }
  Run(Hook::Services);
  Run(Hook::ScreenRecorder);
  // Waits until both scenes have finished, so no phase above sees the scene change midway.
  SceneManager::ApplyPending();
  if (drawRequests_ > 0) --drawRequests_;
  // Keeps a request visible to BusyReason after its frame ends; unless renewed, it lapses when the
  // next frame ends.
  requestedLastFrame_ = frameRequested_;
  frameRequested_ = false;
}

const char* Engine::BusyReason() {
  if (requestedLastFrame_ || frameRequested_) return "asked";
  if (!SceneManager::pending().empty()) return "load";
  Scene* s = SceneManager::Current();
  if (!s) return "";
  if (s->routines().busyCount() > 0) return "routines";
  if (s->tweens().count() > 0) return "tweens";
  return s->BusySystem();
}

bool Engine::Busy() { return BusyReason()[0] != 0; }

}  // namespace cw
