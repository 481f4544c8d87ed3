/*
 * Keeps the build toolbar in step with the selected part. A selection event reaches OnSeletObject,
 * which records the part in shownFor_ and switches the buttons; LateUpdate notices a part that
 * vanished without an event. Each frame it also checks whether a handle of that part lies under a
 * button and, if so, shifts the camera by the smallest move that frees it.
 */
#include "ui/BuildGroupButtons.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "build/BuildObject.h"
#include "build/HandleView.h"
#include "camera/CameraController.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "build/ObjectBuilder.h"
#include "core/EventManager.h"
#include "game/GameController.h"
#include "platform/ui/PanelTween.h"
#include "ui/ShortMessage.h"

namespace cw {

namespace {

void SetShown(const Ref<SceneObject>& o, bool shown) {
  if (SceneObject* so = o.get()) so->SetActive(shown);
}

// Both corners are projected and then sorted, so width and height come out positive whichever way
// the corners land.
cw::Rect OnScreen(const Camera* cam, const cw::Rect& w) {
  const Vector3 a = cam->WorldToScreenPoint({w.x, w.y, 0});
  const Vector3 b = cam->WorldToScreenPoint({w.x + w.width, w.y + w.height, 0});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Touching edges do not count. KeepHandlesClear relies on this: it moves a handle exactly flush
// with a button and must then find it clear.
bool Overlap(const cw::Rect& a, const cw::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

void BuildGroupButtons::Awake() { panelTween = GetComponent<PanelTween>(); }

void BuildGroupButtons::Start() {
  // OnEnable does nothing until this is set, so the first subscription is made here and later ones
  // on re-enabling.
  started_ = true;
  Subscribe(true);
  for (const Ref<SceneObject>* o :
       {&groupButton, &undoButton, &redoButton, &pauseButton, &layerButton, &recordButton, &saveButton, &loadButton})
    SetShown(*o, true);
  for (const Ref<SceneObject>* o : {&trashButton, &reverseButton, &chainButton, &fixedchainButton}) SetShown(*o, false);
}

void BuildGroupButtons::OnEnable() {
  // Re-enabled after the start: listen again.
  if (started_) Subscribe(true);
}

void BuildGroupButtons::OnDisable() { Subscribe(false); }

void BuildGroupButtons::Subscribe(bool on) {
  // Guards against listening twice, and against unsubscribing when not subscribed.
  if (on == subscribed_) return;
  subscribed_ = on;
  if (on)
    EventManager::Subscribe(ObjectBuilder::eOnSelectObjectChange, {this, &BuildGroupButtons::OnSeletObject});
  else
    EventManager::Unsubscribe(ObjectBuilder::eOnSelectObjectChange, {this, &BuildGroupButtons::OnSeletObject});
}

void BuildGroupButtons::Show(bool isShow) {
  if (PanelTween* p = panelTween.get()) p->Show(isShow);
  // Undo and redo stand outside the sliding bar but belong to building all the same. The pause
  // button stays: a run can be paused too.
  SetShown(undoButton, isShow);
  SetShown(redoButton, isShow);
  SetShown(pauseButton, true);
}

void BuildGroupButtons::OnSeletObject(const std::any& arg) {
  // An empty argument, a null pointer and a part no longer alive all end up as no selection.
  BuildObject* const* boxed = std::any_cast<BuildObject*>(&arg);
  BuildObject* sel = boxed && IsAlive(*boxed) ? *boxed : nullptr;
  shownFor_ = sel;
  if (!sel) {
    OnResetSelection();
    for (const Ref<SceneObject>* o : {&trashButton, &reverseButton, &chainButton, &fixedchainButton})
      SetShown(*o, false);
    for (const Ref<SceneObject>* o : {&recordButton, &saveButton, &loadButton}) SetShown(*o, true);
    return;
  }
  for (const Ref<SceneObject>* o : {&recordButton, &saveButton, &loadButton}) SetShown(*o, false);
  SetShown(trashButton, true);
  const BuildObjectType t = sel->type;
  // Only a rectangle gets both chain buttons; reverse also serves the other build-layer types and
  // complex parts.
  SetShown(reverseButton, IsOnBuildLayers(t) || t == BuildObjectType::complex);
  SetShown(chainButton, t == BuildObjectType::rectangle);
  SetShown(fixedchainButton, t == BuildObjectType::rectangle);
}

void BuildGroupButtons::OnResetSelection() {
  // Deselecting outside chain mode stays silent; the message appears only when a mode really ends.
  if (!GameController::isChainMode) return;
  if (ShortMessage* m = ShortMessage::instance()) m->Message("Chain Mode - Off");
  GameController::isChainMode = false;
}

// An active trash button with no part behind it means the toolbar still shows a lost selection.
// The call hides that button, so this happens once per loss.
void BuildGroupButtons::LateUpdate() {
  // The selection went without a selection change (deleted): the toolbar follows.
  if (shownFor_.get() == nullptr && trashButton && trashButton->activeSelf()) OnSeletObject({});
  KeepHandlesClear();
}

// Works in screen pixels: collects the handle and button rectangles, looks for a shift of the
// handles that clears them, then turns that shift into a camera move.
void BuildGroupButtons::KeepHandlesClear() {
  BuildObject* sel = shownFor_.get();
  // Not while a finger or the mouse holds something: the part follows it, the view stays.
  GameController* gc = GameController::instance();
  if (!sel || !gc || !gc->isBuildMode || Input::GetMouseButton(0) || Input::touchCount() > 0) return;
  Camera* cam = Camera::main();
  CameraController* cc = CameraController::instance();
  if (!cam || !cc || cam->orthographicSize <= 0 || cam->pixelHeight() <= 0) return;
  constexpr float kGap = 6;  // pixels between a handle and a button
  std::vector<cw::Rect> handles;
  for (HandleView* view : sel->gameObject()->GetComponentsInChildren<HandleView>())
    for (const Ref<SpriteRenderer>& icon : view->icons)
      if (SpriteRenderer* sr = icon.get(); sr && sr->gameObject()->activeInHierarchy()) {
        const cw::Rect r = OnScreen(cam, sr->worldBounds());
        // Grown by the gap on every side, so a handle 40 pixels wide counts as 52.
        handles.push_back({r.x - kGap, r.y - kGap, r.width + 2 * kGap, r.height + 2 * kGap});
      }
  if (handles.empty()) return;
  std::vector<cw::Rect> buttons;
  for (Button* b : gameObject()->GetComponentsInChildren<Button>())
    if (RectTransform* rt = b->GetComponent<RectTransform>()) buttons.push_back(rt->screenRect());
  // These stand outside the toolbar's own children, so they are added by hand, and only while
  // visible.
  for (const Ref<SceneObject>* o : {&undoButton, &redoButton, &pauseButton})
    if (SceneObject* so = o->get(); so && so->activeInHierarchy())
      if (RectTransform* rt = so->GetComponent<RectTransform>()) buttons.push_back(rt->screenRect());
  auto under = [&](Vector2 shift) {
    for (const cw::Rect& h : handles)
      for (const cw::Rect& b : buttons)
        if (Overlap({h.x + shift.x, h.y + shift.y, h.width, h.height}, b)) return true;
    return false;
  };
  if (!under({0, 0})) return;
  // The least move down, left or right that clears every button and keeps the handles on screen.
  const float width = float(cam->pixelWidth()), height = float(cam->pixelHeight());
  bool found = false;
  Vector2 best;
  for (const Vector2 dir : {Vector2{0, -1}, Vector2{-1, 0}, Vector2{1, 0}}) {
    float s = 0;
    // Each round raises s to the push that clears every button hit at the current shift; that may
    // run into another button, hence up to 16 rounds. A handle spanning y 100 to 140 over a button
    // whose lower edge is at 120 gives s = 20, and ends at 80 to 120. The push is measured from
    // the unshifted handle, so s is a total, not an increment.
    for (int round = 0; round < 16 && under(dir * s); ++round)
      for (const cw::Rect& h : handles)
        for (const cw::Rect& b : buttons) {
          const Vector2 at = dir * s;
          if (!Overlap({h.x + at.x, h.y + at.y, h.width, h.height}, b)) continue;
          if (dir.y < 0) s = std::max(s, h.y + h.height - b.y);
          else if (dir.x < 0) s = std::max(s, h.x + h.width - b.x);
          else s = std::max(s, b.x + b.width - h.x);
        }
    // Still blocked after the last round: this direction is dropped.
    if (under(dir * s)) continue;
    bool onScreen = true;
    for (const cw::Rect& h : handles) {
      const float x = h.x + dir.x * s, y = h.y + dir.y * s;
      onScreen = onScreen && x >= 0 && y >= 0 && x + h.width <= width && y + h.height <= height;
    }
    // The directions have length 1, so the magnitude of best is its s. On a tie the earlier
    // direction wins: down, then left, then right.
    if (onScreen && (!found || s < best.magnitude())) {
      best = dir * s;
      found = true;
    }
  }
  // With no usable direction the view stays put, and the next frame tries again.
  if (!found) return;
  // The world moves with the handles: the camera the other way.
  const float perUnit = float(cam->pixelHeight()) / (2 * cam->orthographicSize);
  // With 720 pixels and an orthographic size of 5, a unit is 72 pixels: a shift of 36 pixels down
  // raises the camera by 0.5 units.
  const Vector3 p = cc->transform()->position();
  cc->transform()->SetPosition({p.x - best.x / perUnit, p.y - best.y / perUnit, p.z});
}

}  // namespace cw
