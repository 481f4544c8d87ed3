/*
 * Holds the texts of one language in a static table shared by all callers. SetLanguage rebuilds it
 * from the XML resource, and the lookups go through Content, which loads it on first use.
 */
#include "tutorial/LocalizationText.h"

#include <pugixml.hpp>

#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

namespace cw {

namespace {

// Element names may carry a namespace prefix; only the part after it counts.
std::string_view LocalName(const pugi::xml_node& n) {
  std::string_view name = n.name();
  // "a:TextKey" gives "TextKey"; a name without a colon is returned whole.
  const size_t colon = name.rfind(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

}  // namespace

void LocalizationText::SetLanguage(const std::string& language) {
  // Choosing the initial "EN" returns here with the table still empty, so the first lookup does
  // the loading.
  if (language == _language) return;
  _language = language;
  CreateContent();
}

const std::unordered_map<std::string, std::string>& LocalizationText::Content() {
  // Empty stands for not loaded, so after a failed load each lookup parses again.
  if (_content.empty()) CreateContent();
  return _content;
}

std::string LocalizationText::GetText(const std::string& key) {
  const auto& content = Content();
  auto it = content.find(key);
  return it == content.end() ? std::string() : it->second;
}

std::string LocalizationText::TextOrKey(const std::string& key) {
  const auto& content = Content();
  auto it = content.find(key);
  return it == content.end() ? key : it->second;
}

void LocalizationText::CreateContent() {
  ++loads_;
  auto doc = Resources::LoadXml(resourceName);
  // Cleared before the check, so a failed load does not leave the previous language's texts
  // behind.
  _content.clear();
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
    // An entry lacking the current language gets no row: GetText then returns empty and TextOrKey
    // the key.
    if (!text) continue;
    // A repeated key shows a notice instead of either text, and an empty element gets one below,
    // so mistakes in the file are visible on screen.
    if (_content.count(key)) {
      _content[key] = key + " has been found multiple times in the XML allowed only once!";
      continue;
    }
    const std::string inner = text.text().get();
    _content[key] = inner.empty() ? "No Text for " + key + " found" : inner;
  }
}

void LocalizationText::Reset() {
  _content.clear();
  _language = "EN";
}

}  // namespace cw
