#include "camera/CameraController.h"

#include <algorithm>

#include "build/BuildObject.h"
#include "build/BuildObjectHelper.h"
#include "build/ObjectRegion.h"
#include "core/ShiftControll.h"
#include "core/EventManager.h"
#include "core/InputSystem.h"
#include "build/LevelGoal.h"
#include "build/PlayMode.h"
#include "build/GreenFigure.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace cw {

namespace {
constexpr float kGlideTime = 0.85f;
constexpr float kGlideStep = 0.1f;

// The camera must not be null; callers check it first.
Vector2 WorldUnder(const Camera* cam, Vector2 screen) {
  const Vector3 w = cam->ScreenToWorldPoint(Vector3{screen.x, screen.y, 0});
  return {w.x, w.y};
}
}  // namespace

Vector2 CameraController::ToScreenPosition(Vector2 screen) { return InputSystem::ToScreenPosition(screen); }

void CameraController::Awake() {
  cam = GetComponent<Camera>();
  if (!cam) Log::Warn("CameraController on '%s': no Camera on the object", gameObject()->name().c_str());
  CaptureScreenSize();
  if (Camera* c = cam.get()) viewSize = {c->orthographicSize * c->aspect(), c->orthographicSize};
  EventManager::Subscribe(BuildObject::eManipulate, {this, &CameraController::OnManipulate});
  EventManager::Subscribe(BuildObjectHelper::eShowPlacementError, {this, &CameraController::OnShowPlacementError});
}

void CameraController::OnDestroy() {
  EventManager::Unsubscribe(BuildObject::eManipulate, {this, &CameraController::OnManipulate});
  EventManager::Unsubscribe(BuildObjectHelper::eShowPlacementError, {this, &CameraController::OnShowPlacementError});
}

void CameraController::OnManipulate(const std::any& on) {
  if (const bool* b = std::any_cast<bool>(&on)) enableShiftControl(*b);
}

void CameraController::OnShowPlacementError(const std::any& at) {
  if (const Vector2* p = std::any_cast<Vector2>(&at)) MoveToPosition(p->x, p->y);
}

// The panel is often assigned after the component is added; take its bounds once it is known.
void CameraController::Start() { CaptureScreenSize(); }

// The bounds are taken once, from the first call that finds a panel; later changes to its size are
// not followed.
void CameraController::CaptureScreenSize() {
  if (screenSizeKnown_) return;
  BoxCollider2D* panel = backCollider.get();
  if (!panel) return;
  const Bounds b = panel->bounds();
  screenSize = Rect{b.min().x, b.min().y, b.size.x, b.size.y};
  screenSizeKnown_ = true;
}

void CameraController::Update() {
  if (pfnTouchControll) (this->*pfnTouchControll)();

  if (Input::touchCount() > 1 && PlayMode::isChainMode && !pfnTouchControll && cam) {
    pfnTouchControll = &CameraController::ChainControll;
    lastMousePosition = WorldUnder(cam.get(), Input::GetTouch(1).position);
  }

  Camera* c = cam.get();
  // The right or middle button drags the view wherever it is pressed.
  if (c && !pfnTouchControll && Input::touchCount() == 0 && (Input::GetMouseButtonDown(1) || Input::GetMouseButtonDown(2))) {
    lastMousePosition = WorldUnder(c, Input::mousePosition());
    pfnTouchControll = &CameraController::SideButtonControll;
  }
  const float wheel = Input::mouseScrollDelta();
  // A wheel over a control is the control's alone (the strip scrolls, the world stays).
  if (c && wheel != 0 && !CanvasSystem::IsPointerOverUI(Input::mousePosition())) {
    // Towards the player zooms in, unless the player asked for the other way round.
    const bool upZoomsIn = PreferenceStore::GetInt(wheelUpZoomsIn, 0) == 1;
    const bool zoomIn = upZoomsIn ? wheel > 0 : wheel < 0;
    const float size = zoomIn ? c->orthographicSize - 1 : c->orthographicSize + 1;
    // About the pointer: the world point under it stays under it.
    const Vector2 m = Input::mousePosition();
    const Vector2 before = WorldUnder(c, m);
    c->orthographicSize = std::clamp(size, maxScale, minScale);
    const Vector2 shift = WorldUnder(c, m) - before;
    transform()->SetPosition(ClampCamera(transform()->position() - Vector3(shift)));
  }
}

void CameraController::SideButtonControll() {
  // As with the left button, the frame of the release still pans once.
  if (!Input::GetMouseButton(1) && !Input::GetMouseButton(2)) pfnTouchControll = nullptr;
  PanTo(Input::mousePosition());
}

void CameraController::OnTouch() {
  BuildObjectHelper::ResetAllState(nullptr);
  Camera* c = cam.get();
  if (!c) return;
  // The mouse is used just when there are no touches, so a finger that also reports as a button
  // gets the touch handler.
  if (Input::GetMouseButton(0) && Input::touchCount() == 0) {
    lastMousePosition = WorldUnder(c, Input::mousePosition());
    pfnTouchControll = &CameraController::MouseControll;
  } else if (Input::touchCount() > 0) {
    lastMousePosition = WorldUnder(c, Input::GetTouch(0).position);
    pfnTouchControll = &CameraController::TouchControll;
    oneTouchMode = true;
  }
}

void CameraController::PanTo(Vector2 screen) {
  Camera* c = cam.get();
  if (!c) return;
  const Vector2 delta = WorldUnder(c, screen) - lastMousePosition;
  transform()->SetPosition(ClampCamera(transform()->position() - Vector3(delta)));
  // Read again because the camera has moved. If the move was cut by the clamp, this is a new world
  // point, and the next step is measured from there.
  lastMousePosition = WorldUnder(c, screen);
}

void CameraController::MouseControll() {
  if (!Input::GetMouseButton(0)) pfnTouchControll = nullptr;  // this frame's step still runs
  PanTo(Input::mousePosition());
}

void CameraController::TouchControll() {
  Camera* c = cam.get();
  const int n = Input::touchCount();
  if (n == 0 || !c) {
    pfnTouchControll = nullptr;
    return;
  }
  if (n == 1) {
    const Vector2 t = Input::GetTouch(0).position;
    if (!oneTouchMode) {
      // A pinch just ended: continue from where the remaining finger is, without a jump.
      lastMousePosition = WorldUnder(c, t);
      oneTouchMode = true;
    }
    PanTo(t);
    return;
  }
  const Vector2 t0 = Input::GetTouch(0).position;
  const Vector2 t1 = Input::GetTouch(1).position;
  // The first frame with two fingers just records their distance and middle; with no earlier
  // values there is nothing to compare.
  if (oneTouchMode) {
    oldDistance = Vector2::Distance(t0, t1);
    oldMiddlePoint = (t0 + t1) * 0.5f;
    oneTouchMode = false;
    return;
  }
  const Vector2 m = (t0 + t1) * 0.5f;
  const Vector2 w = WorldUnder(c, m);
  const float d = Vector2::Distance(t0, t1);
  // Zoom speed grows with the view: at size 20 the factor is at least 0.02, so spreading the
  // fingers by 50 pixels lowers the size by at least 1, within the clamp.
  const float k = std::max(c->orthographicSize / 1000.0f, secitivity);
  const float step = (d - oldDistance) * k;
  oldDistance = d;
  c->orthographicSize = std::clamp(c->orthographicSize - step, maxScale, minScale);
  // Keep the point between the fingers under them, and let both fingers moving together pan.
  const Vector2 zoomShift = WorldUnder(c, m) - w;
  // oldMiddlePoint is in screen pixels, so both points are converted at the new size and the
  // difference is pure finger travel.
  const Vector2 midShift = WorldUnder(c, m) - WorldUnder(c, oldMiddlePoint);
  oldMiddlePoint = m;
  transform()->SetPosition(ClampCamera(transform()->position() - Vector3(midShift) - Vector3(zoomShift)));
}

void CameraController::ChainControll() {
  // A third finger ends the pan as well as a lifted one.
  if (Input::touchCount() != 2) {
    pfnTouchControll = nullptr;
    return;
  }
  PanTo(Input::GetTouch(1).position);
}

void CameraController::ShiftControl() {
  if (!_enableShiftControl) {
    pfnTouchControll = nullptr;
    return;
  }
  if (Input::touchCount() == 2)
    ShiftControll::OnUpdate(transform());
  else
    ShiftControll::EndStroke();
}

void CameraController::enableShiftControl(bool value) {
  ShiftControll::Reset();
  // Installed for false too: the handler sees the cleared flag at its next call and removes
  // itself. This also replaces any gesture in progress.
  pfnTouchControll = &CameraController::ShiftControl;
  _enableShiftControl = value;
}

Vector3 CameraController::ClampCamera(Vector3 p) {
  Camera* c = cam.get();
  BoxCollider2D* panel = backCollider.get();
  if (!c || !panel) return p;  // nothing to hold the view in
  CaptureScreenSize();
  // Refreshed on each call, since zooming changes how far the centre may go.
  viewSize = {c->orthographicSize * c->aspect(), c->orthographicSize};
  const Vector3 pos = panel->transform()->position();
  const Vector2 centre{pos.x + panel->offset().x, pos.y + panel->offset().y};
  const Vector2 S{screenSize.width, screenSize.height};
  // The centre has to stay half a view away from the panel's edge. A panel 100 wide centred on 0,
  // seen at size 10 and aspect 1.6, gives maxX = 50 - 16 = 34.
  maxY = centre.y + S.y / 2 - viewSize.y;
  maxX = centre.x + S.x / 2 - viewSize.x;
  // The view may reach 0.4 of its half-height below the panel's bottom edge.
  minY = centre.y - S.y / 2 + viewSize.y - viewSize.y / 2.5f;

  if (maxX < 0) {
    // A view wider than the panel: the symmetric limits meet at the axis; hold it there rather
    // than let the order of the two tests push it to one side.
    p.x = 0;
  } else {
    if (p.x > 0 && p.x > maxX) p.x = maxX;
    if (p.x < 0 && p.x < -maxX) p.x = -maxX;
  }
  if (p.y > 0 && p.y > maxY) p.y = maxY;
  if (p.y < minY) p.y = minY;  // the bottom limit wins over the top one
  return p;
}

Routine CameraController::coMoveToPosition(Vector3 target) {
  float t = 0;
  while (t < kGlideTime) {
    t += Time::deltaTime;
    const Vector3 p = transform()->position();
    // Covers a tenth of the remaining way per frame. At 60 frames a second about 51 steps leave
    // some 0.5 percent, which the final assignment closes.
    transform()->SetPosition(p + (target - p) * kGlideStep);
    co_await NextFrame{};
  }
  transform()->SetPosition(target);
}

Routine CameraController::coTweenZoom(float size) {
  float t = 0;
  while (t < kGlideTime) {
    t += Time::deltaTime;
    if (Camera* c = cam.get()) c->orthographicSize += (size - c->orthographicSize) * kGlideStep;
    co_await NextFrame{};
  }
  if (Camera* c = cam.get()) c->orthographicSize = size;
}

void CameraController::MoveToPosition(float x, float y) {
  StartRoutine(coMoveToPosition(Vector3{x, y, transform()->position().z}));
}

void CameraController::TweenZoom(float size) {
  if (!cam) return;
  StartRoutine(coTweenZoom(size));
}

// The move and the zoom run as two separate routines side by side.
void CameraController::CameraTween(float x, float y, float size) {
  MoveToPosition(x, y);
  TweenZoom(size);
}

void CameraController::OnDoubleClick() {
  Camera* c = cam.get();
  if (!c) return;
  const Vector3 p = transform()->position();
  // Toggles between a near and a far view about the present centre: size 12 goes to 7, and size 10
  // or less goes to 30.
  CameraTween(p.x, p.y, c->orthographicSize > 10 ? 7.0f : 30.0f);
}

// Enlarges the size on upright screens so that the visible width equals that of a 16:9 screen. At
// aspect 0.5625 a size of 9 becomes about 28.4, and both views are 16 wide from centre to edge.
// Without a camera the size is returned as it is.
float CameraController::UprightSize(float size, const Camera* cam) {
  const float aspect = cam ? cam->aspect() : 0;
  return aspect > 0 && aspect < 1 ? size * (16.0f / 9.0f) / aspect : size;
}

void CameraController::UprightOpening(Vector3* at, float* size, const Camera* cam) {
  const float aspect = cam ? cam->aspect() : 0;
  Scene* s = SceneManager::Current();
  if (!(aspect > 0 && aspect < 1) || !s) return;
  GreenFigure* figure = s->FindObjectOfType<GreenFigure>();
  const SpriteRenderer* sr = figure ? figure->gameObject()->GetComponentInChildren<SpriteRenderer>(true) : nullptr;
  if (!sr) return;
  const Rect f = sr->worldBounds();
  if (!(f.height > 0)) return;
  const float most = f.height / (2 * kUprightFigureShare);
  if (*size <= most) return;
  *size = most;
  const Vector2 fc{f.x + f.width / 2, f.y + f.height / 2};
  Vector2 c{at->x, at->y};
  if (LevelGoal* zone = s->FindObjectOfType<LevelGoal>()) {
    const Vector3 z = zone->transform()->position();
    c = {(fc.x + z.x) / 2, (fc.y + z.y) / 2};
  }
  // The figure well inside the frame, clear of the edges where the controls are.
  const float halfW = most * aspect;
  at->x = std::clamp(c.x, fc.x - 0.6f * halfW, fc.x + 0.6f * halfW);
  at->y = std::clamp(c.y, fc.y - 0.5f * most, fc.y + 0.5f * most);
}

void CameraController::FitClear(const Rect& want, float width, float height, const std::vector<Rect>& controls,
                                Vector2* centre, float* size) {
  constexpr float kGap = 8;  // pixels between what must be seen and a control
  std::vector<Rect> on;
  for (const Rect& c : controls)
    if (c.width > 0 && c.height > 0 && c.x < width && c.y < height && c.x + c.width > 0 && c.y + c.height > 0)
      on.push_back({c.x - kGap, c.y - kGap, c.width + 2 * kGap, c.height + 2 * kGap});
  // Each control is kept out by cutting the free area from one of its four sides; the best
  // choice of sides gives the largest picture of `want`.
  const float ww = std::max(want.width, 0.01f), wh = std::max(want.height, 0.01f);
  float bestK = 0;
  Rect best{0, 0, width, height};
  size_t choices = 1;
  for (size_t i = 0; i < on.size(); ++i) choices *= 4;
  for (size_t pick = 0; pick < choices; ++pick) {
    float x0 = 0, y0 = 0, x1 = width, y1 = height;
    size_t code = pick;
    for (const Rect& c : on) {
      switch (code % 4) {
        case 0: x0 = std::max(x0, c.x + c.width); break;
        case 1: x1 = std::min(x1, c.x); break;
        case 2: y0 = std::max(y0, c.y + c.height); break;
        default: y1 = std::min(y1, c.y); break;
      }
      code /= 4;
    }
    if (x1 <= x0 || y1 <= y0) continue;
    const float k = std::min((x1 - x0) / ww, (y1 - y0) / wh);
    if (k > bestK) {
      bestK = k;
      best = {x0, y0, x1 - x0, y1 - y0};
    }
  }
  if (!(bestK > 0)) bestK = std::min(width / ww, height / wh);
  *size = height / (2 * bestK);
  // The middle of `want` on the middle of the free area.
  const Vector2 wc{want.x + want.width / 2, want.y + want.height / 2};
  const Vector2 fc{best.x + best.width / 2, best.y + best.height / 2};
  *centre = {wc.x - (fc.x - width / 2) / bestK, wc.y - (fc.y - height / 2) / bestK};
}

void CameraController::SetPlayPosition() {
  Scene* s = scene();
  Camera* c = cam.get();
  if (!s || !c) return;
  bool any = false;
  Rect want;
  auto add = [&](const Rect& r) {
    if (!any) {
      want = r;
      any = true;
      return;
    }
    const float x0 = std::min(want.x, r.x), y0 = std::min(want.y, r.y);
    const float x1 = std::max(want.x + want.width, r.x + r.width), y1 = std::max(want.y + want.height, r.y + r.height);
    want = {x0, y0, x1 - x0, y1 - y0};
  };
  for (ObjectRegion* r : s->FindObjectsOfType<ObjectRegion>()) {
    const ObjectRegion::Corners k = r->GetCorners();
    add({k.x, k.z, k.w - k.x, k.y - k.z});
  }
  // What the run is for: the figure, where it must go and what it may pick up on the way.
  auto addSprite = [&](SceneObject* o) {
    if (const SpriteRenderer* sr = o->GetComponentInChildren<SpriteRenderer>(true)) add(sr->worldBounds());
  };
  for (GreenFigure* f : s->FindObjectsOfType<GreenFigure>()) addSprite(f->gameObject());
  for (LevelGoal* z : s->FindObjectsOfType<LevelGoal>()) addSprite(z->gameObject());
  for (LevelPickup* star : s->FindObjectsOfType<LevelPickup>()) addSprite(star->gameObject());
  if (!any) want = {-1, -1, 2, 2};
  constexpr float kPad = 0.6f;  // world units round it, so a rolling figure is not at the edge
  want = {want.x - kPad, want.y - kPad, want.width + 2 * kPad, want.height + 2 * kPad};

  const float width = float(c->pixelWidth()), height = float(c->pixelHeight());
  if (!(width > 0 && height > 0)) return;
  Vector2 at;
  float size = 0;
  FitClear(want, width, height, runControls ? runControls() : std::vector<Rect>{}, &at, &size);
  // Never closer than a comfortable view of a small machine, never wider than the zoom allows.
  size = std::clamp(size, 15.0f, minScale);
  CameraTween(at.x, at.y, size);
}

}  // namespace cw
