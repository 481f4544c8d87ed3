/*
 * The state lives in the current scene, while a static hand-off carries level and pack across a
 * change. LoadScene fills it; Begin or TakeHandOff empties it, so it serves one screen.
 */
#include "core/PlayState.h"

namespace cw {

PlayState& PlayState::Current() {
  if (Scene* s = SceneManager::Current()) {
    if (PlayState* state = s->GetSystem<PlayState>()) return *state;
    // A scene put together by hand (tests, tools) starts its state when first asked.
    Begin(*s);
    return *s->GetSystem<PlayState>();
  }
  // Shared and wiped on each such call, so writes to it do not last.
  static PlayState none;
  none.Clear();
  return none;
}

void PlayState::Begin(Scene& scene) {
  PlayState* state = scene.AddSystem<PlayState>();
  state->Clear();
  if (handoff_) {
    state->level = handoff_->level;
    state->pack = handoff_->pack;
  }
  handoff_.reset();
}

void PlayState::Clear() {
  level = 0;
  pack = nullptr;
  isChainMode = inRecord = hasRecord = isPaused = false;
}

void PlayState::TakeHandOff() {
  if (!handoff_) return;
  // Copied out first: Current() may run Begin, which empties handoff_.
  const Handoff h = *handoff_;
  handoff_.reset();
  PlayState& state = Current();
  state.level = h.level;
  state.pack = h.pack;
}

void PlayState::LoadScene(const std::string& name) {
  const PlayState& now = Current();
  HandOff({now.level, now.pack});
  SceneManager::LoadScene(name);
}

void PlayState::DropHandOff() { handoff_.reset(); }

void PlayState::ForgetPacks() {
  if (Scene* s = SceneManager::Current())
    if (PlayState* state = s->GetSystem<PlayState>()) state->pack = nullptr;
  // A waiting hand-off holds the same raw pointer, which Begin would copy into the next screen;
  // its level stays.
  if (handoff_) handoff_->pack = nullptr;
}

}  // namespace cw
