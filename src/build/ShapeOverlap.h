#pragma once
// What the placement-error kinds of build objects share: the views they colour and restore, and
// the flag whose change shows the error colour or the object's last view.
#include "build/ObjectOverlap.h"

namespace cw {

class MainIcon;
class ObjectState;
class SpriteRenderer;

class ShapeOverlap : public ObjectOverlap {
 public:
  Ref<MainIcon> mainIcon;
  Ref<ObjectState> objectState;
  /// The body sprite (icon of mainIcon).
  Ref<SpriteRenderer> spriteRenderer;

  /// Takes the views and sets this kind's message.
  void Start() override;

  bool inError() const { return _inError; }
  /// Only a change does anything: on paints the body in the error colour at once; off shows
  /// the last recorded view again.
  void inError(bool value);
  void SetError(bool isError) override { inError(isError); }
  /// Sends the last recorded view message again.
  void RestoreView();

 protected:
  /// The body's transform, or null.
  Transform* Body() const;
};

}  // namespace cw
