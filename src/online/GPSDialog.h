#pragma once
// The cloud dialog: sign in or out, load the cloud copy of the progress, save it there.
#include <string>

#include "core/Singleton.h"

namespace cw {

class Button;
class Canvas;
class Dialog;
class UIText;

class GPSDialog : public Singleton<GPSDialog> {
 public:
  Ref<SceneObject> singInButton;
  Ref<Button> loadButton, saveButton;
  Ref<SceneObject> waitPanel;
  bool signIn = false;
  bool canLoad = true, canSave = true;
  /// Who is signed in, and what the last load or save came to.
  Ref<UIText> statusText, messageText;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnAthenticated(const std::any& arg);
  void UpdateView();
  void OnSignInButton();
  void OnLoadButton();
  void OnSaveButton();
  void OnSaveToFileButton();
  void OnGPSDialog();
  void OnCloseDialog();
  void Show(bool isShow);

  /// The dialog on `canvas`, hidden: "GPSSignInButton", "GPSLoadButton", "GPSSaveButton",
  /// "GPSCloseButton", and the wait panel "GPSWaitPanel". Adds the client and the cloud routines
  /// to the screen when they are missing.
  static GPSDialog* Create(Canvas* canvas);

 private:
  Ref<Dialog> dialog_;
};

}  // namespace cw
