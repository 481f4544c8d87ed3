#pragma once
// The texts of the current language, read by key from the XML resource "LocalizationText".
#include <string>
#include <unordered_map>

namespace pugi {
class xml_node;
}

namespace cw {

class LocalizationText {
 public:
  /// The resource the table is read from (under assets/, ".xml" added).
  static inline std::string resourceName = "Text/LocalizationText";

  static const std::string& Language() { return _language; }
  static const std::string& GetLanguage() { return _language; }
  /// Stores a new code and rebuilds the table at once; the current code again does nothing.
  static void SetLanguage(const std::string& language);

  /// The table, rebuilt first when it is empty.
  static const std::unordered_map<std::string, std::string>& Content();
  static const std::unordered_map<std::string, std::string>& GetContent() { return Content(); }
  /// The text under `key`; empty when the key has no text in this language.
  static std::string GetText(const std::string& key);
  /// The text under `key`, or the key itself when it has none: for messages that code passes
  /// around as keys, so that a text added without a translation still says something.
  static std::string TextOrKey(const std::string& key);

  /// Parses the resource and fills the table with the entries of the current language.
  static void CreateContent();
  /// Adds the "TextKey" entries under `xNode`.
  static void AddContent(const pugi::xml_node& xNode);

  /// How many times the resource has been parsed (tests see that a lookup reads nothing).
  static int loads() { return loads_; }
  /// Back to the start of a run: "EN", an empty table.
  static void Reset();

 private:
  static inline std::unordered_map<std::string, std::string> _content;
  static inline std::string _language = "EN";
  static inline int loads_ = 0;
};

}  // namespace cw
