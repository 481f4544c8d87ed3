#include "game/LevelPanel.h"

#include "build/BackPanel.h"
#include "camera/CameraController.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace cw {

void LevelPanel::Start() {
  auto* own = GetComponent<SpriteRenderer>();
  BackPanel* panel = BackPanel::instance();
  if (!own || !panel) return;
  const Vector2 size = own->worldSize();
  const Vector3 at = transform()->position();
  // Only the scene's panel draws; this piece just says where it goes.
  own->SetEnabled(false);

  Transform* pt = panel->transform();
  pt->SetPosition({at.x, at.y, pt->position().z});
  const Vector3 scale = pt->lossyScale();
  const Vector2 local{size.x / (scale.x != 0 ? scale.x : 1), size.y / (scale.y != 0 ? scale.y : 1)};
  if (auto* sprite = panel->GetComponent<SpriteRenderer>()) sprite->size = local;
  auto* box = panel->GetComponent<BoxCollider2D>();
  if (box) box->SetSize(local);
  // The camera took the panel's bounds when it was made; give it the new ones.
  if (CameraController* cc = CameraController::instance())
    cc->screenSize = Rect{at.x - size.x / 2, at.y - size.y / 2, size.x, size.y};
}

}  // namespace cw
