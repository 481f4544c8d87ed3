#pragma once
// Picks the language of its screen as the screen starts: every screen has one.
#include <string>

#include "platform/engine/Component.h"

namespace cw {

class Localization : public Component {
 public:
  /// The language given on the command line (--lang); empty: not given, or the player has
  /// picked one in the settings since.
  static inline std::string commandLine;
  /// The language picked in the settings, stored under this key; empty: none picked.
  static inline const std::string kLanguageKey = "language";

  /// Forces a language code when not empty (scene data).
  std::string language;

  void Awake() override;

  /// `language`, else the command line, else the settings, else the system's: "RU" for a
  /// Russian locale, "EN" for any other.
  std::string GetCurrentLanguage() const;
  /// "RU" when the first set of LC_ALL, LC_MESSAGES, LANG names Russian, else "EN".
  static std::string SystemLanguage();
  /// A code the texts have (their file lists the languages), from any case; empty for anything else.
  static std::string Normalize(const std::string& code);
  /// Puts a Localization on a new object of the scene (every screen has one).
  static void AddTo(Scene& scene);
};

}  // namespace cw
