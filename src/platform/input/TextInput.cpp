/*
 * Gathers typed characters in one shared string until Take hands them over and empties it. Window
 * events count only while SetActive has typing switched on; Type adds text either way.
 */
#include "platform/input/TextInput.h"

#include <SDL.h>

namespace cw {

namespace {
std::string gTyped;
bool gActive = false;
}  // namespace

void TextInput::ProcessSdlEvent(const SDL_Event& e) {
  if (!gActive) return;
  if (e.type == SDL_TEXTINPUT) {
    gTyped += e.text.text;
  } else if (e.type == SDL_KEYDOWN) {
    if (e.key.keysym.sym == SDLK_BACKSPACE) gTyped += '\b';
    if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) gTyped += '\n';
  }
}

std::string TextInput::Take() {
  std::string out;
  out.swap(gTyped);
  return out;
}

void TextInput::Type(const std::string& text) { gTyped += text; }

void TextInput::SetActive(bool on) {
  // A repeated call stops here, so focusChanged hears each switch once.
  if (on == gActive) return;
  gActive = on;
  if (SDL_WasInit(SDL_INIT_VIDEO)) on ? SDL_StartTextInput() : SDL_StopTextInput();
  if (focusChanged) focusChanged(on);
}

void TextInput::Clear() { gTyped.clear(); }

}  // namespace cw
