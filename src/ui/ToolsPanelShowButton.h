#pragma once
// The tab that folds the tools strip in and out; its arrow turns to show which way it goes.
#include "core/Singleton.h"

namespace cw {

class Button;
class Graphic;

class ToolsPanelShowButton : public Singleton<ToolsPanelShowButton> {
 public:
  Ref<Button> button;
  /// The arrow: the first graphic among the children, taken when created.
  Ref<Graphic> image;
  /// The foldable part is open (set by the scene).
  bool isOpen = true;

  /// Opens the strip; the arrow turns to 180 degrees over 0.3 s.
  void Open();
  /// Folds the strip; the arrow turns back to 0 over 0.3 s.
  void Close();
  /// Button sound, then Close when open, else Open.
  void OnClick();

  void Awake() override;
  /// The arrow starts where isOpen puts it.
  void Start() override;

 private:
  void TurnArrow(float degrees);
};

}  // namespace cw
