#pragma once
// Undo and redo of whole machines: after every completed touch the scene's solution string is
// one step of a ring shared by all scenes; undo and redo rebuild the scene from a stored step.
#include <memory>
#include <optional>
#include <string>

#include "core/Singleton.h"
#include "persistence/Undone.h"

namespace cw {

class Button;

class UndoneManager : public Singleton<UndoneManager> {
 public:
  Ref<Button> undoneButton, redoneButton;
  /// The ring, made by the first manager of the run and kept for the rest of it.
  static inline std::unique_ptr<Undone<std::string>> undone;
  /// Capacity used when this manager makes the ring.
  int maxLength = 16;

  /// Makes the ring if needed, listens to the buttons, records the scene as a step.
  void Awake() override;
  void OnDestroy() override;

  /// Records the scene as a new step (renumbering its build objects); nothing without a manager.
  static void Step();
  /// Forgets every step; the scene as it is becomes the only one.
  static void Reset();
  /// The undo button: back one step, with the toast "Undone".
  void OnUndone();
  /// The redo button: forward one step, with the toast "Redone".
  void OnRedone();
  /// Turns the scene into `data` in this frame (only the objects whose records differ are
  /// destroyed and built again); without `data` every build object goes.
  void UpdateSolution(const std::optional<std::string>& data);
  /// Undo enabled exactly when a step lies behind, redo when one lies ahead.
  void UpdateView();
  std::string GetLastStep() const;
  /// Goes up by one with every step recorded and every undo or redo: the machine changed.
  long changes() const { return changes_; }

 private:
  /// Messages::eStep from the parts below.
  void OnStep() { Step(); }
  int undoListener_ = 0, redoListener_ = 0;
  long changes_ = 0;
};

}  // namespace cw
