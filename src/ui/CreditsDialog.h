#pragma once
// On the credits text: adds the year and the game's version under it.
#include <string>

#include "platform/engine/Component.h"

namespace cw {

class Canvas;
class Dialog;

class CreditsDialog : public Component {
 public:
  /// The application's version string.
  static inline const std::string kVersion = "1.0";

  /// Appends a line break and "2018 (v." + version + ")" to the text on this object, if any.
  void Awake() override;

  /// The credits dialog on `canvas`, hidden: the credits text and a close button.
  static Dialog* Create(Canvas* canvas);
};

}  // namespace cw
