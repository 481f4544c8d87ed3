#include "build/ColorSheme.h"

#include "build/Layers.h"
#include "build/PlayMode.h"
#include "platform/engine/SceneObject.h"

namespace cw {

namespace {
// Soft, warm and readable on the slate play field: handles are light and calm, the handle in use
// is amber, errors a clear red that no part colour comes close to.
ColorSheme MakeGame() {
  ColorSheme c;
  c.disableControl = Color::Hex(0xf4f7fb, 0);
  c.visibleControl = Color::Hex(0xf4f7fb, 0.9f);
  c.selectedControl = Color::Hex(0xffc145);
  c.visibleMainIcon = {Color::Hex(0xf4f7fb, 0.35f), Color::Hex(0xc4cad3, 0.35f)};
  c.selectedMainIcon = {Color::Hex(0xffc145, 0.45f), Color::Hex(0xd1a23f, 0.45f)};
  c.errorMainIcon = Color::Hex(0xe5484d);
  c.motors = {Color::Hex(0x4c9aff), Color::Hex(0xff8b3d), Color::Hex(0x36b37e), Color::Hex(0xb37feb),
              Color::Hex(0xffd23f), Color::Hex(0xff5c8a), Color::Hex(0x2ec4b6), Color::Hex(0x9aa5b1)};
  return c;
}
}  // namespace

ColorSheme& ColorSheme::Game() {
  static ColorSheme game = MakeGame();
  return game;
}

const ColorSheme& ColorSheme::Current() {
  if (PlayMode* gc = PlayMode::instance())
    if (gc->colorSheme) return *gc->colorSheme;
  return Game();
}

int ColorSheme::ByLayer(const SceneObject* gameObject) {
  return gameObject && gameObject->layer() == Layers::BuildObjectUp ? 0 : 1;
}

}  // namespace cw
