#pragma once
// The colour set shared by all views of build objects and handles.
#include <array>
#include <vector>

#include "platform/engine/Math.h"

namespace cw {

class SceneObject;

class ColorSheme {
 public:
  /// Rotate handle and scale frame while hidden.
  Color disableControl;
  /// Rotate handle and scale frame while the object is selected.
  Color visibleControl;
  /// The handle in use while rotating or resizing.
  Color selectedControl;
  /// Index 0 front layer, 1 back layer: a group's sprite at rest; a body after an error flash.
  std::array<Color, 2> visibleMainIcon;
  /// Same indexing: a group's sprite while selected or manipulated.
  std::array<Color, 2> selectedMainIcon;
  /// Objects in placement error and connectors in error.
  Color errorMainIcon;
  /// One colour per motor number.
  std::vector<Color> motors;

  /// The game's colour set (the asset the game controller refers to).
  static ColorSheme& Game();
  /// The scene's set: the game controller's colorSheme when there is one, else the game's.
  static const ColorSheme& Current();
  /// 0 when the object is on the front build layer, 1 otherwise (also for null).
  static int ByLayer(const SceneObject* gameObject);
};

}  // namespace cw
