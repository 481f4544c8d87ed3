#include "game/EndGameZone.h"

#include "audio/SoundManager.h"
#include "game/GameController.h"
#include "build/GreenFigure.h"
#include "platform/engine/Scene.h"
#include "platform/physics/BoxCollider2D.h"

namespace cw {

void EndGameZone::Start() {
  if (auto* box = GetComponentInChildren<BoxCollider2D>(true)) bounds = box->bounds();
  greenFigure = scene()->FindObjectOfType<GreenFigure>();
}

void EndGameZone::Update() {
  GreenFigure* figure = greenFigure.get();
  if (!figure || isSend) return;
  // In the level editor the zone and the figure are being placed, not played.
  if (const GameController* gc = GameController::instance(); gc && gc->isLevelBuilder) return;
  // The pivot, not the collider: a figure counts only when its centre is in.
  const Vector3 p = figure->transform()->position();
  if (!bounds.Contains({p.x, p.y})) return;
  if (GameController* gc = GameController::instance()) gc->OnEndLevel();
  if (SoundManager* s = SoundManager::instance()) {
    s->PlayMusik(false);
    SoundManager::TaskDone();
  }
  if (SceneObject* e = effect.get()) e->SetActive(true);
  isSend = true;
}

}  // namespace cw
