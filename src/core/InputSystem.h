#pragma once
// Turns mouse button 0 or the touches into one stream of pointer events for one tracked pointer,
// in world coordinates, published on the bus as "OnInput" with an InputEventData.
#include <string>

#include "core/InputEventType.h"
#include "core/Singleton.h"
#include "platform/engine/Math.h"

namespace cw {

class InputSystem : public Singleton<InputSystem> {
 public:
  static inline const std::string eOnInput = "OnInput";

  /// While set nothing is sampled or published; tracking resumes from where it stood.
  bool lockInput = false;
  /// A mouse press is being tracked.
  bool isTouch = false;

  /// World position of the tracked pointer's last screen position (through the main camera now).
  Vector2 curPosition() const;
  Vector2 InputPosition() const { return curPosition(); }
  /// Screen position in pixels of the tracked pointer at its last event.
  Vector2 touchPosition() const { return _touchPosition; }
  void touchPosition(Vector2 screen) { _touchPosition = screen; }
  /// Takes the pointer's screen position now (a drag starting outside the stream).
  void UpdateCurPosition();

  /// Read once: true after a release until read.
  bool isUp();
  /// Read once: true after a press until read.
  bool isDown();

  /// Despite the name: screen pixels to world x and y through the main camera (unchanged if none).
  static Vector2 ToScreenPosition(Vector2 screen);

  void Update() override;

  // Tracking state, read by tests and diagnostics.
  bool touchMode() const { return _touchMode; }
  int touchID() const { return _touchID; }

 private:
  void Press(Vector2 screen);
  void Release();
  void Publish(InputEventType type, Vector2 screen);

  bool _isUp = false;
  bool _isDown = false;
  bool _touchMode = false;
  int _touchID = -1;
  Vector2 _touchPosition;
};

}  // namespace cw
