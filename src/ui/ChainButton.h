#pragma once
// One of the two chain buttons of the build toolbar (chain and fixed chain): switches chain
// drawing on for the selected block and off again. A chain done ends the mode
// (ChainController::eChainEnd).
#include <any>

#include "core/Singleton.h"

namespace cw {

class Button;

class ChainButton : public Singleton<ChainButton> {
 public:
  /// True on the fixed-chain button.
  bool isFixed = false;
  /// Shown while chain mode is on / off.
  Ref<SceneObject> chainModeOn;
  Ref<SceneObject> chainModeOff;

  /// Button sound; off when on, else on if the selection can take a chain. Confirms with a toast.
  void OnClick();
  /// A build object is selected and it is a block.
  bool CanSetChainMode() const;
  /// Shows the state, sets the game controller's chain mode and tells the chain controller
  /// whether this chain is fixed.
  void ChainMode(bool isOn);

  void Awake() override;
  void OnDestroy() override;
  /// Chain mode ended elsewhere (selection cleared, chain done, the other button): show off.
  void LateUpdate() override;

 private:
  /// The scene's chain button (the instance) shows chain mode off when a chain ends.
  void OnChainEnd(const std::any&);
  void ShowState(bool isOn);
  Ref<Button> button_;
  int listener_ = 0;
};

}  // namespace cw
