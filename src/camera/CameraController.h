#pragma once
// The play screen's camera: pan by dragging empty space, pinch or wheel zoom, double-tap zoom,
// glides, and keeping the view inside the background panel.
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"

namespace cw {

class Camera;
class BoxCollider2D;

class CameraController : public Singleton<CameraController> {
 public:
  using TouchControl = void (CameraController::*)();

  /// The camera on the same object (taken when created).
  Ref<Camera> cam;
  /// The background panel's box collider (scene data); the view stays inside it.
  Ref<BoxCollider2D> backCollider;
  /// World bounds of backCollider, captured once it is known (only the size is used).
  Rect screenSize;
  /// Half-width and half-height of the view, recomputed at every clamp.
  Vector2 viewSize;
  float maxX = 0, maxY = 0, minY = 0;
  /// Smallest allowed orthographic size (closest zoom).
  /// The preference: 1 when the wheel turned away from the player zooms in (0: towards).
  static inline const std::string wheelUpZoomsIn = "wheelUpZoomsIn";
  float maxScale = 5;
  /// Largest allowed orthographic size (widest view).
  float minScale = 200;
  /// Lower bound of the pinch factor.
  float secitivity = 0.0256f;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;

  /// A press landed on empty space: deselect everything and start a pan.
  void OnTouch();
  /// A double tap on empty space: a wide view zooms in to 7, a close one (<= 10) out to 30.
  void OnDoubleClick();
  /// Glide to (x, y) over 0.85 s, unclamped.
  void MoveToPosition(float x, float y);
  /// Glide the orthographic size over 0.85 s.
  void TweenZoom(float size);
  void CameraTween(float x, float y, float size);
  /// Frame the player's machine, the green figure, the end zone and the stars (start of a run),
  /// clear of `runControls`.
  void SetPlayPosition();
  /// The screen rectangles (pixels, origin bottom left) the controls of a run take once their
  /// slides end; set by the screen. Empty: the whole frame is free.
  std::function<std::vector<Rect>()> runControls;
  /// The largest view of `want` (world) in the part of a `width` x `height` frame that the
  /// `controls` leave free: the view's centre and orthographic size.
  static void FitClear(const Rect& want, float width, float height, const std::vector<Rect>& controls,
                       Vector2* centre, float* size);
  /// The view size that shows on `cam`'s frame what `size` shows on a 16:9 one when the frame is
  /// held upright (a level's framing is made for landscape); `size` itself on a landscape frame.
  static float UprightSize(float size, const Camera* cam);
  /// A level's opening framing held upright: as `UprightSize`, but no wider than keeps the green
  /// figure at least kUprightFigureShare of the frame's height, and then moved (as little as it
  /// takes) towards the end zone with the figure kept inside. A landscape frame is left alone.
  static void UprightOpening(Vector3* at, float* size, const Camera* cam);
  static constexpr float kUprightFigureShare = 0.025f;

  bool enableShiftControl() const { return _enableShiftControl; }
  /// Switched on while a part is manipulated: a second finger then pans the view.
  void enableShiftControl(bool value);

  /// The position held inside the background panel; z passes through.
  Vector3 ClampCamera(Vector3 position);
  /// Despite the name: world x and y under a screen point, through the main camera.
  static Vector2 ToScreenPosition(Vector2 screen);

  /// The control routine run each frame, or null.
  TouchControl pfnTouchControll = nullptr;
  bool oneTouchMode = false;

 private:
  /// A pan with the right or middle button, until both are up.
  void SideButtonControll();
  void MouseControll();
  void TouchControll();
  void ChainControll();
  void ShiftControl();
  /// Pan so that the world point last under `screen` is under it again.
  void PanTo(Vector2 screen);
  void CaptureScreenSize();
  Routine coMoveToPosition(Vector3 target);
  /// BuildObject::eManipulate and BuildObjectHelper::eShowPlacementError.
  void OnManipulate(const std::any& on);
  void OnShowPlacementError(const std::any& at);
  Routine coTweenZoom(float size);

  Vector2 lastMousePosition;
  float oldDistance = 0;
  Vector2 oldMiddlePoint;
  bool _enableShiftControl = false;
  bool screenSizeKnown_ = false;
};

}  // namespace cw
