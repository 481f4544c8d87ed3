/*
 * Keeps at most one of the sandbox's panels showing and ties that choice to the change between
 * building and running. The public show methods go through Show, which also turns the way back on
 * for every panel but the main one. When a run starts, the open panel is hidden and kept in
 * beforeRun_, and build mode shows it again.
 */
#include "ui/SandboxMain.h"

#include "core/EventManager.h"
#include "game/GameController.h"
#include "ui/ToolsPanel.h"

namespace cw {

void SandboxMain::Start() {
  EventManager::Subscribe(GameController::eSimulationMode, {this, &SandboxMain::OnSimulationMode});
  EventManager::Subscribe(GameController::eBuildMode, {this, &SandboxMain::OnBuildMode});
  subscribed_ = true;
}

void SandboxMain::OnDestroy() {
  if (subscribed_) {
    EventManager::Unsubscribe(GameController::eSimulationMode, {this, &SandboxMain::OnSimulationMode});
    EventManager::Unsubscribe(GameController::eBuildMode, {this, &SandboxMain::OnBuildMode});
  }
  subscribed_ = false;
}

void SandboxMain::OnSimulationMode(const std::any&) {
  // The run has the screen: a landscape or slot panel steps aside, and no menu takes its place.
  for (const Ref<SceneObject>* p : {&enveronment, &slots, &main}) {
    SceneObject* o = p->get();
    if (!o || !o->activeSelf()) continue;
    beforeRun_ = *p;
    o->SetActive(false);
  }
}

void SandboxMain::OnBuildMode(const std::any&) {
  // Empty when none of the three panels was open as the run began; the panels then stay as they
  // are.
  if (beforeRun_) Show(beforeRun_);
  beforeRun_ = Ref<SceneObject>();
}

void SandboxMain::Show(const Ref<SceneObject>& panel) {
  // An unset `panel` matches no live object, so all four are hidden.
  for (const Ref<SceneObject>* p : {&build, &enveronment, &slots, &main})
    if (SceneObject* o = p->get()) o->SetActive(p->get() == panel.get());
  if (SceneObject* back = toMain.get()) back->SetActive(panel.get() != main.get());
}

void SandboxMain::ShowBuild() {
  Show(build);
  // The strip follows the mode it finds on its return.
  if (ToolsPanel* tools = ToolsPanel::instance())
    if (const GameController* gc = GameController::instance()) tools->Mode(gc->isBuildMode);
}
void SandboxMain::ShowEnveronment() { Show(enveronment); }
void SandboxMain::ShowSlots() { Show(slots); }
void SandboxMain::ShowMain() { Show(main); }

}  // namespace cw
