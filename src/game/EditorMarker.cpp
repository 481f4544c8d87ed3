/*
 * Hides the sprites unless a GameController reports the level builder; only the renderers are
 * disabled, not their objects.
 */
#include "game/EditorMarker.h"

#include "game/GameController.h"
#include "platform/render/SpriteRenderer.h"

namespace cw {

void EditorMarker::Start() {
  const GameController* gc = GameController::instance();
  if (gc && gc->isLevelBuilder) return;
  for (SpriteRenderer* sr : gameObject()->GetComponentsInChildren<SpriteRenderer>(true)) sr->SetEnabled(false);
}

}  // namespace cw
