#include "mechanisms/MotorRotate.h"

#include <cmath>

#include "audio/SoundManager.h"
#include "core/EventManager.h"
#include "mechanisms/MotorLinks.h"
#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UITweens.h"

namespace cw {

void MotorRotate::Awake() {
  if (!rectTransform) rectTransform = GetComponent<RectTransform>();
}

void MotorRotate::Start() {
  if (RectTransform* rt = rectTransform.get()) startPosX = rt->anchoredPosition.x;
}

float MotorRotate::ExpDependens(float input) { return input * input * input; }

float MotorRotate::PointerX() const {
  // The pointer the controls follow: the press reaches the knob before the game samples input.
  if (CanvasSystem* canvases = CanvasSystem::Current())
    if (canvases->eventSystem().pointerDown()) return canvases->eventSystem().pointer().position.x;
  return Input::mousePosition().x;
}

float MotorRotate::UnitsPerPixel() const {
  const RectTransform* rt = rectTransform.get();
  const Canvas* canvas = rt ? rt->rootCanvas() : nullptr;
  const float scale = canvas ? canvas->scaleFactor() : 1.0f;
  return scale > 0 ? 1.0f / scale : 1.0f;
}

void MotorRotate::OnDown() {
  if (UIImage* view = touchView.get()) UITweens::Alpha(view, 1, 1);
  // A knob still springing back is taken where it is.
  if (RectTransform* rt = rectTransform.get()) scene()->tweens().KillAll(rt);
  posX = PointerX();
  inTouch = true;
}

void MotorRotate::ShowSpeed() {
  float sum = 0;
  int n = 0;
  for (const MotorLinks* m : scene()->FindObjectsOfType<MotorLinks>())
    if (m->isActive) {
      sum += m->DrivenSpeed();
      ++n;
    }
  builtSpeed = n ? Mathf::Clamp(sum / float(n), -1.0f, 1.0f) : 0.0f;
  RectTransform* bar = speedView.get();
  if (!bar) return;
  // Where the knob stands for this speed: the cube root undoes the knob's cubic response.
  const float reach = std::cbrt(builtSpeed) * maxShift;
  bar->sizeDelta.x = std::fabs(reach);
  bar->anchoredPosition.x = reach * 0.5f;
}

void MotorRotate::Update() {
  ShowSpeed();
  if (!inTouch) return;
  RectTransform* rt = rectTransform.get();
  if (!rt || maxShift <= 0) return;
  const float px = PointerX();
  // The knob stays under the finger whatever the screen's size.
  const float dx = (px - posX) * UnitsPerPixel();
  posX = px;
  const float x = Mathf::Clamp(rt->anchoredPosition.x + dx, startPosX - maxShift, startPosX + maxShift);
  SendValue(ExpDependens((x - startPosX) / maxShift));
  rt->anchoredPosition.x = x;
}

void MotorRotate::OnUp() {
  if (UIImage* view = touchView.get()) UITweens::Alpha(view, 0, 1);
  inTouch = false;
  if (RectTransform* rt = rectTransform.get()) UITweens::AnchorPosX(rt, startPosX, 0.3f);
  SendValue(0);
}

void MotorRotate::OnDisable() {
  // The screen goes while the knob is held: the kept sound manager would hum on without it.
  if (oldValue != 0 && oldValue != -2) SoundManager::MotorRun(0);
}

void MotorRotate::SendValue(float value) {
  if (value != oldValue) {
    EventManager::SetEvent(eMotorRotate, value);
    SoundManager::MotorRun(std::fabs(value));
  }
  oldValue = value;
}

}  // namespace cw
