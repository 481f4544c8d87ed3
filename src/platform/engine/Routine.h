#pragma once
// Timed routines as C++20 coroutines, started on a component and resumed by the scene once per frame.
#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Object.h"

namespace cw {

class Component;

/// Wait until the next frame's routine phase.
struct NextFrame {};
/// Wait one frame without keeping the window awake: for loops that poll what only the player,
/// or something that is busy itself, can change (a tutorial waiting for a tap).
struct Rest {};
/// Wait this many seconds of game time.
struct Seconds {
  float s;
};
/// Wait until the predicate holds (checked once per frame).
struct Until {
  std::function<bool()> pred;
};

struct RoutineState;

/// Refers to a started routine; `done()` once it has finished or was stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> s) : s_(std::move(s)) {}
  bool done() const;
  bool valid() const { return s_ != nullptr; }
  const std::shared_ptr<RoutineState>& state() const { return s_; }

 private:
  std::shared_ptr<RoutineState> s_;
};

/// The return type of a routine body: `Routine coMove() { co_await NextFrame{}; }`.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct Awaiter {
    RoutineState* state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineState* state = nullptr;
    Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    Awaiter await_transform(NextFrame);
    Awaiter await_transform(Rest);
    Awaiter await_transform(Seconds);
    Awaiter await_transform(Until);
    Awaiter await_transform(RoutineHandle);
    /// Starts the nested routine on the same component and waits for its end.
    Awaiter await_transform(Routine);
  };

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();
  Handle release() {
    Handle h = h_;
    h_ = {};
    return h;
  }

 private:
  Handle h_{};
};

enum class WaitKind { None, Frame, Rest, Seconds, Until, Routine };

struct RoutineState {
  Routine::Handle handle{};
  Ref<Component> owner;
  bool done = false;
  WaitKind wait = WaitKind::None;
  long resumeFrame = 0;
  double resumeTime = 0;
  std::function<bool()> pred;
  std::shared_ptr<RoutineState> awaited;
  ~RoutineState();
  void Finish();
};

/// Owns the running routines of one scene.
class RoutineScheduler {
 public:
  RoutineHandle Start(Component* owner, Routine r);
  void StopAll(const Component* owner);
  void Stop(const RoutineHandle& h);
  /// Resumes every routine whose wait is over; routines of dead or inactive owners end.
  void ResumeAll();
  size_t count() const { return routines_.size(); }
  /// Routines that will go on without input: all but those resting (and those waiting on them).
  size_t busyCount() const;
  /// Hands the routines of the owners `owned` picks over to `dst`, waits and all.
  void MoveTo(RoutineScheduler& dst, const std::function<bool(const Component*)>& owned);
  void Clear();
  ~RoutineScheduler() { Clear(); }

 private:
  static void Step(RoutineState& s);
  std::vector<std::shared_ptr<RoutineState>> routines_;
};

}  // namespace cw
