#include "game/SandboxController.h"

#include "persistence/SolutionStorage.h"
#include "persistence/UndoneManager.h"

namespace cw {

void SandboxController::Start() {
  SolutionStorage::LoadSandboxSolution(kLastSolutionKey);
  // The machine found is where undo stops, not the empty scene before it.
  UndoneManager::Reset();
}

}  // namespace cw
