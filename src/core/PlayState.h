#pragma once
// What one screen plays: its level and pack, and the modes a play switches on. The screen owns
// it (made when the screen starts, gone with it); a screen change the game asks for hands the
// level and pack to the next screen, and nothing else survives.
#include <optional>
#include <string>
#include <type_traits>

#include "platform/engine/Scene.h"

namespace cw {

class LevelsPackManager;

class PlayState : public SceneSystem {
 public:
  /// Global number of the level being played; 0: the screen plays none.
  int level = 0;
  /// The pack in play, owned by the player's progress; null until one is opened.
  LevelsPackManager* pack = nullptr;
  /// Chain drawing under way.
  bool isChainMode = false;
  /// Replay recording under way, and a recording made on this screen.
  bool inRecord = false;
  bool hasRecord = false;
  /// The pause dialog is up; the run recorder, below the dialogs, reads it.
  bool isPaused = false;

  /// What the next screen starts with.
  struct Handoff {
    int level = 0;
    LevelsPackManager* pack = nullptr;
  };

  /// The current screen's state; with no screen, a blank one that keeps nothing.
  static PlayState& Current();
  /// A starting screen takes its state: what was handed to it, else blank.
  static void Begin(Scene& scene);
  /// A play screen put together by hand (tests, tools) takes a launch handed after it was
  /// made, as its controller starts; a screen that took its hand-over at its start has none.
  static void TakeHandOff();
  /// The next screen to start plays `h` (the launch, before the first screen).
  static void HandOff(const Handoff& h) { handoff_ = h; }
  /// Nothing is handed on (the run that launched the game ends).
  static void DropHandOff();
  /// Queues the screen `name`; the level and pack in play go with it.
  static void LoadScene(const std::string& name);
  /// The player's progress is going: no state points into its packs any more.
  static void ForgetPacks();

 private:
  void Clear();
  static inline std::optional<Handoff> handoff_;
};

/// A field of the current screen's PlayState under the static name it has always had.
template <auto Member>
class ScreenField {
  using T = std::remove_reference_t<decltype(std::declval<PlayState&>().*Member)>;

 public:
  operator T() const { return PlayState::Current().*Member; }
  ScreenField& operator=(T v) {
    PlayState::Current().*Member = v;
    return *this;
  }
  T operator->() const
    requires std::is_pointer_v<T>
  {
    return PlayState::Current().*Member;
  }
};

}  // namespace cw
