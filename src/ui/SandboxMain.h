#pragma once
// The sandbox's menu: four panels, of which one shows at a time: the main menu, the build strip
// (the player's parts), the environment strip (level pieces for a landscape) and the save slots.
#include <any>

#include "core/Singleton.h"

namespace cw {

class SandboxMain : public Singleton<SandboxMain> {
 public:
  Ref<SceneObject> build;
  Ref<SceneObject> enveronment;
  Ref<SceneObject> slots;
  Ref<SceneObject> main;
  /// The way back to the main panel, shown while another panel is.
  Ref<SceneObject> toMain;

  void ShowBuild();
  void ShowEnveronment();
  void ShowSlots();
  void ShowMain();

  void Start() override;
  void OnDestroy() override;
  /// A run leaves no panel open but the build strip, which slides away itself; the panel it
  /// put away comes back with build mode.
  void OnSimulationMode(const std::any& arg);
  void OnBuildMode(const std::any& arg);

 private:
  void Show(const Ref<SceneObject>& panel);
  bool subscribed_ = false;
  Ref<SceneObject> beforeRun_;
};

}  // namespace cw
