#pragma once
// The tools strip: a foldable part (the part buttons) inside the whole strip, which slides away
// in simulation mode. When the scene starts it asks the scene to fill the strip with the level's
// tools.
#include <functional>
#include <vector>

#include "core/Singleton.h"
#include "game/GameLevel.h"

namespace cw {

class PanelTween;

class ToolsPanel : public Singleton<ToolsPanel> {
 public:
  /// The foldable part of the strip.
  Ref<PanelTween> panelBuildStateTween;
  /// The whole strip.
  Ref<PanelTween> panelModeTween;
  /// The foldable part is open.
  bool showState = true;
  /// The scene's maker of the part buttons, called once when the scene starts with the kinds
  /// and the parts still allowed; without one the strip keeps what the scene put in it.
  std::function<void(const std::vector<GameLevel::Tool>&)> fillStrip;
  /// The screen's own strip (the sandbox's, the level editor's); when empty the level's tools.
  std::vector<GameLevel::Tool> sceneTools;

  /// Slides the foldable part in or out.
  void Show(bool isShow);
  /// Build mode slides the whole strip in (and opens it again when a run folded it); simulation
  /// folds the open part first, then slides the strip out.
  void Mode(bool isBuild);
  /// End of the foldable part's hide: the strip goes too while the game is in simulation.
  void OnPanelBuildStateHide();

  /// The level's tools, or every player part without a limit when the level names none.
  static std::vector<GameLevel::Tool> LevelTools();
  /// Each limited count less the parts of its kind already in the scene (a stored machine
  /// built before the strip), never below 0.
  static std::vector<GameLevel::Tool> PartsLeft(std::vector<GameLevel::Tool> tools);

  void Awake() override;
  void Start() override;

 private:
  bool reopen_ = false;  // folded for a run: opens again on the way back
};

}  // namespace cw
