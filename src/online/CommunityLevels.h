#pragma once
// The "Community levels" screen: the levels players shared on the game server, newest first, a
// page at a time, each with its name, its author, how often it was played and its best time.
// Pressing one downloads it and plays it in a play screen of its own, which leads back here and
// never touches the level the player is making in the editor.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "ui/ButtonClick.h"

namespace cw {

class Button;
class UIText;

class CommunityLevels : public Component {
 public:
  static inline const std::string kScene = "CommunityScene";
  static inline const std::string kPlayScene = "CommunityPlayScene";
  static constexpr int kPerPage = 6;

  static inline const std::string kLoading = "Loading the shared levels…";
  static inline const std::string kEmpty = "No more shared levels.";
  static inline const std::string kUnreachable = "The game server could not be reached: no community levels now.";
  static inline const std::string kBroken = "The level could not be opened: the server sent no level.";
  static inline const std::string kBy = "by {0}";
  static inline const std::string kPlays = "played {0}";
  static inline const std::string kNoBest = "no best time yet";
  static inline const std::string kPage = "Page {0}";

  /// One row of the list: its button and texts.
  struct Row {
    Ref<Button> button;
    Ref<UIText> name, author, plays, best;
  };
  std::vector<Row> rows;
  Ref<UIText> status, pageText;
  Ref<Button> prev, next;

  /// The editor's level in making comes back from the store when the editor opens.
  void Start() override;
  void ShowPage(int page);
  void Open(int row);
  bool busy() const { return busy_; }
  int page() const { return page_; }

 private:
  struct Entry {
    std::string id, name, author;
    long long plays = 0;
    double best = 0;
  };
  Routine coPage(int page);
  Routine coOpen(std::string id, std::string name);
  void Say(const std::string& key);
  std::vector<Entry> entries_;
  int page_ = 0;
  bool busy_ = false;
};

/// The menu's way to the list, and the way back to it from a community level's play screen.
class CommunityButton : public ButtonClick {
 public:
  void OnButtonClick() override;
};

}  // namespace cw
