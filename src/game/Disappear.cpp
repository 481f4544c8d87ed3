#include "game/Disappear.h"

#include "game/SeededRandom.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/render/MeshRenderer.h"

namespace cw {

void Disappear::Start() { StartRoutine(coDelay(SeededRandom::Shared().Range(0.1f, 0.5f))); }

Routine Disappear::coDelay(float delay) {
  co_await Seconds{delay};
  StartFade();
}

void Disappear::StartFade() {
  if (fade) return;
  duration = SeededRandom::Shared().Range(1.0f, 1.5f);
  Scene* s = scene();
  s->tweens()
      .Scale(transform(), {0.1f, 0.1f, 0.1f}, duration)
      .SetEase(Ease::InOutCubic)
      .OnComplete([s, piece = Ref<SceneObject>(gameObject())] {
        if (piece) s->Destroy(piece.get());
      });
  rend = GetComponent<MeshRenderer>();
  if (MeshRenderer* r = rend.get()) curColor = r->color;
  startTime = float(Time::time);
  fade = true;
}

void Disappear::Update() {
  MeshRenderer* r = rend.get();
  if (!fade || !r) return;
  // Our glass keeps its see-through look in the colour's alpha, so the fade scales that alpha
  // rather than starting from opaque.
  const float left = Mathf::Clamp01((duration - (float(Time::time) - startTime)) / duration);
  r->color = curColor.WithAlpha(curColor.a * left);
}

}  // namespace cw
