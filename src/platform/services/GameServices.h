#pragma once
// The game-services client: a signed-in player name and saved games kept as files in a cloud
// folder (any folder a sync tool keeps in step across devices). Each device writes its own copy
// of a saved game for each player, with its played time and description; opening reads only the
// signed-in player's copies and picks, among those that read back whole, the one with the
// longest played time, keeping the others with it for callers that merge them. Results arrive by callback on the main
// thread at the end of the frame, never inside the call that asked.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace cw {

class GameServices {
 public:
  enum class Status { Success, Error, NotAuthenticated, NotFound };
  enum class DataSource { ReadCacheOrNetwork, ReadNetworkOnly };
  enum class ConflictStrategy { UseLongestPlaytime };

  struct SavedGame {
    std::string name;
    std::vector<uint8_t> data;
    /// 100-nanosecond units.
    int64_t playedTime = 0;
    std::string description;
    std::string device;
    /// The player the copy belongs to.
    std::string player;
    /// After an open: every copy of the player that read back whole, the opened one first.
    std::vector<SavedGame> copies;
  };
  using Handle = std::shared_ptr<SavedGame>;
  struct MetadataUpdate {
    int64_t playedTime = 0;
    std::string description;
  };

  /// The largest copy file read (header and data); a larger one is refused unread.
  static constexpr size_t kMaxCopyBytes = (16 << 20) + 4096;
  /// The most copies of one saved game an open reads (one per device of the player).
  static constexpr size_t kMaxCopies = 32;

  static GameServices& Get();

  /// Saved games on, debug lines in the log; makes this the active client.
  void Configure(bool savedGames, bool debugLog);
  void Activate() { active_ = true; }
  bool active() const { return active_; }

  /// Signs in with the player name kept in the store; without one, asks for a name on the
  /// current screen first (cancelling is a failed sign-in).
  void Authenticate(std::function<void(bool)> done);
  bool authenticated() const { return authenticated_; }
  const std::string& userName() const { return userName_; }
  void SignOut();
  /// The name chosen in the name prompt (or by tests); empty names are refused.
  bool SetUserName(const std::string& name);

  void OpenWithAutomaticConflictResolution(const std::string& name, DataSource source, ConflictStrategy strategy,
                                           std::function<void(Status, Handle)> done);
  void CommitUpdate(Handle game, const MetadataUpdate& update, const std::vector<uint8_t>& bytes,
                    std::function<void(Status, Handle)> done);
  void ReadBinaryData(Handle game, std::function<void(Status, std::vector<uint8_t>)> done);
  /// The data of every copy the open found, the opened one first.
  void ReadAllCopies(Handle game, std::function<void(Status, std::vector<std::vector<uint8_t>>)> done);

  /// The cloud folder: the "cloudFolder" setting, by default "cloud" in the data folder.
  std::string Folder() const;
  /// This device's id, made once and kept in the store.
  std::string DeviceId() const;
  /// Runs the callbacks that are due (the frame loop calls it at the end of each frame).
  void EndFrame();
  /// Forgets the sign-in (tests, a fresh store).
  void Reset();

  /// The copy of `name` this device writes for the signed-in player.
  std::string CopyPath(const std::string& name) const;

 private:
  GameServices();
  void Later(std::function<void()> fn) { due_.push_back(std::move(fn)); }
  bool active_ = false, debug_ = false;
  bool authenticated_ = false;
  std::string userName_;
  std::vector<std::function<void()>> due_;
};

}  // namespace cw
