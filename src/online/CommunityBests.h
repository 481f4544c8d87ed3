#pragma once
// The level selection's word from the game server: under each level of the pack that has a
// checked run there, the board's best time, and the player's place when they are on it. Asked
// once as the screen opens; with no server set nothing changes, and a server that does not
// answer is told in the notice band.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace cw {

class CommunityBests : public Component {
 public:
  static inline const std::string kRank = "#{0}";
  static inline const std::string kUnreachable =
      "The game server could not be reached: the levels show no best times of others.";

  void Start() override;
  /// The answer has come (or none will).
  bool done() const { return done_; }

 private:
  Routine coAsk(std::string server, std::string token);
  bool done_ = false;
};

}  // namespace cw
