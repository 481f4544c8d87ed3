#pragma once
// "Share" in the level editor: the level as it stands on screen goes to the game server, which
// lists it for everybody in its community levels. Offered while the file buttons are, when a
// game server is set and the player is signed in there; the id it got, or why not, is told.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace cw {

class LevelSharer : public Component {
 public:
  static inline const std::string kShared = "Shared: the level's id on the server is {0}.";
  static inline const std::string kNotTaken = "The game server did not take the level.";
  static inline const std::string kUnreachable =
      "The game server could not be reached: the level is not shared, nothing is lost.";
  static inline const std::string kDefaultName = "My level";

  /// Shown while this follows it (the editor's Save button) and sharing is possible.
  Ref<SceneObject> follows;
  Ref<SceneObject> shareButton;

  void Update() override;
  void OnShare();
  bool busy() const { return busy_; }
  /// The id the server gave the last shared level; empty before.
  const std::string& lastId() const { return lastId_; }

  /// Percent-escapes `text` for a query string.
  static std::string Escape(const std::string& text);

 private:
  Routine coShare(std::string server, std::string token, std::string name, std::string bytes);
  bool busy_ = false;
  std::string lastId_;
};

}  // namespace cw
