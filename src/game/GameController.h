#pragma once
// The play screen's controller: what the screen builds when it starts, the switch between build
// and simulation mode, the stars of a run and the end-of-level sequence.
#include <functional>
#include <string>

#include "build/PlayMode.h"
#include "core/PlayState.h"
#include "persistence/SolutionStorage.h"
#include "platform/engine/Routine.h"

namespace cw {

class InputSystem;
class PanelTween;
class UIImage;

class GameController : public PlayMode {
 public:
  /// The play screen's controller of the loaded scene, or null.
  static GameController* instance() { return dynamic_cast<GameController*>(PlayMode::instance()); }

  // The screen's play state (PlayState), under the names the rest of the game uses.
  /// Global number of the level being played (in a tutorial, its trainingLevel); handed to the
  /// next screen by a screen change.
  static inline ScreenField<&PlayState::level> curLevel;
  static inline ScreenField<&PlayState::inRecord> inRecord;
  /// Cleared at every scene start.
  static inline ScreenField<&PlayState::hasRecord> hasRecord;

  // Instance state: starts afresh with every scene (the mode itself is PlayMode's).
  /// Stars picked up in the current run; 0 again after the return to build mode.
  int stars = 0;
  /// Set when the end zone is reached; stays set until the scene is left.
  bool isWin = false;

  // Scene data: what kind of play screen this is.
  /// Above 0 in a tutorial scene: the level it plays.
  int trainingLevel = 0;
  bool isTutorialScene = false;
  bool isSanboxScene = false;
  bool isCustomPlayScene = false;
  bool isFromLevelBuilder = false;
  bool isLevelBuilder = false;

  /// The screen's controls above the controller, wired by the screen that puts them up; an
  /// unset hook shows nothing.
  struct Controls {
    /// A mode switch was accepted: the strip and the toolbars follow it (true: build).
    std::function<void(bool build)> showMode;
    /// The parts strip's sliding panel, clear of which the pieces are framed; may be null.
    std::function<PanelTween*()> strip;
    /// The end dialog's picture frame, and the dialog shown (`custom`: a custom level's).
    std::function<UIImage*(bool custom)> endPicture;
    std::function<void(bool custom)> showEnd;
  };
  Controls controls;

  /// The InputSystem on the same object, fetched when created; empty if there is none.
  Ref<InputSystem> inputSystem;

  void Awake() override;
  /// Scene start: builds what the screen plays.
  void Start() override;

  /// Toggles build and simulation mode. Refused (nothing changes, nothing is published) while
  /// leaving build mode with a placement error.
  void OnGameModeButton();
  /// What a stored machine may build on the current level: each tool's count (-1 no limit),
  /// none of a player's part the level's strip does not offer.
  static SolutionStorage::PartLimits PartLimits();
  /// A star was picked up.
  void OnStar();
  /// The green figure reached the end zone (called once).
  void OnEndLevel();

  /// The end-of-level sequence outside tutorials: freeze, picture, progress, win dialog.
  Routine coEndLevel();

 private:
  /// Custom play: the layout built again under the machine at the return to build mode.
  void RebuildCustomLevel();
  /// Custom play: with `frame`, the level's camera marker frames the view.
  void CustomPlayStart(bool frame);
  /// Editor and custom play: the view the maker left the editor with; without one, the pieces
  /// framed beside the parts strip, once the strip is laid out.
  void ShowMakersView();
  Routine coFramePieces();
  void EnterSimulationMode();
  void EnterBuildMode();
};

}  // namespace cw
