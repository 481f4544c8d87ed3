/*
 * Keeps a player's sign-in and stores saved games as one file per device in a shared folder.
 * Activate has to come before Authenticate, and a successful sign-in before a game is opened,
 * committed or read. Opening compares the copies of the devices and returns a handle in memory;
 * committing writes this device's file and then updates that handle. Results are queued by Later
 * and run by EndFrame, so a caller's callback does not run inside its own request.
 */
#include "platform/services/GameServices.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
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

// One device's copy: a JSON header line, then exactly `size` bytes whose hash matches.
bool ReadCopy(const fs::path& path, GameServices::SavedGame* out, std::string* why) {
  std::ifstream f(path, std::ios::binary);
  std::string header;
  // The comma expression stores the reason and then returns false. The output game is not touched
  // until the checks have passed.
  if (!f || !std::getline(f, header)) return *why = "unreadable", false;
  // With exceptions turned off, broken JSON gives a discarded value, which fails the is_object
  // test below.
  nlohmann::json j = nlohmann::json::parse(header, nullptr, false);
  if (!j.is_object() || j.value("format", "") != kFormat) return *why = "not a saved game", false;
  const auto size = j.value("size", uint64_t(0));
  // The size comes from the file, so it is limited before that much memory is allocated.
  if (size > kMaxSavedGame) return *why = "too large", false;
  std::vector<uint8_t> data(size);
  f.read(reinterpret_cast<char*>(data.data()), std::streamsize(size));
  // The data must fill the size exactly: with a size of 100, both 99 and 101 bytes after the
  // header are refused.
  if (size_t(f.gcount()) != size || f.peek() != EOF) return *why = "cut short or too long", false;
  if (j.value("hash", std::string()) != std::to_string(Fnv1a(data))) return *why = "damaged", false;
  // Indexing a missing key inserts null, so an absent time fails this test just as a text one
  // does.
  if (!j["playedTime"].is_number_integer()) return *why = "no played time", false;
  out->name = j.value("name", "");
  out->device = j.value("device", "");
  out->description = j.value("description", "");
  out->playedTime = j["playedTime"].get<int64_t>();
  out->data = std::move(data);
  return true;
}

}  // namespace

GameServices& GameServices::Get() {
  static GameServices services;
  return services;
}

GameServices::GameServices() {
  // Runs once, with the first call of Get. The lambda calls Get when a frame ends, by which time
  // construction has finished.
  Engine::endFrame.push_back([] { GameServices::Get().EndFrame(); });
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
  // For example, "slot1" on "device-ab12" becomes "slot1.device-ab12.save", the pattern that
  // opening searches for.
  return Folder() + "/" + name + "." + DeviceId() + ".save";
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

// The source and strategy arguments are ignored; the longest played time decides in each case.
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
  // If no copy is found, this blank game is still returned with Success, with no data and a played
  // time of 0.
  auto game = std::make_shared<SavedGame>();
  game->name = name;
  std::error_code ec;
  const std::string dir = Folder();
  // create_directories returns false for a folder that already exists, so the error code is tested
  // instead of the result.
  if (dir.empty() || (fs::create_directories(dir, ec), ec)) {
    Log::Warn("GameServices: no cloud folder %s", dir.c_str());
    Later([done] { done(Status::Error, nullptr); });
    return;
  }
  // Every device's copy that reads back whole competes; the longest played time wins.
  bool found = false;
  const std::string prefix = name + ".";
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const std::string file = entry.path().filename().string();
    if (file.rfind(prefix, 0) != 0 || entry.path().extension() != ".save") continue;
    SavedGame copy;
    std::string why;
    if (!ReadCopy(entry.path(), &copy, &why)) {
      Log::Warn("GameServices: cloud copy %s skipped: %s", file.c_str(), why.c_str());
      continue;
    }
    // The file name alone is not enough: opening "slot" also meets "slot.1.device-ab12.save",
    // whose header names "slot.1".
    if (copy.name != name) continue;
    // On equal times the smaller device id wins, so devices holding the same files choose the same
    // copy whatever order the folder lists them in.
    if (!found || copy.playedTime > game->playedTime ||
        (copy.playedTime == game->playedTime && copy.device < game->device)) {
      *game = std::move(copy);
      found = true;
    }
  }
  if (debug_)
    Log::Info("GameServices: opened %s (%s)", name.c_str(),
              found ? ("copy of " + game->device).c_str() : "no readable copy");
  Later([done, game] { done(Status::Success, game); });
}

void GameServices::CommitUpdate(Handle game, const MetadataUpdate& update, const std::vector<uint8_t>& bytes,
                                std::function<void(Status, Handle)> done) {
  if (!authenticated_ || !game) {
    const Status st = authenticated_ ? Status::Error : Status::NotAuthenticated;
    Later([done, game, st] { done(st, game); });
    return;
  }
  nlohmann::json j = {{"format", kFormat},          {"name", game->name},
                      {"device", DeviceId()},       {"playedTime", update.playedTime},
                      {"description", update.description}, {"size", bytes.size()},
                      {"hash", std::to_string(Fnv1a(bytes))}};
  const std::string path = CopyPath(game->name);
  // In the same folder, so the rename stays on one file system. The ending also keeps a leftover
  // from being taken for a copy when opening.
  const std::string tmp = path + ".tmp";
  bool ok = false;
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    // The JSON dump escapes line breaks inside the description, so the header stays on one line as
    // ReadCopy expects.
    f << j.dump() << '\n';
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    f.flush();
    // Read after the flush so that a full disk shows up here; the block then closes the file
    // before it is renamed.
    ok = bool(f);
  }
  std::error_code ec;
  // The copy is replaced whole or not at all.
  if (ok) fs::rename(tmp, path, ec);
  if (!ok || ec) {
    fs::remove(tmp, ec);
    Log::Warn("GameServices: cannot write %s", path.c_str());
    Later([done, game] { done(Status::Error, game); });
    return;
  }
  // The handle changes only once the file is in place; after a failed write it still holds the
  // earlier data.
  game->data = bytes;
  game->playedTime = update.playedTime;
  game->description = update.description;
  game->device = DeviceId();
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

void GameServices::EndFrame() {
  // Callbacks may ask for more; those wait for the next frame.
  std::vector<std::function<void()>> due;
  // Swapping also keeps the loop valid, since a callback that calls Later adds to the other
  // vector.
  due.swap(due_);
  for (auto& fn : due) fn();
}

}  // namespace cw
