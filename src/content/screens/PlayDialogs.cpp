#include "content/screens/PlayDialogs.h"

#include "camera/ScreenshotController.h"
#include "online/RunSubmitter.h"
#include "platform/engine/Scene.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIFactory.h"
#include "ui/ControlsDialog.h"
#include "ui/FadeScene.h"
#include "ui/KeyboardShortcuts.h"
#include "ui/PauseButton.h"
#include "ui/PauseDialog.h"
#include "ui/RunControls.h"
#include "ui/ScreenLoader.h"
#include "ui/WinDialog.h"

namespace cw {

void PlayDialogs::Build(Scene& s) {
  // On the controls canvas, so the touch routing knows a press on it is not for the play field.
  if (SceneObject* gui = s.Find("GUICanvas"))
    PauseButton::Create(gui->transform());
  else
    Log::Warn("PlayDialogs: no GUICanvas; the screen has no pause button");

  // Above the controls, so the dimmer covers them while a dialog is up.
  Canvas* canvas = UIFactory::CreateCanvas(&s, "DialogCanvas", 10);
  canvas->matchWidthOrHeight = 1;
  if (!s.FindObjectOfType<FadeScene>(true)) FadeScene::Create(canvas);
  PauseDialog* pause = PauseDialog::Create(canvas);
  ControlsDialog::Create(canvas);
  WinDialog* win = WinDialog::Create(canvas);
  RunSubmitter::AddTo(win);
  RunControls::AddTo(s, pause, win);

  if (Camera* cam = s.FindObjectOfType<Camera>(true)) {
    if (!cam->GetComponent<ScreenshotController>()) cam->gameObject()->AddComponent<ScreenshotController>();
  } else {
    Log::Warn("PlayDialogs: no camera; the win dialog gets no picture");
  }
  s.CreateObject("ScreenLoader")->AddComponent<ScreenLoader>();
  s.CreateObject("KeyboardShortcuts")->AddComponent<KeyboardShortcuts>();
}

}  // namespace cw
