#pragma once
// The toast: a short message that pops up, stays a few seconds and goes by itself. A new toast
// cuts off the one running.
#include <any>
#include <string>

#include "core/Singleton.h"
#include "platform/engine/Routine.h"

namespace cw {

class Canvas;
class UIImage;
class UIText;

class ShortMessage : public Singleton<ShortMessage> {
 public:
  /// The toast's panel (an image); shown only while a toast runs.
  Ref<SceneObject> window;
  Ref<UIText> message;
  /// Seconds the toast stays.
  float timeShow = 3;
  /// Seconds it takes to appear (half of it to disappear).
  float startTime = 0.5f;
  /// Alpha of the panel and of the text while shown.
  float activeAlpha = 0.4f;
  /// A toast is running.
  bool inUse = false;

  void Awake() override;
  void OnDestroy() override;
  void Message(const std::string& text);
  /// The toast itself: about 3.85 s from start to end.
  Routine coMessage(std::string text);

  /// The toast on `canvas`, near the top centre and hidden; presses pass through it.
  static ShortMessage* Create(Canvas* canvas);

 private:
  /// Messages::eToast from the code below the controls.
  void OnMessage(const std::any& text);
  UIImage* panel() const;
  void StopTweens() const;
  RoutineHandle running_;
};

}  // namespace cw
