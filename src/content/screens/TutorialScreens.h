#pragma once
// The two tutorial screens: the play screen with a training level, plus the tutorial's layer of
// highlights, touch masks, finger, message panel, exit controls and video view.
#include <string>

namespace cw {

class Scene;

class TutorialScreens {
 public:
  static inline const std::string kTrainingScene = "TrainingScene1";
  static inline const std::string kButtonsHelpScene = "ButtonsHelpScene";
  /// The levels the two screens play (assets/Levels/LevelN.json, outside the pack's numbers).
  static constexpr int kTrainingLevel = 201;
  static constexpr int kButtonsHelpLevel = 202;
  /// Where the first tutorial's block must go (world units), and the block's size.
  static constexpr float kMarkerX = 0.5f, kMarkerY = -6.9f;

  static void BuildTrainingScene(Scene& scene);
  static void BuildButtonsHelpScene(Scene& scene);
};

}  // namespace cw
