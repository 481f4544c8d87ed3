/*
 * Polls a circle on each physics step and turns the change from no figure to a figure into one
 * call on the Star.
 */
#include "game/StarPickup.h"

#include "game/GameController.h"
#include "build/GreenFigure.h"
#include "game/Star.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

namespace cw {

void StarPickup::FixedUpdate() {
  const GameController* gc = GameController::instance();
  if (!gc || gc->isBuildMode) {
    // Cleared so that a figure already inside when the next run starts counts as an arrival.
    inside_ = false;
    return;
  }
  const Vector3 p = transform()->position();
  Collider2D* figure = nullptr;
  for (Collider2D* c : Physics2D::OverlapCircleAll({p.x, p.y}, radius))
    if (c && c->gameObject()->GetComponent<GreenFigure>()) figure = c;
  const bool was = inside_;
  inside_ = figure != nullptr;
  if (figure && !was)
    if (Star* star = GetComponent<Star>()) star->OnTriggerEnter2D(figure);
}

}  // namespace cw
