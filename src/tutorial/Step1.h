#pragma once
// The first tutorial's script: watch the machine fail, stop it, put one block on the marker, run
// it again and win; then on to the second tutorial.
#include "tutorial/TutorialScript.h"

namespace cw {

class ObjectState;

class Step1 : public TutorialScript {
 public:
  static inline const std::string kNextScene = "ButtonsHelpScene";

  Ref<SceneObject> touchMaskSimulationButton;
  Ref<SceneObject> touchMaskPanels;
  Ref<SceneObject> touchMaskRect;
  Ref<SceneObject> touchMaskPutRect1;
  Ref<SceneObject> touchMaskPutRect2;
  Ref<RectTransform> posSimulationButton;
  /// The marker of the place the block goes to (a world object).
  Ref<SceneObject> helpRect;
  /// The hint shown until a block has been taken.
  Ref<SceneObject> rectMove;

  /// Builds `masks` in the script's order.
  void Awake() override;
  /// Registers the dismiss handler, starts the script, and marks the tutorial as started.
  void Start() override;

  void OnStopTraining();
  /// Both coordinates strictly less than 0.5 apart.
  static bool InPosition(Vector2 trackPos, Vector2 targetPos);

  Routine coTrainingThread();
  Routine coStartPhysics();
  Routine coStopPhysics();
  Routine coMoveRect();
  Routine coWaitForWin();
  Routine coShowMessage(std::string key);
};

}  // namespace cw
