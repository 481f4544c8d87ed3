#pragma once
// On a text object: its design-time text is a key, replaced by the text of the language at the
// end of its first frame, and again whenever the player picks another language.
#include <string>

#include "platform/engine/Component.h"

namespace cw {

class UIText;

class Localize : public Component {
 public:
  /// Set once the text has been replaced; it is never replaced again.
  bool isUpdated = false;

  /// Schedules LateStart 0.1 s later, unless already replaced.
  void OnEnable() override;
  /// The end of the first frame in which it is enabled; later, a change of language.
  void LateUpdate() override;
  void LateStart();
  /// The UI text on this object becomes GetText of its current text.
  void UpdateText();

  /// Puts a Localize on the text's object (its text is the key); returns the text.
  static UIText* Add(UIText* text);
  /// Shows the text of `key` now, its "{0}" replaced by `arg`, and follows a change of language.
  static UIText* Set(UIText* text, const std::string& key, const std::string& arg = "");

  const std::string& key() const { return key_; }

 private:
  std::string key_, arg_, applied_;
  int revision_ = 0;
  void Apply(UIText* t);
};

}  // namespace cw
