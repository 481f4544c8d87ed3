/*
 * Keeps one key-to-text table for the current language, with side tables filled on demand: the
 * English fallback, the set of the table's values and the keys already warned about. Lookups go
 * through Content, which parses the resource only while the table is empty; CreateContent and
 * AddContent fill it for whatever code _language holds. What was derived from one language must be
 * dropped when that code changes.
 */
#include "text/LocalizationText.h"

#include <cctype>

#include <pugixml.hpp>

#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

namespace cw {

namespace {

// Element names may carry a namespace prefix; only the part after it counts.
std::string_view LocalName(const pugi::xml_node& n) {
  std::string_view name = n.name();
  const size_t colon = name.rfind(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

}  // namespace

void LocalizationText::SetLanguage(const std::string& language) {
  // The code starts as "EN", so choosing "EN" first is no change: nothing is parsed until the
  // first lookup, and the revision stays.
  if (language == _language) return;
  _language = language;
  fallback_.clear();
  ++revision_;
  CreateContent();
}

const std::unordered_map<std::string, std::string>& LocalizationText::Content() {
  if (_content.empty()) CreateContent();
  return _content;
}

std::string LocalizationText::GetText(const std::string& key) {
  const auto& content = Content();
  auto it = content.find(key);
  if (it != content.end()) return it->second;
  // The language is part of the logged entry, so a key missing in two languages is warned about
  // once in each.
  if (logged_.insert(_language + "\n" + key).second)
    Log::Warn("texts: no %s text for \"%s\"", _language.c_str(), key.c_str());
  if (_language != "EN") {
    if (fallback_.empty()) {
      // Read the English entries into the fallback without disturbing the current table.
      std::unordered_map<std::string, std::string> keep;
      // The parse writes into _content for the code in _language, so both are borrowed: the
      // current table is parked in `keep`, the English one is built and swapped out, then table
      // and code are put back. The parse also empties texts_, which IsText refills when next
      // called.
      keep.swap(_content);
      const std::string lang = _language;
      _language = "EN";
      CreateContent();
      fallback_.swap(_content);
      _content.swap(keep);
      _language = lang;
    }
    auto en = fallback_.find(key);
    if (en != fallback_.end()) return en->second;
  }
  return key;
}

bool LocalizationText::Has(const std::string& key) { return Content().count(key) > 0; }

bool LocalizationText::IsText(const std::string& text) {
  const auto& content = Content();
  if (texts_.empty())
    for (const auto& [key, value] : content) texts_.insert(value);
  return texts_.count(text) > 0;
}

std::string LocalizationText::Format(const std::string& key, const std::string& arg) {
  std::string text = GetText(key);
  const size_t at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, arg);
  return text;
}

bool LocalizationText::HasWords(const std::string& text) {
  int letters = 0;
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      // Letters are counted over the whole text and need not be adjacent: "a1b" has words, "10:35"
      // and "W" have none.
      if (std::isalpha(c) && ++letters == 2) return true;
      ++i;
      continue;
    }
    // Letters of the alphabets lie below U+2000; arrows, ticks and other signs above it.
    const int len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    // Drops the length bits of the lead byte, then the loop appends six bits per following byte.
    // D0 AF gives 0x10, then 0x42F, which counts as a letter; E2 86 92 gives 0x2192, an arrow,
    // which does not.
    unsigned cp = c & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
    for (int k = 1; k < len && i + size_t(k) < text.size(); ++k) cp = (cp << 6) | (text[i + k] & 0x3F);
    if (cp >= 0xC0 && cp < 0x2000 && ++letters == 2) return true;
    i += size_t(len);
  }
  return false;
}

std::vector<std::string> LocalizationText::Languages() {
  std::vector<std::string> out;
  auto doc = Resources::LoadXml(resourceName);
  pugi::xml_node root = doc ? doc->first_child().next_sibling() : pugi::xml_node();
  if (!root || !root.first_child()) return {"EN"};
  for (pugi::xml_node entry : root.first_child().children()) {
    if (LocalName(entry) != "TextKey") continue;
    for (pugi::xml_node child : entry.children()) {
      if (child.type() != pugi::node_element) continue;
      const std::string code(LocalName(child));
      bool seen = false;
      for (const std::string& c : out) seen = seen || c == code;
      if (!seen) out.push_back(code);
    }
  }
  if (out.empty()) out.push_back("EN");
  return out;
}

void LocalizationText::CreateContent() {
  ++loads_;
  auto doc = Resources::LoadXml(resourceName);
  // Cleared before the load is checked, so a failed load leaves an empty table, not the former
  // language's texts, and the next call of Content tries again.
  _content.clear();
  texts_.clear();
  if (!doc) return;  // the loader has logged what is wrong with the file
  // Node 0 is the declaration, node 1 the root; the root's first child holds the entries.
  pugi::xml_node root = doc->first_child().next_sibling();
  if (!root || !root.first_child()) {
    Log::Error("%s: no list of entries under the root element", resourceName.c_str());
    return;
  }
  AddContent(root.first_child());
}

void LocalizationText::AddContent(const pugi::xml_node& xNode) {
  for (pugi::xml_node entry : xNode.children()) {
    if (LocalName(entry) != "TextKey") continue;
    const std::string key = entry.attribute("name").value();
    pugi::xml_node text;
    for (pugi::xml_node child : entry.children())
      if (LocalName(child) == _language) {
        text = child;
        break;
      }
    // An entry without this language stays out of the table, so Has is false for it and GetText
    // turns to English.
    if (!text) continue;
    if (_content.count(key)) {
      _content[key] = key + " has been found multiple times in the XML allowed only once!";
      continue;
    }
    const std::string inner = text.text().get();
    // An element that is present but empty does enter the table, so its notice is shown and no
    // fallback is sought.
    _content[key] = inner.empty() ? "No Text for " + key + " found" : inner;
  }
}

void LocalizationText::Reset() {
  _content.clear();
  fallback_.clear();
  logged_.clear();
  texts_.clear();
  _language = "EN";
  ++revision_;
}

}  // namespace cw
