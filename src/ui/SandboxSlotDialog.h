#pragma once
// The dialog of one sandbox slot: the slot's stored picture, and the buttons that save the
// machine on screen into the slot or load the slot's machine. A save slides the picture taken
// when the slot was pressed over the old one; both a save and a load are one undo step away
// from the machine the player had.
#include "core/Singleton.h"
#include "platform/engine/Routine.h"

namespace cw {

class Canvas;
class Dialog;
class UIImage;
class UIText;

class SandboxSlotDialog : public Singleton<SandboxSlotDialog> {
 public:
  Ref<Dialog> dialog;
  /// The title.
  Ref<UIText> name;
  /// The slot's stored picture.
  Ref<UIImage> curSolutionImage;
  /// The picture of the machine on screen, taken when the slot was pressed.
  Ref<UIImage> nextSolutionImage;
  /// Anchored x of nextSolutionImage while hidden, and when shown.
  float hidePosition = 615;
  float showPosition = 0;
  int curSlotNumber = 0;

  void Start() override;
  void Show(bool isShow, int slotNumber);
  void Exit();
  void Save();
  void Load();
  /// The icons of the current slot show what it now holds.
  void UpdateSlotIcon();
  /// Running a save or a load (the dialog's buttons wait meanwhile).
  bool busy() const { return busy_; }

  /// The dialog on `canvas`, hidden, with its pictures and its three buttons.
  static SandboxSlotDialog* Create(Canvas* canvas);

 private:
  Routine coSave();
  Routine coLoad();
  void SlideNext(float x, float duration);
  bool busy_ = false;
};

}  // namespace cw
