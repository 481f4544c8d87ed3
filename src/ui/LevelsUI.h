#pragma once
// One level button of the level selection: shows its level closed (a lock), open (the number)
// or solved (the number, a tick and the stars won), and starts an open or solved level.
#include "platform/engine/Component.h"

namespace cw {

class StarsLevel;
class UIImage;
class UIText;

class LevelsUI : public Component {
 public:
  /// Shown for a solved level.
  Ref<SceneObject> doneIco;
  /// The number; shown for open and solved levels.
  Ref<SceneObject> levelText;
  /// Shown for a closed level.
  Ref<SceneObject> lockIco;
  Ref<StarsLevel> stars;
  /// The game server's best time of the level (and the player's place); hidden until it answers.
  Ref<UIText> boardText;

  /// The level's short number (1-based).
  int levelNumber() const { return _levelNumber; }
  /// Also writes the number into the button's text.
  void SetLevelNumber(int n);

  /// Wires the click and draws the button from the level's access.
  void Start() override;
  /// Draws the button from the current pack's access and stars of the level.
  void UpdateView();
  /// The click: an open or solved level becomes the pack's current one and starts; a closed
  /// level (or no pack) does nothing.
  void OnLevel();

  /// Paints a button face in `c` the way the game's buttons are shaded.
  static void PaintFace(UIImage* face, Color c);

 private:
  int _levelNumber = 0;
};

}  // namespace cw
