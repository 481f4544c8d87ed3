/*
 * Draws a pulsing rounded frame round a UI control, the wide faint glow first and the sharper
 * stroke over it. The control's screen rectangle is read at each draw, so the frame follows it.
 */
#include "tutorial/ControlHighlight.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/render/Graphics.h"
#include "platform/ui/RectTransform.h"

namespace cw {

void ControlHighlight::Draw(const GraphicDraw& d) {
  // Tried again at each draw until the named object turns up.
  if (!target && !targetName.empty())
    if (SceneObject* o = scene()->Find(targetName)) target = o->GetComponent<RectTransform>();
  const RectTransform* t = target.get();
  if (!t || !t->gameObject()->activeInHierarchy()) return;
  const Rect r = t->screenRect();
  const float pixels = d.scale.x > 0 ? d.scale.x : 1;
  const float pulse = 0.5f + 0.5f * std::sin(float(Time::unscaledTime) * 5);
  // With padding 8 and a scale of 2, the gap swings between 16 and 24 pixels.
  const float pad = (padding + 4 * pulse) * pixels;
  const Vector2 size{r.width + 2 * pad, r.height + 2 * pad};
  const float radius = std::min(size.x, size.y) * 0.3f;
  const Color c = DrawColor(1);
  Graphics::StrokeRoundedRect(r.center(), {size.x + 8 * pixels, size.y + 8 * pixels}, radius + 4 * pixels,
                              8 * pixels, 0, c.WithAlpha(c.a * 0.25f));
  Graphics::StrokeRoundedRect(r.center(), size, radius, (4 + 2 * pulse) * pixels, 0, c);
}

}  // namespace cw
