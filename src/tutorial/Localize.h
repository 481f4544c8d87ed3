#pragma once
// On a text object: its design-time text is a key, replaced once by the text of the language.
#include "platform/engine/Component.h"

namespace cw {

class UIText;

class Localize : public Component {
 public:
  /// Set once the text has been replaced; it is never replaced again.
  bool isUpdated = false;

  /// Schedules LateStart 0.1 s later, unless already replaced.
  void OnEnable() override;
  /// The end of the first frame in which it is enabled.
  void LateUpdate() override;
  void LateStart();
  /// The UI text on this object becomes GetText of its current text.
  void UpdateText();

  /// Puts a Localize on the text's object (its text is the key); returns the text.
  static UIText* Add(UIText* text);
};

}  // namespace cw
