#pragma once
// The tutorial's message panel: a text the player dismisses with a touch, a back control and a
// button that opens the help video of the message.
#include <any>
#include <functional>
#include <string>

#include "core/Singleton.h"

namespace cw {

class Button;
class SceneObject;
class UIText;

class TreaningMessage : public Singleton<TreaningMessage> {
 public:
  /// Called when the player dismisses the message; set by the scene's script.
  std::function<void()> pfnOnEnd;
  /// Called when the player presses the back control; set only by the second tutorial.
  std::function<void()> pfnOnBack;
  Ref<SceneObject> messagePanel;
  Ref<UIText> message;
  /// Optional: a scene without it never offers a video.
  Ref<SceneObject> buttonVideo;
  /// The help video of the shown message.
  std::string videoUrl;
  /// The video view (shown over everything while a video plays).
  Ref<SceneObject> videoPlayer;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  /// Shows `data` on the panel; the video button only with a non-empty id.
  static void ShowMessage(const std::string& data, const std::string& videoUrl);
  void OnTouch();
  void OnBack();
  void OnVideo();
  /// Closes the video view; the message stays as it was.
  void StopVideo();
  /// Back to the main menu.
  void StopTutorial();
  /// On to the second tutorial.
  void SkipPart1();

 private:
  /// Escape closes the video view while it is shown.
  void OnEscapeView(const std::any& closed);
};

}  // namespace cw
