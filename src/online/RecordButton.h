#pragma once
// The record button: red while recording, white when it can record, grey when it cannot.
#include "core/Singleton.h"

namespace cw {

class Button;
class UIImage;

class RecordButton : public Singleton<RecordButton> {
 public:
  Ref<UIImage> image;
  /// The button on this object, fetched when created.
  Ref<Button> button;
  bool interactable = false;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void UpdateView();
};

}  // namespace cw
