/*
 * Keeps a history of the scene as solution strings and moves the scene along it. A step message or
 * a direct call reaches Step, which writes the scene to a string and saves it in the static ring;
 * the buttons fetch a neighbouring string and hand it to UpdateSolution. The ring outlives each
 * manager, while the change count belongs to one manager.
 */
#include "persistence/UndoneManager.h"

#include "persistence/SolutionStorage.h"
#include "core/Messages.h"
#include "platform/ui/Button.h"

namespace cw {

void UndoneManager::Awake() {
  EventManager::Subscribe(Messages::eStep, {this, &UndoneManager::OnStep});
  if (!undone) undone = std::make_unique<Undone<std::string>>(maxLength);
  // The listeners capture this reference and test it before each call, rather than using a bare
  // `this`.
  Ref<UndoneManager> self = this;
  if (Button* b = undoneButton.get())
    undoListener_ = b->onClick.AddListener([self] {
      if (self) self->OnUndone();
    });
  if (Button* b = redoneButton.get())
    redoListener_ = b->onClick.AddListener([self] {
      if (self) self->OnRedone();
    });
  // Needs the ring made above. Steps of an earlier manager stay, and this scene is added behind
  // them.
  Step();
  UpdateView();
}

void UndoneManager::OnDestroy() {
  EventManager::Unsubscribe(Messages::eStep, {this, &UndoneManager::OnStep});
  if (Button* b = undoneButton.get()) b->onClick.RemoveListener(undoListener_);
  if (Button* b = redoneButton.get()) b->onClick.RemoveListener(redoListener_);
}

// A save after undo cuts the redo branch: at step 3 of 5 the ring becomes 4 long with step 4
// current.
void UndoneManager::Step() {
  UndoneManager* m = instance();
  if (!m || !undone) return;
  undone->Save(SolutionStorage::Solution2String());
  ++m->changes_;
  m->UpdateView();
}

void UndoneManager::Reset() {
  UndoneManager* m = instance();
  if (!m || !undone) return;
  // Emptying first leaves the new step as 1 of 1, so neither button has anywhere to go.
  undone->Reset();
  Step();
  m->UpdateView();
}

void UndoneManager::OnUndone() {
  if (!undone || !undone->haveBack()) return;
  Messages::Toast("Undone");
  // Undo moves the position without saving; a save here would drop the steps that redo needs.
  UpdateSolution(undone->BackStep());
  ++changes_;
  UpdateView();
}

void UndoneManager::OnRedone() {
  if (!undone || !undone->haveForvard()) return;
  Messages::Toast("Redone");
  UpdateSolution(undone->ForvardStep());
  ++changes_;
  UpdateView();
}

void UndoneManager::UpdateSolution(const std::optional<std::string>& data) {
  if (data)
    SolutionStorage::ChangeSolution(*data);
  else
    SolutionStorage::ClearSolution();
}

void UndoneManager::UpdateView() {
  if (Button* b = undoneButton.get()) b->interactable = undone && undone->haveBack();
  if (Button* b = redoneButton.get()) b->interactable = undone && undone->haveForvard();
}

std::string UndoneManager::GetLastStep() const { return undone ? undone->CurStep() : std::string(); }

}  // namespace cw
