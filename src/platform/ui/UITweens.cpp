/*
 * Starts tweens that move one UI value from its present state to a target, on the tween manager of
 * the component's scene. Each method looks up the manager, reads the start value at the call and
 * hands over a setter that writes the field directly. Without a live component in a scene, the
 * caller gets a killed placeholder, so chained calls still have a tween to work on.
 */
#include "platform/ui/UITweens.h"

#include "platform/engine/Scene.h"
#include "platform/log/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace cw {

namespace {

// One static tween is shared by these failed calls and reset each time. Callers should not keep
// the reference, as settings made on it are lost at the next failure.
Tween& Nothing(const char* what) {
  Log::Warn("UITweens: %s of nothing", what);
  static Tween none;
  none = Tween{};
  none.Kill();
  return none;
}

TweenManager* Tweens(const Component* c) { return c && c->alive() && c->scene() ? &c->scene()->tweens() : nullptr; }

}  // namespace

Tween& UITweens::AnchorPos(RectTransform* rt, Vector2 to, float duration) {
  TweenManager* m = Tweens(rt);
  if (!m) return Nothing("anchored position");
  // The setter holds a bare pointer, so it must not run once the component is gone.
  return m->Vec2(rt, rt->anchoredPosition, to, duration, [rt](Vector2 v) { rt->anchoredPosition = v; });
}

Tween& UITweens::AnchorPosX(RectTransform* rt, float x, float duration) {
  TweenManager* m = Tweens(rt);
  if (!m) return Nothing("anchored x");
  // Writes x alone, so a separate tween of y can run alongside it; a tween of the whole position
  // would overwrite both.
  return m->Float(rt, rt->anchoredPosition.x, x, duration, [rt](float v) { rt->anchoredPosition.x = v; });
}

Tween& UITweens::AnchorPosY(RectTransform* rt, float y, float duration) {
  TweenManager* m = Tweens(rt);
  if (!m) return Nothing("anchored y");
  return m->Float(rt, rt->anchoredPosition.y, y, duration, [rt](float v) { rt->anchoredPosition.y = v; });
}

Tween& UITweens::SizeDelta(RectTransform* rt, Vector2 to, float duration) {
  TweenManager* m = Tweens(rt);
  if (!m) return Nothing("size");
  return m->Vec2(rt, rt->sizeDelta, to, duration, [rt](Vector2 v) { rt->sizeDelta = v; });
}

Tween& UITweens::Alpha(CanvasGroup* group, float to, float duration) {
  TweenManager* m = Tweens(group);
  if (!m) return Nothing("group alpha");
  return m->Float(group, group->alpha, to, duration, [group](float a) { group->alpha = a; });
}

Tween& UITweens::Alpha(Graphic* graphic, float to, float duration) {
  TweenManager* m = Tweens(graphic);
  if (!m) return Nothing("alpha");
  return m->Float(graphic, graphic->color.a, to, duration, [graphic](float a) { graphic->color.a = a; });
}

// The type needs its cw:: prefix because this method's name hides it inside the class. The whole
// colour is written, alpha included, so it competes with a running Alpha tween on the same
// graphic.
Tween& UITweens::Color(Graphic* graphic, cw::Color to, float duration) {
  TweenManager* m = Tweens(graphic);
  if (!m) return Nothing("colour");
  return m->Col(graphic, graphic->color, to, duration, [graphic](cw::Color c) { graphic->color = c; });
}

}  // namespace cw
