/*
 * Decides which language code the text table uses and hands it over on Awake, through
 * LocalizationText::SetLanguage. Candidates are tried in a fixed order, and the first usable one
 * ends the search. The system locale comes last and yields a code in every case.
 */
#include "text/Localization.h"

#include <cctype>
#include <cstdlib>

#include "platform/engine/Scene.h"
#include "platform/store/PreferenceStore.h"
#include "text/LocalizationText.h"

namespace cw {

void Localization::Awake() { LocalizationText::SetLanguage(GetCurrentLanguage()); }

std::string Localization::GetCurrentLanguage() const {
  if (!language.empty()) return language;
  if (!commandLine.empty()) return commandLine;
  if (PreferenceStore::isOpen()) {
    // A stored code that the texts lack comes back empty and falls through to the system's.
    const std::string stored = Normalize(PreferenceStore::GetString(kLanguageKey));
    if (!stored.empty()) return stored;
  }
  return SystemLanguage();
}

std::string Localization::SystemLanguage() {
  // POSIX order: the first of these that is set and not empty decides.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(name);
    if (!v || !*v) continue;
    const std::string s = v;
    // The third character tells the code from longer words: "ru" and "ru_RU.UTF-8" give RU, "run"
    // gives EN. The size test comes first, so a locale of "C" is never read past its end.
    return s.size() >= 2 && std::tolower(static_cast<unsigned char>(s[0])) == 'r' &&
                   std::tolower(static_cast<unsigned char>(s[1])) == 'u' && (s.size() == 2 || !std::isalpha(static_cast<unsigned char>(s[2])))
               ? "RU"
               : "EN";
  }
  return "EN";
}

std::string Localization::Normalize(const std::string& code) {
  std::string up;
  for (char c : code) up += char(std::toupper(static_cast<unsigned char>(c)));
  for (const std::string& c : LocalizationText::Languages())
    if (c == up) return up;
  return std::string();
}

void Localization::AddTo(Scene& scene) { scene.CreateObject("Localization")->AddComponent<Localization>(); }

}  // namespace cw
