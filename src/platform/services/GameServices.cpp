#include "platform/services/GameServices.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <random>
#include <sstream>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/services/NamePrompt.h"
#include "platform/store/DataPaths.h"
#include "platform/store/PreferenceStore.h"

namespace cw {

namespace fs = std::filesystem;

namespace {

// These names are stored in the player's preferences and in saved files. Changing the device key
// would give the device a new id, and changing the format would make existing copies unreadable.
constexpr const char* kUserNameKey = "gpsUserName";
constexpr const char* kDeviceKey = "cloudDeviceId";
constexpr const char* kFolderKey = "cloudFolder";
constexpr const char* kFormat = "cogwork-saved-game";
constexpr size_t kMaxSavedGame = 16 << 20;

// Mixes in one byte at a time and wraps at 64 bits, so the order of bytes counts. The result is
// stored in saved files: a change to either constant would make existing copies read as damaged.
uint64_t Fnv1a(const std::vector<uint8_t>& bytes) {
  uint64_t h = 1469598103934665603ull;
  for (uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
  return h;
}

// A name is one path element of ours: letters, digits, '-', '_' and '.'; never "." or "..".
bool SafeName(const std::string& s) {
  if (s.empty() || s == "." || s == ".." || s.size() > 64) return false;
  // The unsigned type matters: isalnum is undefined for negative values, which a plain char can
  // hold for non-ASCII bytes.
  for (unsigned char c : s)
    if (!std::isalnum(c) && c != '-' && c != '_' && c != '.') return false;
  return true;
}

// Hex of a 64-bit hash of the player name: the copy's file name stays short and plain for any
// name, while the header keeps the name itself.
std::string PlayerTag(const std::string& player) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx",
                static_cast<unsigned long long>(Fnv1a(std::vector<uint8_t>(player.begin(), player.end()))));
  return buf;
}

// A string field of the header, or nothing when it is missing or not a string.
bool StringField(const nlohmann::json& j, const char* key, std::string* out) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_string()) return false;
  *out = it->get<std::string>();
  return true;
}

// Reads at most `limit` bytes of a regular file (links followed); a FIFO, a device or a larger
// file is refused without reading it, so nothing in the cloud folder can hold or flood the game.
bool ReadRegularFile(const fs::path& path, size_t limit, std::string* out, std::string* why) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return *why = "unreadable", false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return *why = "not a regular file", false;
  }
  if (uint64_t(st.st_size) > limit) {
    ::close(fd);
    return *why = "larger than " + std::to_string(limit) + " bytes", false;
  }
  out->clear();
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return *why = "unreadable", false;
    }
    if (n == 0) break;
    if (out->size() + size_t(n) > limit) {
      ::close(fd);
      return *why = "larger than " + std::to_string(limit) + " bytes", false;
    }
    out->append(buf, size_t(n));
  }
  ::close(fd);
  return true;
}

// One device's copy: a JSON header line, then exactly `size` bytes whose hash matches. Every
// header field must have its type; a copy that is off in any way is refused as a whole.
bool ReadCopy(const fs::path& path, GameServices::SavedGame* out, std::string* why) {
  std::string bytes;
  if (!ReadRegularFile(path, GameServices::kMaxCopyBytes, &bytes, why)) return false;
  const size_t eol = bytes.find('\n');
  if (eol == std::string::npos) return *why = "no header", false;
  nlohmann::json j = nlohmann::json::parse(bytes.substr(0, eol), nullptr, false);
  std::string format, hash;
  if (!j.is_object() || !StringField(j, "format", &format) || format != kFormat)
    return *why = "not a saved game", false;
  // Copies written before copies had players name none: `player` stays empty for them.
  const bool named = j.contains("player");
  out->player.clear();
  if (!StringField(j, "name", &out->name) || !StringField(j, "device", &out->device) ||
      (named && !StringField(j, "player", &out->player)) || (named && out->player.empty()) ||
      !StringField(j, "description", &out->description) || !StringField(j, "hash", &hash))
    return *why = "a header field is missing or of the wrong type", false;
  auto size = j.find("size");
  if (size == j.end() || !size->is_number_unsigned()) return *why = "no size", false;
  if (size->get<uint64_t>() > kMaxSavedGame) return *why = "too large", false;
  auto played = j.find("playedTime");
  if (played == j.end() || !played->is_number_integer() || played->get<int64_t>() < 0)
    return *why = "no played time", false;
  const size_t n = size_t(size->get<uint64_t>());
  if (bytes.size() - eol - 1 != n) return *why = "cut short or too long", false;
  std::vector<uint8_t> data(bytes.begin() + std::ptrdiff_t(eol) + 1, bytes.end());
  if (hash != std::to_string(Fnv1a(data))) return *why = "damaged", false;
  out->playedTime = played->get<int64_t>();
  out->data = std::move(data);
  return true;
}

bool WriteSynced(const fs::path& path, const std::string& bytes);

// A copy as its file holds it: a one-line header, then the bytes.
bool WriteCopy(const fs::path& path, const GameServices::SavedGame& game) {
  nlohmann::json j = {{"format", kFormat},          {"name", game.name},
                      {"player", game.player},      {"device", game.device},
                      {"playedTime", game.playedTime}, {"description", game.description},
                      {"size", game.data.size()},   {"hash", std::to_string(Fnv1a(game.data))}};
  std::string file = j.dump() + "\n";
  file.append(game.data.begin(), game.data.end());
  return WriteSynced(path, file);
}

// Writes the file whole: the bytes reach the disk before the rename puts them in place, and the
// rename reaches it after.
bool WriteSynced(const fs::path& path, const std::string& bytes) {
  const fs::path tmp = path.string() + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += size_t(n);
  }
  const bool ok = done == bytes.size() && ::fsync(fd) == 0;
  ::close(fd);
  std::error_code ec;
  if (ok) fs::rename(tmp, path, ec);
  if (!ok || ec) {
    fs::remove(tmp, ec);
    return false;
  }
  const int dir = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace

GameServices& GameServices::Get() {
  static GameServices services;
  return services;
}

GameServices::GameServices() {
  Engine::SetHook(Engine::Hook::Services, [] { GameServices::Get().EndFrame(); });
}

void GameServices::Configure(bool savedGames, bool debugLog) {
  debug_ = debugLog;
  if (debug_) Log::Info("GameServices: configured (saved games %s)", savedGames ? "on" : "off");
}

std::string GameServices::Folder() const {
  // The setting is read only while the store is open. An empty result means there is no data
  // folder either, and opening a game then reports an error.
  std::string set = PreferenceStore::isOpen() ? PreferenceStore::GetString(kFolderKey) : "";
  if (!set.empty()) return set;
  std::string data = DataPaths::DataDir();
  return data.empty() ? std::string() : data + "/cloud";
}

std::string GameServices::DeviceId() const {
  std::string id = PreferenceStore::GetString(kDeviceKey);
  // The id becomes part of a file name, so a stored one that is empty or has other characters is
  // replaced.
  if (SafeName(id)) return id;
  std::random_device rd;
  std::ostringstream s;
  s << std::hex << rd() << rd();
  id = "device-" + s.str();
  PreferenceStore::SetString(kDeviceKey, id);
  // Saved at once so that the next run finds the same id; with a new one, this device's earlier
  // file would look like another device's.
  PreferenceStore::Save();
  return id;
}

std::string GameServices::CopyPath(const std::string& name) const {
  return Folder() + "/" + name + "." + PlayerTag(userName_) + "." + DeviceId() + ".save";
}

bool GameServices::SetUserName(const std::string& name) {
  std::string n = name;
  while (!n.empty() && n.back() == ' ') n.pop_back();
  while (!n.empty() && n.front() == ' ') n.erase(n.begin());
  // Tested after trimming, so a name of spaces alone is refused and the previous name stays.
  if (n.empty()) return false;
  userName_ = n.substr(0, 40);
  PreferenceStore::SetString(kUserNameKey, userName_);
  PreferenceStore::Save();
  return true;
}

void GameServices::Authenticate(std::function<void(bool)> done) {
  if (!active_) {
    Later([done] { done(false); });
    return;
  }
  std::string stored = PreferenceStore::GetString(kUserNameKey);
  if (!stored.empty()) {
    userName_ = stored;
    authenticated_ = true;
    if (debug_) Log::Info("GameServices: signed in as %s", userName_.c_str());
    Later([done] { done(true); });
    return;
  }
  // No name yet: the player picks one; cancelling or no screen to ask on is a failed sign-in.
  bool asked = NamePrompt::Ask([this, done](const std::string* name) {
    if (name && SetUserName(*name)) {
      authenticated_ = true;
      if (debug_) Log::Info("GameServices: signed in as %s", userName_.c_str());
    }
    // The result is fixed now, so a sign-out before the end of the frame does not change what the
    // callback is told.
    const bool ok = authenticated_;
    Later([done, ok] { done(ok); });
  });
  if (!asked) Later([done] { done(false); });
}

void GameServices::SignOut() {
  authenticated_ = false;
  if (debug_) Log::Info("GameServices: signed out");
}

void GameServices::Reset() {
  authenticated_ = false;
  active_ = false;
  userName_.clear();
  // Callbacks still waiting are dropped without being called. The stored name and device id are
  // kept, but Activate is needed again before signing in.
  due_.clear();
}

void GameServices::OpenWithAutomaticConflictResolution(const std::string& name, DataSource, ConflictStrategy,
                                                       std::function<void(Status, Handle)> done) {
  if (!authenticated_) {
    Later([done] { done(Status::NotAuthenticated, nullptr); });
    return;
  }
  if (!SafeName(name)) {
    Log::Warn("GameServices: bad saved game name '%s'", name.c_str());
    Later([done] { done(Status::Error, nullptr); });
    return;
  }
  auto game = std::make_shared<SavedGame>();
  game->name = name;
  std::error_code ec;
  const std::string dir = Folder();
  if (dir.empty() || (fs::create_directories(dir, ec), ec)) {
    Log::Warn("GameServices: no cloud folder %s", dir.c_str());
    Later([done] { done(Status::Error, nullptr); });
    return;
  }
  // The signed-in player's copies that read back whole, from every device: the longest played
  // time first (it is the one opened); the others stay with it for a caller that merges them.
  std::vector<SavedGame> copies;
  const std::string prefix = name + "." + PlayerTag(userName_) + ".";
  std::vector<fs::path> unnamed;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::directory_entry& entry = *it;
    const std::string file = entry.path().filename().string();
    if (entry.path().extension() != ".save") continue;
    if (file.rfind(prefix, 0) != 0) {
      // Old copies were named by device alone (name.device.save): they may be nobody's yet.
      if (file.rfind(name + ".", 0) == 0 && std::count(file.begin(), file.end(), '.') == 2) unnamed.push_back(entry.path());
      continue;
    }
    if (copies.size() >= kMaxCopies) {
      Log::Warn("GameServices: more than %zu copies of %s; the rest are not read", kMaxCopies, name.c_str());
      break;
    }
    SavedGame copy;
    std::string why;
    if (!ReadCopy(entry.path(), &copy, &why)) {
      Log::Warn("GameServices: cloud copy %s skipped: %s", file.c_str(), why.c_str());
      continue;
    }
    if (copy.name != name || copy.player != userName_) continue;
    copies.push_back(std::move(copy));
  }
  // A copy from before copies had players becomes the first player's to open it: written again
  // as theirs, and the old file kept aside (never read again, never deleted).
  for (const fs::path& old : unnamed) {
    if (copies.size() >= kMaxCopies) break;
    SavedGame copy;
    std::string why;
    if (!ReadCopy(old, &copy, &why) || !copy.player.empty() || copy.name != name || !SafeName(copy.device)) continue;
    copy.player = userName_;
    const fs::path mine = dir + "/" + name + "." + PlayerTag(userName_) + "." + copy.device + ".save";
    std::error_code exists;
    if (!fs::exists(mine, exists) && !WriteCopy(mine, copy)) {
      Log::Warn("GameServices: cannot take over the old cloud copy %s", old.filename().c_str());
      continue;
    }
    fs::rename(old, old.string() + ".taken", exists);
    Log::Info("GameServices: old cloud copy %s is now %s's", old.filename().c_str(), userName_.c_str());
    copies.push_back(std::move(copy));
  }
  std::sort(copies.begin(), copies.end(), [](const SavedGame& a, const SavedGame& b) {
    return a.playedTime != b.playedTime ? a.playedTime > b.playedTime : a.device < b.device;
  });
  if (!copies.empty()) {
    *game = copies.front();
    game->copies = std::move(copies);
  }
  if (debug_)
    Log::Info("GameServices: opened %s (%zu copies)", name.c_str(), game->copies.size());
  Later([done, game] { done(Status::Success, game); });
}

void GameServices::CommitUpdate(Handle game, const MetadataUpdate& update, const std::vector<uint8_t>& bytes,
                                std::function<void(Status, Handle)> done) {
  if (!authenticated_ || !game) {
    const Status st = authenticated_ ? Status::Error : Status::NotAuthenticated;
    Later([done, game, st] { done(st, game); });
    return;
  }
  SavedGame copy;
  copy.name = game->name;
  copy.player = userName_;
  copy.device = DeviceId();
  copy.playedTime = update.playedTime;
  copy.description = update.description;
  copy.data = bytes;
  const std::string path = CopyPath(game->name);
  // The copy is replaced whole or not at all.
  if (!WriteCopy(path, copy)) {
    Log::Warn("GameServices: cannot write %s", path.c_str());
    Later([done, game] { done(Status::Error, game); });
    return;
  }
  game->data = bytes;
  game->playedTime = update.playedTime;
  game->description = update.description;
  game->device = DeviceId();
  game->player = userName_;
  if (debug_) Log::Info("GameServices: committed %s (%zu bytes)", game->name.c_str(), bytes.size());
  Later([done, game] { done(Status::Success, game); });
}

void GameServices::ReadBinaryData(Handle game, std::function<void(Status, std::vector<uint8_t>)> done) {
  if (!authenticated_ || !game) {
    Later([done] { done(Status::Error, {}); });
    return;
  }
  // Copied at the time of the call, so a commit later in the same frame does not alter what the
  // callback gets.
  std::vector<uint8_t> data = game->data;
  Later([done, data] { done(Status::Success, data); });
}

void GameServices::ReadAllCopies(Handle game, std::function<void(Status, std::vector<std::vector<uint8_t>>)> done) {
  if (!authenticated_ || !game) {
    Later([done] { done(Status::Error, {}); });
    return;
  }
  std::vector<std::vector<uint8_t>> all;
  for (const SavedGame& c : game->copies) all.push_back(c.data);
  if (all.empty() && !game->data.empty()) all.push_back(game->data);
  Later([done, all] { done(Status::Success, all); });
}

void GameServices::EndFrame() {
  // Callbacks may ask for more; those wait for the next frame.
  std::vector<std::function<void()>> due;
  // Swapping also keeps the loop valid, since a callback that calls Later adds to the other
  // vector.
  due.swap(due_);
  for (auto& fn : due) fn();
}

}  // namespace cw
