/*
 * Shows a placement error on a build object by tinting its body sprite, and clears it by having
 * ObjectState restore the view. Start has to run first, since the sprite and the state are looked
 * up there.
 */
#include "build/ShapeOverlap.h"

#include "build/ColorSheme.h"
#include "build/MainIcon.h"
#include "build/ObjectState.h"
#include "platform/render/SpriteRenderer.h"

namespace cw {

void ShapeOverlap::Start() {
  mainIcon = GetComponent<MainIcon>();
  objectState = GetComponent<ObjectState>();
  if (MainIcon* mi = mainIcon.get()) spriteRenderer = mi->icon;
  errorMessage = "Error! Wrong Position.";
}

Transform* ShapeOverlap::Body() const {
  SpriteRenderer* sr = spriteRenderer.get();
  return sr ? sr->transform() : nullptr;
}

void ShapeOverlap::inError(bool value) {
  // Repeated calls with the same value stop here, so the view is not restored again and again.
  if (value == _inError) return;
  _inError = value;
  if (value) {
    if (SpriteRenderer* sr = spriteRenderer.get()) sr->color = ColorSheme::Current().errorMainIcon;
  } else {
    RestoreView();
  }
}

void ShapeOverlap::RestoreView() {
  if (ObjectState* os = objectState.get()) os->Restore();
}

}  // namespace cw
