/*
 * Turns asset names into paths under one root folder and loads the files as text, bytes, JSON or
 * XML. The four loaders go through ReadAsset, which gets its path from FullPath, where Refused
 * screens the name before it is joined to Root. Failures come back as an empty result with a log
 * line, so callers test the result and catch nothing. The root is settled on first use and shared
 * by later calls unless SetRoot overrides it. Instantiate stands apart: it hands a template name
 * to the current scene and reads no file.
 */
#include "platform/resources/Resources.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/engine/Scene.h"
#include "platform/log/Log.h"
#include "platform/log/Quote.h"

namespace cw {

namespace fs = std::filesystem;

namespace {

// The "%.*s" format takes its length as an int, and a string_view need not end in a null byte.
int Len(std::string_view s) { return static_cast<int>(s.size()); }

// Judges the text alone, without touching the disk. Whole parts are compared, so "a..b" passes
// while "a/../b" is refused even though it would stay inside the root.
bool Refused(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
      path.find('\0') != std::string_view::npos)
    return true;
  size_t start = 0;
  // With "a/" the last pass starts at size(), where substr gives an empty part instead of
  // throwing; then start becomes size() + 1 and the loop ends.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

// Looks for a dot in the last part only: "v1.2/Level3" gains the extension, "Levels/Level3.txt"
// stays as it is.
std::string WithExtension(std::string_view path, const char* ext) {
  size_t slash = path.rfind('/');
  std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
  std::string out(path);
  if (last.find('.') == std::string_view::npos) out += ext;
  return out;
}

/// Reads an asset whole; on failure logs why, with the asset's name.
bool ReadAsset(std::string_view path, std::string& out) {
  std::string full = Resources::FullPath(path);
  if (full.empty()) {
    Log::Warn("%.*s: refused (assets are read from inside the assets folder only)", Len(path), path.data());
    return false;
  }
  std::error_code ec;
  auto status = fs::status(full, ec);
  if (!fs::exists(status)) {
    Log::Warn("%.*s: missing", Len(path), path.data());
    return false;
  }
  if (!fs::is_regular_file(status)) {
    Log::Warn("%.*s: not a file", Len(path), path.data());
    return false;
  }
  std::ifstream in(full, std::ios::binary);
  if (!in) {
    Log::Warn("%.*s: unreadable (%s)", Len(path), path.data(), std::strerror(errno));
    return false;
  }
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    Log::Warn("%.*s: read error", Len(path), path.data());
    return false;
  }
  return true;
}

}  // namespace

std::string Resources::InstalledRoot() {
  // An installed game keeps its assets in <prefix>/share/cogwork beside <prefix>/bin.
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // Two parents up from the program file: <prefix>/bin/game gives <prefix>.
    const fs::path share = exe.parent_path().parent_path() / "share" / "cogwork";
    // Requiring Levels lets a program run from elsewhere fall through to the next choices.
    if (fs::is_directory(share / "Levels", ec)) return share.string();
  }
  if (const char* env = std::getenv("COGWORK_ASSETS"); env && *env && fs::is_directory(env, ec)) return env;
  return COGWORK_ASSETS_DIR;
}

// A bad COGWORK_ASSETS is reported first, even when Root() would take its folder from elsewhere;
// an empty value counts as unset.
std::string Resources::RootProblem() {
  std::error_code ec;
  if (const char* env = std::getenv("COGWORK_ASSETS"); env && *env && !fs::is_directory(env, ec))
    return "COGWORK_ASSETS names '" + Quote::Text(env) + "', which is not a folder";
  const std::string root = Root();
  if (!fs::is_directory(fs::path(root) / "Levels", ec))
    return "the game's assets are not in '" + Quote::Text(root) + "' (COGWORK_ASSETS may name the assets folder)";
  return {};
}

std::string Resources::Root() {
  if (!root_.empty()) return root_;
  // Searched once per process, so later changes to the environment are not seen. SetRoot with an
  // empty string brings this folder back.
  static const std::string found = InstalledRoot();
  return found;
}

void Resources::SetRoot(const std::string& dir) { root_ = dir; }

std::string Resources::FullPath(std::string_view path) {
  if (Refused(path)) return {};
  // Joining an absolute path with / would replace the root, so the Refused check must come first.
  return (fs::path(Root()) / fs::path(std::string(path))).string();
}

bool Resources::Exists(std::string_view path) {
  std::string full = FullPath(path);
  if (full.empty()) return false;
  std::error_code ec;
  return fs::is_regular_file(full, ec);
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  std::string text;
  if (!ReadAsset(path, text)) return std::nullopt;
  return text;
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view path) {
  std::string text;
  if (!ReadAsset(path, text)) return std::nullopt;
  return std::vector<uint8_t>(text.begin(), text.end());
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path) {
  std::string name = WithExtension(path, ".json");
  std::string text;
  if (!ReadAsset(name, text)) return std::nullopt;
  // The parser reports through exceptions; they stop here.
  try {
    // An empty file also ends in a parse_error, and so in no value.
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    Log::Warn("%s: parse error at byte %zu", name.c_str(), e.byte);
  } catch (const nlohmann::json::exception& e) {
    Log::Warn("%s: parse error (%s)", name.c_str(), e.what());
  }
  return std::nullopt;
}

std::unique_ptr<pugi::xml_document> Resources::LoadXml(std::string_view path, unsigned options) {
  std::string name = WithExtension(path, ".xml");
  std::string text;
  if (!ReadAsset(name, text)) return nullptr;
  auto doc = std::make_unique<pugi::xml_document>();
  // load_buffer parses its own copy, so text may go out of scope; nodes stay valid only while the
  // returned document lives.
  pugi::xml_parse_result r = doc->load_buffer(text.data(), text.size(), options);
  if (!r) {
    Log::Warn("%s: parse error at byte %td (%s)", name.c_str(), static_cast<ptrdiff_t>(r.offset),
              r.description());
    return nullptr;
  }
  return doc;
}

SceneObject* Resources::Instantiate(std::string_view templateName, Transform* parent) {
  Scene* s = SceneManager::Current();
  if (!s) {
    Log::Warn("%.*s: no scene to build the template in", Len(templateName), templateName.data());
    return nullptr;
  }
  return s->Instantiate(templateName, parent);
}

SceneObject* Resources::Instantiate(std::string_view templateName, Vector3 position, float rotation,
                                    Transform* parent) {
  Scene* s = SceneManager::Current();
  if (!s) {
    Log::Warn("%.*s: no scene to build the template in", Len(templateName), templateName.data());
    return nullptr;
  }
  return s->Instantiate(templateName, position, rotation, parent);
}

}  // namespace cw
