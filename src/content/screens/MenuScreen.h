#pragma once
// What the menu screens share: a camera that clears the frame, a canvas that keeps the height
// (wider screens get more room at the sides), the backdrop and round icon buttons.
#include <string>

#include "ui/UIIcon.h"

namespace cw {

class Button;
class Canvas;
class Scene;
class Transform;

class MenuScreen {
 public:
  /// Camera and backdrop; returns the canvas to build on.
  static Canvas* Begin(Scene& s);
  /// The dimmer (over everything built so far) and the fade-in on arrival.
  static void End(Scene& s, Canvas* canvas);
  /// A light round button of `size` with `icon` in it.
  static Button* RoundButton(Transform* parent, const std::string& name, IconKind icon, float size);
};

}  // namespace cw
