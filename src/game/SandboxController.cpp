#include "game/SandboxController.h"

#include "persistence/SolutionStorage.h"

namespace cw {

void SandboxController::Start() { SolutionStorage::LoadSandboxSolution(kLastSolutionKey); }

}  // namespace cw
