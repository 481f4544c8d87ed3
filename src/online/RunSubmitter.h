#pragma once
// "Submit" on the win dialog: the level's best run file goes to the game server, which replays it
// and answers with the run's place on the level's board, or why it was not taken. The answer is
// shown on the dialog in the player's language; a server that cannot be reached is told in the
// notice band, Submit stays offered, and the run file stays as it was.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace cw {

class Button;
class UIText;
class WinDialog;

class RunSubmitter : public Component {
 public:
  static inline const std::string kSending = "Sending the run to the game server…";
  static inline const std::string kChecking = "The game server is replaying the run…";
  static inline const std::string kStillChecking =
      "The game server is still replaying the run: send it another time.";
  static inline const std::string kRank = "RANK: {0}";
  static inline const std::string kUnreachable =
      "The game server could not be reached: the run is kept, send it another time.";
  static inline const std::string kNoRun = "There is no won run of this level to send.";
  static inline const std::string kSignIn = "The game server does not know this player: sign in again.";
  static inline const std::string kRefused = "The game server did not take the run.";
  static inline const std::string kOtherBuild = "The run was made by another build of the game.";

  Ref<Button> submitButton;
  Ref<UIText> rankText;

  /// The dialog's Submit and rank line, worked by a submitter on the dialog's object.
  static RunSubmitter* AddTo(WinDialog* dialog);
  /// The win sequence begins: Submit is offered for the level in play.
  void OnEnable() override;
  void OnDisable() override;
  void OnWin();

  /// Shows "Submit" for a level of the pack when a game server is set and the player is signed
  /// in there; otherwise the dialog is as before.
  void Offer(int level);
  void OnSubmit();
  bool busy() const { return busy_; }

  /// The player's sentence (a text key) for a refusal the server gave in its own words.
  static std::string RefusalKey(const std::string& reason);

 private:
  Routine coSubmit(std::string server, std::string token, std::string bytes);
  void Tell(const std::string& key, const std::string& arg = "");
  void Retry(const std::string& key);
  int level_ = 0;
  bool busy_ = false;
};

}  // namespace cw
