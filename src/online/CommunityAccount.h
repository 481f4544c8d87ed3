#pragma once
// The player on the community server. Signing in with a name creates a player there, or reuses
// the token kept for that server and name; the token lives in the preference store alone and
// never reaches the log. A server that cannot be reached or refuses is told in the notice band,
// and the game goes on offline with everything it had.
#include <string>

#include "core/Singleton.h"
#include "platform/engine/Routine.h"

namespace cw {

class CommunityAccount : public Singleton<CommunityAccount> {
 public:
  static inline const std::string kTokenKey = "gameServerToken";
  /// The server and the name the kept token belongs to, as "server\nname".
  static inline const std::string kAccountKey = "gameServerAccount";
  static inline const std::string kUnreachable =
      "The game server could not be reached: you play offline and nothing is lost.";
  static inline const std::string kRefused =
      "The game server did not take the name: you play offline and nothing is lost.";

  /// The token kept for the set server and `name`; empty when none is (or no server is set).
  static std::string Token(const std::string& name);
  /// The token of the player last signed in on the set server; empty when none is.
  static std::string CurrentToken();

  /// Creates or reuses the player `name` on the set server; no server set: nothing.
  void SignIn(const std::string& name);
  Routine coSignIn(std::string name);
  /// A request is under way.
  bool busy() const { return busy_; }

 private:
  bool busy_ = false;
};

}  // namespace cw
