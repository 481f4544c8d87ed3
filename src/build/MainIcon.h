#pragma once
// Fades the body sprite of a build object by view state and tints it by build layer.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace cw {

class SpriteRenderer;
class BuildObject;
class ObjectOverlap;

class MainIcon : public Component {
 public:
  /// The body sprite; its scene object is the body.
  Ref<SpriteRenderer> icon;
  /// Tint the icon darker on the back layer.
  bool colorByLayer = true;
  /// Seconds of each alpha fade.
  float duration = 1;
  /// 0 while the root is on the front layer, 1 otherwise; -1 until the scene starts.
  int layer = -1;
  Ref<BuildObject> buildObject;
  Ref<ObjectOverlap> objectOverlap;
  /// The icon's colour in the template.
  Color baseColor;
  float transformTr = 0.5f;
  float seletedTr = 0.8f;
  float unseletedTr = 1.0f;
  float higlightTr = 0.5f;

  MainIcon();
  void Awake() override;
  void Start() override;

  /// 0 on the front layer, 1 otherwise.
  int CurLayer() const;
  /// Template colour, each channel 0.18 darker on the back layer; alpha from the template.
  void UpdateLayerColor();
  /// Re-tints, then fades the alpha to `transperency`; nothing while in placement error.
  void SetColor(float transperency);

  void MoveView();
  void RotateView();
  void ScaleView();
  void SelectedView();
  void UnselectedView();
  void HighlightView();
};

}  // namespace cw
