/*
 * Hands each section of GameState to StateWriter under its own key; registering again just
 * replaces it.
 */
#include "app/GameStateSections.h"

#include "app/StateWriter.h"
#include "content/GameState.h"

namespace cw {

void GameStateSections::Register() {
  for (auto& [key, section] : GameState::Sections()) StateWriter::AddProvider(key, section);
}

}  // namespace cw
