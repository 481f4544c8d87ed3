#pragma once
// The dialog of a solved custom level: the picture of the machine that solved it. Its buttons
// belong to the screen that shows it (back to the level editor, for one).
#include "core/Singleton.h"

namespace cw {

class Canvas;
class UIImage;

class SolvedLevelDialog : public Singleton<SolvedLevelDialog> {
 public:
  /// Receives the picture of the solved custom level.
  Ref<UIImage> screenshotImage;

  void Show(bool isShow);

  /// The dialog on `canvas`, hidden, titled "Solved!" with the picture in its content; the
  /// screen adds its buttons with Dialog::AddButton.
  static SolvedLevelDialog* Create(Canvas* canvas);
};

}  // namespace cw
