#pragma once
// The texts of the current language, read by key from the XML resource "LocalizationText".
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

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
  /// The text under `key`. A key without a text in this language gives its English text, and one
  /// without any text the key itself (keys are English words), so no label is ever blank; each
  /// such key is logged once.
  static std::string GetText(const std::string& key);
  /// The same lookup, for messages that code passes around as keys.
  static std::string TextOrKey(const std::string& key) { return GetText(key); }
  /// Whether `key` has a text in the current language.
  static bool Has(const std::string& key);
  /// Whether `text` is one of the current language's texts (already translated).
  static bool IsText(const std::string& text);
  /// The text of `key` with "{0}" replaced by `arg` (a number, a name).
  static std::string Format(const std::string& key, const std::string& arg);

  /// The language codes the resource has texts in, in the order they first appear: adding a
  /// language is adding its element to the entries.
  static std::vector<std::string> Languages();
  /// Whether a text has a word in it (two letters or more), unlike numbers, times, signs and the
  /// single letters of a keyboard.
  static bool HasWords(const std::string& text);
  /// Counts the changes of language, so texts on screen can follow one.
  static int revision() { return revision_; }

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
  // The English texts, read when another language lacks a key.
  static inline std::unordered_map<std::string, std::string> fallback_;
  static inline std::unordered_set<std::string> logged_;
  static inline std::unordered_set<std::string> texts_;  // the table's values
  static inline int revision_ = 0;
  static inline std::string _language = "EN";
  static inline int loads_ = 0;
};

}  // namespace cw
