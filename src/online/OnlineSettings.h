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
  /// Scheme and host (and port) of the replay server.
  static std::string ReplayServer();
  /// The page that lists the game's replays.
  static std::string ReplayChannel();
};

}  // namespace cw
