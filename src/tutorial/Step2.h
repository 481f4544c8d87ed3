#pragma once
// The second tutorial's script: one step per control, each with a highlight and a message (some
// with a help video), with a way back one step.
#include <array>
#include <functional>

#include "tutorial/TutorialScript.h"

namespace cw {

class BuildObject;
class ObjectState;

class Step2 : public TutorialScript {
 public:
  static inline const std::string kNextScene = "LevelsScene";
  static constexpr int kSteps = 20;
  /// The one step that cannot be gone back from, and which going back passes over.
  static constexpr int kNoBackStep = 12;

  /// Set when the last message was left through the back control.
  bool isBack = false;
  Ref<SceneObject> BackButton;
  Ref<SceneObject> aRect, aCircle, aBolt, aRiver, aMotor, aJet, aExit, aTrash, aChangeLayer, aChain, aFixedChain,
      aUndo, aRedo, aCurLayer, aGroup, aSimulation;
  Ref<SceneObject> touchMaskSquare;
  Ref<RectTransform> squarePosition;
  /// The help-video ids of the nine steps that offer one.
  std::array<std::string, 9> videoIds{"rect_circle", "bolt", "rivet", "motor", "cur_layer",
                                      "group", "change_layer", "chain", "fixed_chain"};

  using pfnStep = std::function<Routine()>;
  std::array<pfnStep, kSteps> tutorialSteps;
  /// The block the script built in its selection step.
  Ref<BuildObject> rectObject;
  /// The step counter of the runner (the next step to run).
  int curStep = 0;

  /// Builds `masks` and `tutorialSteps`.
  void Awake() override;
  /// Registers the dismiss and back handlers and starts the runner.
  void Start() override;

  Routine coTrainingThread();
  Routine coWaitForSelectRectangle();
  /// The built-in item of the selection step's block.
  static std::string SquareItem();

  Routine TStep1();
  Routine TStep2();
  Routine TStep3();
  Routine TStep4();
  Routine TStep5();
  Routine TStep6();
  Routine TStep6_1();
  Routine TStep7();
  Routine TStep8();
  Routine TStep9();
  Routine TStep10();
  Routine TStep11();
  Routine TStep12();
  Routine TStep13();
  Routine TStep14();
  Routine TStep15();
  Routine TStep16();
  Routine TStep17();
  Routine TStep18();

 private:
  Ref<ObjectState> rectState_;
  /// One highlighted control and its message.
  Routine coExplain(Ref<SceneObject> highlight, std::string key, std::string video);
  Routine coMessage(std::string key, std::string video = "");
  static void Show(const Ref<SceneObject>& o, bool on);
  /// The bolt, rivet and motor highlights on or off.
  void ShowConnectors(bool bolt, bool rivet, bool motor);
};

}  // namespace cw
