#pragma once
// The motor panel's knob: held and pushed left or right, it turns every coupled motor backwards
// or forwards, with a cubic response; released, it springs back to the centre and stops them.
#include <string>

#include "core/Singleton.h"

namespace cw {

class RectTransform;
class UIImage;

class MotorRotate : public Singleton<MotorRotate> {
 public:
  static inline const std::string eMotorRotate = "eMotorRotate";

  /// Shown while the knob is held.
  Ref<UIImage> touchView;
  /// How far the knob travels each way, canvas units.
  float maxShift = 1.0f;
  /// The pointer's last x, screen pixels.
  float posX = 0;
  bool inTouch = false;
  /// The knob's rectangle (its own, unless set).
  Ref<RectTransform> rectTransform;
  /// The knob's rest x.
  float startPosX = 0;
  /// The last value sent; -2 lies outside the values, so the first one is always sent.
  float oldValue = -2.0f;
  /// A bar along the track from its centre to where the knob would stand for the speed the
  /// coupled motors have built up, so a player sees it grow.
  Ref<RectTransform> speedView;
  /// The coupled motors' speed now, in knob values (their mean; 0 with none coupled).
  float builtSpeed = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
  /// A held knob that goes with its screen stops the motor sound.
  void OnDisable() override;

  /// Pointer down on the knob.
  void OnDown();
  /// Pointer up: back to the centre, motors stop.
  void OnUp();
  /// Publishes "eMotorRotate" when the value changed.
  void SendValue(float value);
  /// input³, so half travel gives 0.125 and full travel 1.
  static float ExpDependens(float input);

 private:
  float PointerX() const;
  void ShowSpeed();
  /// Canvas units per screen pixel.
  float UnitsPerPixel() const;
};

}  // namespace cw
