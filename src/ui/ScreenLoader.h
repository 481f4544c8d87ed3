#pragma once
// Moves between screens behind the dimmer: the screen fades to dark, then the next one loads and
// fades in. Put one on every screen that should fade in when it is reached this way.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace cw {

class ScreenLoader : public Component {
 public:
  /// Fades the screen in, if it has a FadeScene and the screen before faded out through Load.
  void Start() override;

  /// Fades to dark (the dimmer takes every press meanwhile), then loads `scene`; at once
  /// when the screen has no FadeScene. An unknown screen is logged and nothing happens; a
  /// second call while a change is under way is ignored.
  static void Load(const std::string& scene);
  /// The change started by Load is under way.
  static bool loading();
  /// A screen is being built: whether it is reached through Load is decided now, for it alone.
  static void Arrive() {
    arrived_ = arriving_;
    arriving_ = false;
  }

 private:
  static Routine coLoad(std::string scene, float wait);
  static Routine coFadeIn(float wait);
  /// A screen faded out for the one now starting.
  static inline bool arriving_ = false;
  /// The screen being built (or last built) was reached through Load.
  static inline bool arrived_ = false;
};

}  // namespace cw
