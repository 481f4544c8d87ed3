/*
 * Leaves for the start scene through ScreenLoader, without a sound.
 */
#include "ui/LevelsSceneUI.h"

#include "ui/ScreenLoader.h"

namespace cw {

void LevelsSceneUI::OnExitButton() { ScreenLoader::Load("StartScene"); }

}  // namespace cw
