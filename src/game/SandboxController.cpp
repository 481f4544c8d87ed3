#include "game/SandboxController.h"

#include "platform/store/PreferenceStore.h"

namespace cw {

void SandboxController::Start() {
  const std::string solution = PreferenceStore::GetString(kLastSolutionKey);
  if (solution.empty()) return;
  // SolutionStorage.LoadSandboxSolution(solution) rebuilds it once solution strings exist
}

}  // namespace cw
