/*
 * Opens one sandbox panel by switching its object on and the other three off; the active flags are
 * the sole record of which panel is open. The public calls go through Show, and a simulation event
 * leads back to main from the environment or slot panel.
 */
#include "ui/SandboxMain.h"

#include "core/EventManager.h"
#include "game/GameController.h"
#include "ui/ToolsPanel.h"

namespace cw {

void SandboxMain::Start() {
  EventManager::Subscribe(GameController::eSimulationMode, {this, &SandboxMain::OnSimulationMode});
  subscribed_ = true;
}

void SandboxMain::OnDestroy() {
  if (subscribed_) EventManager::Unsubscribe(GameController::eSimulationMode, {this, &SandboxMain::OnSimulationMode});
  subscribed_ = false;
}

void SandboxMain::OnSimulationMode(const std::any&) {
  // The event's argument is not read, so a run's start and its end are treated alike.
  if ((enveronment && enveronment->activeSelf()) || (slots && slots->activeSelf())) ShowMain();
}

void SandboxMain::Show(const Ref<SceneObject>& panel) {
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
