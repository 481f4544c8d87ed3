/*
 * Runs coroutines in step with the frame loop. Start resumes a body once; each co_await in it
 * passes through an await_transform overload, which records the wait in the routine's
 * RoutineState, and ResumeAll later reads that state to decide whether to go on. The coroutine
 * frame has one owner at a time: the Routine until Start releases it, then the RoutineState, which
 * destroys it in Finish or in its destructor.
 */
#include "platform/engine/Routine.h"

#include <algorithm>
#include <exception>

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"

namespace cw {

namespace {
// Slack for float seconds added to a double clock: Seconds{0.1f} asked at time 0 gives a
// resumeTime near 0.1000000015, which a clock reading 0.1 would miss.
constexpr double kTimeEps = 1e-6;
}

bool RoutineHandle::done() const { return !s_ || s_->done; }

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

// After this returns the coroutine reaches its final suspend, so Step sees it done and calls
// Finish.
void Routine::promise_type::unhandled_exception() {
  // A failing routine ends quietly; the reason goes to the log.
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    Log::Error("routine failed: %s", e.what());
  } catch (...) {
    Log::Error("routine failed");
  }
}

Routine::Awaiter Routine::promise_type::await_transform(NextFrame) {
  state->wait = WaitKind::Frame;
  state->resumeFrame = Time::frameCount + 1;
  return {state};
}

Routine::Awaiter Routine::promise_type::await_transform(Rest) {
  state->wait = WaitKind::Rest;
  state->resumeFrame = Time::frameCount + 1;
  return {state};
}

Routine::Awaiter Routine::promise_type::await_transform(Seconds s) {
  state->wait = WaitKind::Seconds;
  state->resumeTime = Time::time + s.s;
  state->resumeFrame = Time::frameCount + 1;  // never in the same phase it was asked in
  return {state};
}

Routine::Awaiter Routine::promise_type::await_transform(Until u) {
  state->wait = WaitKind::Until;
  state->pred = std::move(u.pred);
  state->resumeFrame = Time::frameCount + 1;
  return {state};
}

Routine::Awaiter Routine::promise_type::await_transform(RoutineHandle h) {
  state->wait = WaitKind::Routine;
  state->awaited = h.state();
  state->resumeFrame = Time::frameCount;
  return {state};
}

Routine::Awaiter Routine::promise_type::await_transform(Routine r) {
  // With the owner gone the nested body never starts: r destroys its frame, and the empty handle
  // makes the wait count as over at the next ResumeAll.
  Component* owner = state->owner.get();
  RoutineHandle h = owner ? owner->StartRoutine(std::move(r)) : RoutineHandle{};
  return await_transform(h);
}

RoutineState::~RoutineState() {
  if (handle) handle.destroy();
}

void RoutineState::Finish() {
  done = true;
  pred = nullptr;
  awaited.reset();
  if (handle) {
    handle.destroy();
    handle = {};
  }
}

void RoutineScheduler::Step(RoutineState& s) {
  // The old wait is cleared before resuming because the body writes its next one during resume().
  s.wait = WaitKind::None;
  s.pred = nullptr;
  s.awaited.reset();
  s.handle.resume();
  if (s.handle.done()) s.Finish();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine r) {
  auto st = std::make_shared<RoutineState>();
  st->handle = r.release();
  if (!st->handle) {
    st->done = true;
    return RoutineHandle{st};
  }
  st->owner = owner;
  // Must precede Step: the first co_await writes its wait through this pointer.
  st->handle.promise().state = st.get();
  routines_.push_back(st);
  // Like a plain call, the body runs at once up to its first wait.
  Step(*st);
  return RoutineHandle{st};
}

void RoutineScheduler::StopAll(const Component* owner) {
  for (auto& s : routines_)
    if (!s->done && s->owner.get() == owner) s->Finish();
}

void RoutineScheduler::Stop(const RoutineHandle& h) {
  if (h.state() && !h.state()->done) h.state()->Finish();
}

void RoutineScheduler::ResumeAll() {
  // Routines started during this phase wait for the next one.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n && i < routines_.size(); ++i) {
    // The copy keeps the state alive, and indexing stays valid, when the resumed body starts
    // routines and routines_ reallocates.
    std::shared_ptr<RoutineState> s = routines_[i];
    if (s->done) continue;
    Component* owner = s->owner.get();
    if (!owner || !owner->gameObject()->activeInHierarchy()) {
      s->Finish();
      continue;
    }
    bool ready = false;
    switch (s->wait) {
      case WaitKind::None:
        ready = true;
        break;
      case WaitKind::Frame:
      case WaitKind::Rest:
        ready = Time::frameCount >= s->resumeFrame;
        break;
      case WaitKind::Seconds:
        ready = Time::frameCount >= s->resumeFrame && Time::time + kTimeEps >= s->resumeTime;
        break;
      case WaitKind::Until:
        ready = Time::frameCount >= s->resumeFrame && (!s->pred || s->pred());
        break;
      case WaitKind::Routine:
        // A nested routine is appended behind its parent, so the parent usually sees it done one
        // pass later. An awaited routine that stands earlier in the list releases its waiter in
        // the same pass.
        ready = !s->awaited || s->awaited->done;
        break;
    }
    // The predicate may have stopped this very routine, hence the second look at done.
    if (ready && !s->done) Step(*s);
  }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& s) { return s->done; }),
                  routines_.end());
}

size_t RoutineScheduler::busyCount() const {
  size_t n = 0;
  for (const auto& s : routines_) {
    if (s->done || s->wait == WaitKind::Rest) continue;
    // One waiting on a routine goes on when that one is done; until then that one decides.
    if (s->wait == WaitKind::Routine && s->awaited && !s->awaited->done) continue;
    ++n;
  }
  return n;
}

void RoutineScheduler::MoveTo(RoutineScheduler& dst, const std::function<bool(const Component*)>& owned) {
  // Finished routines stay behind for ResumeAll to drop. Only the pointers move, so handles and
  // promises keep referring to the same states.
  auto moving = std::stable_partition(routines_.begin(), routines_.end(),
                                      [&](auto& s) { return s->done || !owned(s->owner.get()); });
  dst.routines_.insert(dst.routines_.end(), moving, routines_.end());
  routines_.erase(moving, routines_.end());
}

void RoutineScheduler::Clear() {
  // Emptied first, since destroying a frame runs the destructors of the body's locals, which may
  // reach this scheduler.
  auto all = std::move(routines_);
  routines_.clear();
  for (auto& s : all) s->Finish();
}

}  // namespace cw
