#pragma once
// Tweens: a value moved from a start to an end over a duration with an ease.
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace cw {

class Transform;

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
  OutBounce,
};

/// The eased fraction for t in [0, 1]; Back eases overshoot.
float Evaluate(Ease ease, float t);

class Tween {
 public:
  Tween& SetEase(Ease e) { ease_ = e; return *this; }
  Tween& SetDelay(float d) { delay_ = d; return *this; }
  Tween& OnComplete(std::function<void()> f) { onComplete_ = std::move(f); return *this; }
  /// Runs on unscaled time (keeps moving while the game is paused).
  Tween& SetUnscaled(bool u = true) { unscaled_ = u; return *this; }
  void Kill() { killed_ = true; }
  bool done() const { return done_ || killed_; }
  float duration() const { return duration_; }

 private:
  friend class TweenManager;
  Ref<Object> target_;
  const Object* key_ = nullptr;  // the target as the manager indexes it
  float duration_ = 0;
  float elapsed_ = 0;
  float delay_ = 0;
  Ease ease_ = Ease::OutQuad;
  bool unscaled_ = false;
  bool done_ = false;
  bool killed_ = false;
  std::function<void(float)> apply_;  // takes the eased fraction
  std::function<void()> onComplete_;
};

/// Runs the tweens of one scene; a tween whose target is destroyed ends without its callback.
class TweenManager {
 public:
  /// Generic tween: `apply` receives the eased fraction in each frame.
  Tween& Start(Object* target, float duration, std::function<void(float)> apply);
  void Tick(float scaledDt, float unscaledDt);
  void KillAll(const Object* target);
  size_t count() const { return tweens_.size(); }
  void Clear() {
    tweens_.clear();
    byTarget_.clear();
  }
  /// Hands the tweens whose target `owned` picks over to `dst`.
  void MoveTo(TweenManager& dst, const std::function<bool(const Object*)>& owned);

  // Typed helpers over the generic form; the start value is read now.
  Tween& Float(Object* target, float from, float to, float duration, std::function<void(float)> set);
  Tween& Vec2(Object* target, Vector2 from, Vector2 to, float duration, std::function<void(Vector2)> set);
  Tween& Col(Object* target, Color from, Color to, float duration, std::function<void(Color)> set);
  Tween& Move(Transform* t, Vector3 to, float duration);
  Tween& MoveLocal(Transform* t, Vector3 to, float duration);
  Tween& Scale(Transform* t, Vector3 to, float duration);
  Tween& RotateZ(Transform* t, float toDegrees, float duration);

 private:
  std::vector<std::shared_ptr<Tween>> tweens_;
  // KillAll by target without a walk over every tween: a screen being built runs thousands.
  std::unordered_multimap<const Object*, Tween*> byTarget_;
};

}  // namespace cw
