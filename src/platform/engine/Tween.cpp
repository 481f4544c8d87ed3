/*
 * Runs timed value changes. Start records a tween and indexes it by target; each Tick advances the
 * live ones, turns elapsed time into an eased fraction and passes it to the tween's function, then
 * removes the finished ones from both the list and the index. The typed helpers wrap Start with a
 * function that blends between two captured values. Killing only sets a flag, so a killed tween
 * stays counted until the next Tick.
 */
#include "platform/engine/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace cw {

float Evaluate(Ease ease, float t) {
  t = Mathf::Clamp01(t);
  constexpr float c1 = 1.70158f;
  constexpr float c2 = c1 * 1.525f;
  constexpr float c3 = c1 + 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    // The power alone gives about 0.001 at t = 0, so the end point is returned exactly; OutExpo
    // does the same at 1.
    case Ease::InExpo: return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo: return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      if (t == 0 || t == 1) return t;
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    // Dips below zero before rising: t = 0.5 gives about -0.088.
    case Ease::InBack: return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack: return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
    case Ease::InOutBack:
      return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                      : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
    case Ease::OutBounce: {
      constexpr float n1 = 7.5625f, d1 = 2.75f;
      // Each branch is one arc of the same parabola, with t shifted to the arc's lowest point. For
      // t = 0.5 the second applies: t becomes about -0.045 and the result is about 0.766.
      if (t < 1 / d1) return n1 * t * t;
      if (t < 2 / d1) { t -= 1.5f / d1; return n1 * t * t + 0.75f; }
      if (t < 2.5f / d1) { t -= 2.25f / d1; return n1 * t * t + 0.9375f; }
      t -= 2.625f / d1;
      return n1 * t * t + 0.984375f;
    }
  }
  return t;
}

Tween& TweenManager::Start(Object* target, float duration, std::function<void(float)> apply) {
  auto tw = std::make_shared<Tween>();
  tw->target_ = target;
  // The raw address still finds the index entry after target_ has lost its object.
  tw->key_ = target;
  byTarget_.emplace(target, tw.get());
  // A negative duration becomes 0, which Tick completes in one step once any delay has passed.
  tw->duration_ = std::max(0.0f, duration);
  tw->apply_ = std::move(apply);
  tweens_.push_back(tw);
  return *tweens_.back();
}

void TweenManager::Tick(float scaledDt, float unscaledDt) {
  // Callbacks may start new tweens; those begin in the next tick.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    // Holding a share keeps the tween alive while its callbacks add to the vector and may
    // reallocate it.
    std::shared_ptr<Tween> tw = tweens_[i];
    if (tw->done()) continue;
    if (!tw->target_) {
      tw->killed_ = true;
      continue;
    }
    float dt = tw->unscaled_ ? unscaledDt : scaledDt;
    if (tw->delay_ > 0) {
      tw->delay_ -= dt;
      if (tw->delay_ > 0) continue;
      // Time left over from the delay counts as motion: a delay of 0.1 and a step of 0.25 start
      // the tween 0.15 in.
      dt = -tw->delay_;
      tw->delay_ = 0;
    }
    tw->elapsed_ += dt;
    // The cap makes the last call land on exactly 1, however long the frame was.
    float f = tw->duration_ <= 0 ? 1.0f : std::min(1.0f, tw->elapsed_ / tw->duration_);
    if (tw->apply_) tw->apply_(Evaluate(tw->ease_, f));
    if (f >= 1.0f) {
      tw->done_ = true;
      // The function just applied may have killed this tween, and then completion is not reported.
      if (tw->onComplete_ && !tw->killed_) tw->onComplete_();
    }
  }
  // Removal waits until the loop is over, so the indexes used there stay valid.
  std::erase_if(tweens_, [this](const std::shared_ptr<Tween>& t) {
    if (!t->done()) return false;
    auto [a, b] = byTarget_.equal_range(t->key_);
    // Several tweens can share a target, so the entry is matched by tween pointer.
    for (auto it = a; it != b; ++it)
      if (it->second == t.get()) {
        byTarget_.erase(it);
        break;
      }
    return true;
  });
}

void TweenManager::MoveTo(TweenManager& dst, const std::function<bool(const Object*)>& owned) {
  // Finished tweens stay behind for this manager's next Tick. The predicate can receive null when
  // a target is already gone.
  auto moving = std::stable_partition(tweens_.begin(), tweens_.end(),
                                      [&](auto& t) { return t->done() || !owned(t->target_.get()); });
  // The index by target goes along with the tweens it points to.
  for (auto it = moving; it != tweens_.end(); ++it) {
    Tween* t = it->get();
    auto [a, b] = byTarget_.equal_range(t->key_);
    for (auto e = a; e != b; ++e)
      if (e->second == t) {
        byTarget_.erase(e);
        break;
      }
    dst.byTarget_.emplace(t->key_, t);
  }
  // Only the shared pointers change lists; the tweens keep their addresses, so index entries and
  // references from Start remain valid.
  dst.tweens_.insert(dst.tweens_.end(), moving, tweens_.end());
  tweens_.erase(moving, tweens_.end());
}

void TweenManager::KillAll(const Object* target) {
  // An entry whose target died and whose address came back names a tween already ending.
  auto [a, b] = byTarget_.equal_range(target);
  for (auto it = a; it != b; ++it) it->second->killed_ = true;
}

Tween& TweenManager::Float(Object* target, float from, float to, float duration, std::function<void(float)> set) {
  // Unclamped, so that Back eases can pass beyond the end value.
  return Start(target, duration, [=](float e) { set(Mathf::LerpUnclamped(from, to, e)); });
}

Tween& TweenManager::Vec2(Object* target, Vector2 from, Vector2 to, float duration, std::function<void(Vector2)> set) {
  return Start(target, duration, [=](float e) { set(from + (to - from) * e); });
}

Tween& TweenManager::Col(Object* target, Color from, Color to, float duration, std::function<void(Color)> set) {
  return Start(target, duration, [=](float e) { set(Color::Lerp(from, to, e)); });
}

Tween& TweenManager::Move(Transform* t, Vector3 to, float duration) {
  Vector3 from = t->position();
  // The captured transform is part of the target object, and Tick checks the target before
  // applying. Setting the world position each frame holds the path even if the parent moves.
  return Start(t->gameObject(), duration, [=](float e) { t->SetPosition(from + (to - from) * e); });
}

Tween& TweenManager::MoveLocal(Transform* t, Vector3 to, float duration) {
  Vector3 from = t->localPosition();
  return Start(t->gameObject(), duration, [=](float e) { t->SetLocalPosition(from + (to - from) * e); });
}

Tween& TweenManager::Scale(Transform* t, Vector3 to, float duration) {
  Vector3 from = t->localScale();
  return Start(t->gameObject(), duration, [=](float e) { t->SetLocalScale(from + (to - from) * e); });
}

Tween& TweenManager::RotateZ(Transform* t, float toDegrees, float duration) {
  float from = t->localRotation();
  // Angles are blended as plain numbers: from 350 to 10 turns back through 340 degrees, while 370
  // goes forward by 20.
  return Start(t->gameObject(), duration, [=](float e) { t->SetLocalRotation(Mathf::LerpUnclamped(from, toDegrees, e)); });
}

}  // namespace cw
