#include "ui/LevelsBackButton.h"

#include "ui/ScreenLoader.h"
#include "ui/UISound.h"

namespace cw {

void LevelsBackButton::OnButtonClick() {
  UISound::Button();
  ScreenLoader::Load("StartScene");
}

}  // namespace cw
