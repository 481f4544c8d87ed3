/*
 * Creates both flags together on first use and keeps them until Reset destroys them, which leaves
 * earlier references dangling, so fetch a flag anew each time.
 */
#include "audio/SoundSettings.h"

#include <memory>

namespace cw {

namespace {

struct State {
  BoolPrefs isMusik{"isMusik"};
  BoolPrefs isSound{"isSound"};
};

std::unique_ptr<State>& Slot() {
  static std::unique_ptr<State> s;
  return s;
}

State& Get() {
  auto& s = Slot();
  if (!s) s = std::make_unique<State>();
  return *s;
}

}  // namespace

BoolPrefs& SoundSettings::isMusik() { return Get().isMusik; }
BoolPrefs& SoundSettings::isSound() { return Get().isSound; }
void SoundSettings::Reset() { Slot().reset(); }

}  // namespace cw
