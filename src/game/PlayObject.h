#pragma once
// The switch of one object's rigid body between its build type and its simulation type.
// Sits on the scene object that carries the Rigidbody2D (a build object's body).
#include "platform/engine/Component.h"
#include "platform/physics/Rigidbody2D.h"

namespace cw {

class PlayObject : public Component {
 public:
  using BodyType = Rigidbody2D::BodyType;

  BodyType typeInBuild = BodyType::Static;
  BodyType typeInPlay = BodyType::Dynamic;
  /// The rigid body of the same object, fetched when the scene starts; may be empty.
  Ref<Rigidbody2D> rigidBody;

  /// Takes the body and, unless a run is under way, gives it typeInBuild.
  void Start() override;
  /// typeInPlay (true) or typeInBuild (false); nothing without a rigid body.
  void Activate(bool isActive);
};

}  // namespace cw
