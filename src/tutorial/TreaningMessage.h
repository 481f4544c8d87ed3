#pragma once
// The tutorial's message panel: a text the player dismisses with a touch, a back control and a
// button that opens the help video of the message.
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "platform/engine/Math.h"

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

  /// What a shown message must leave in sight (screen rectangles: the figure, the goal, what the
  /// step lights or points at); set by the screen.
  std::function<std::vector<Rect>()> keepClear;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  /// While a message shows: moved (and made smaller if it must) off what it must leave clear.
  void LateUpdate() override;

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
  /// The panel at its home place and size, then, if that covers something, the nearest place
  /// (and the largest size) that covers nothing.
  void Place(bool fromHome);
  bool placed_ = false;
  /// What was to be left clear when no place was free: the search waits for it to change.
  std::vector<Rect> stuckOn_;
  Vector2 home_;
  bool homeKnown_ = false;
};

}  // namespace cw
