#pragma once
// The addresses and folders the online services use: settings in the preference store, with
// defaults that point at a replay receiver run on this machine (tools/replay-server).
#include <string>

namespace cw {

class OnlineSettings {
 public:
  static inline const std::string kReplayServerKey = "replayServer";
  static inline const std::string kReplayChannelKey = "replayChannel";
  static inline const std::string kDefaultReplayServer = "http://127.0.0.1:8765";
  static inline const std::string kDefaultReplayChannel = "http://127.0.0.1:8765/";
  /// The community server ("http://host:port"); empty (the default): the game plays offline and
  /// the cloud copy goes through the cloud folder.
  static inline const std::string kGameServerKey = "gameServer";
  static std::string GameServer();
  /// Stores an address as typed (spaces and trailing '/' dropped); false, storing nothing, for
  /// text that is no http address.
  static bool SetGameServer(const std::string& address);
  /// Scheme and host (and port) of the replay server.
  static std::string ReplayServer();
  /// The page that lists the game's replays.
  static std::string ReplayChannel();
};

}  // namespace cw
