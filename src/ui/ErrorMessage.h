#pragma once
// The modal error box ("Error! Wrong Position.", "Error! No connection."): opens a frame after
// the press that caused it and closes at the next press anywhere, which still goes on to
// whatever it was meant for.
#include <any>
#include <string>

#include "core/Singleton.h"
#include "platform/engine/Routine.h"

namespace cw {

class Canvas;
class UIText;

class ErrorMessage : public Singleton<ErrorMessage> {
 public:
  static inline const std::string kWrongPosition = "Error! Wrong Position.";
  static inline const std::string kNoConnection = "Error! No connection.";

  /// The error panel; active while the error shows.
  Ref<SceneObject> dialog;
  Ref<UIText> text;

  /// Starts coMessage.
  void Message(const std::string& message);
  /// Waits one frame (the causing press ends), then shows the panel with `message` and buzzes.
  Routine coMessage(std::string message);

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  /// The error box on `canvas`, hidden: a light dimmer and a centred panel with a warning sign.
  /// Build it after the dialogs so it draws over them.
  static ErrorMessage* Create(Canvas* canvas);

 private:
  /// Messages::eError from the code below the controls.
  void OnMessage(const std::any& text);
};

}  // namespace cw
