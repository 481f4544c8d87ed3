/*
 * Gives the record components their shared steps for reading a build object's state and putting it
 * back. Position and angle are read from the body, found through MainIcon, but written to the
 * root, so the two agree only while the body sits at the root. Connectors are kept as the indices
 * of the objects they join, so those objects need their indx before PlaceConnector looks them up.
 */
#include "persistence/Serializable.h"

#include <cmath>

#include "build/BuildObject.h"
#include "build/Layers.h"
#include "build/MainIcon.h"
#include "build/ObjectBuilder.h"
#include "mechanisms/Joint.h"
#include "persistence/SolutionStorage.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace cw {

// Looks only at the direct parent, so go has to be the body itself; a body nested deeper counts as
// background.
int32_t Serializable::GetIndx(SceneObject* go) {
  if (!IsAlive(go)) return SolutionStorage::BACKGROUND_INDX;
  Transform* parent = go->transform()->parent();
  if (!parent) return SolutionStorage::BACKGROUND_INDX;
  const BuildObject* owner = parent->gameObject()->GetComponent<BuildObject>();
  return owner ? owner->indx : SolutionStorage::BACKGROUND_INDX;
}

SpriteRenderer* Serializable::BodySprite(BuildObject* buildObject) {
  const MainIcon* mi = buildObject->GetComponent<MainIcon>();
  return mi ? mi->icon.get() : nullptr;
}

SceneObject* Serializable::Body(BuildObject* buildObject) {
  SpriteRenderer* sprite = BodySprite(buildObject);
  return sprite ? sprite->gameObject() : buildObject->gameObject();
}

bool Serializable::Plausible(std::initializer_list<float> values) {
  for (float v : values)
    if (!(std::fabs(v) <= kFarthest)) return false;  // NaN fails the comparison too
  return true;
}

void Serializable::JoinedIndices(BuildObject* connector, int32_t& from, int32_t& to) {
  // Set first, so that the early return leaves both at the background. A joint with only one end
  // connected counts as joining nothing.
  from = to = SolutionStorage::BACKGROUND_INDX;
  const Joint* joint = connector->GetComponent<Joint>();
  if (!joint || !joint->connectedFrom || !joint->connectedTo) return;
  from = GetIndx(joint->connectedFrom.get());
  to = GetIndx(joint->connectedTo.get());
}

void Serializable::PlaceConnector(BuildObject* connector, float x, float y, float z, int32_t from, int32_t to) {
  Joint* joint = connector->GetComponent<Joint>();
  // A record applied to a joined connector again must not leave its old joint behind.
  if (joint) joint->Disconnect();
  // Moved between Disconnect and Connect, while the connector holds nothing.
  connector->transform()->SetPosition({x, y, z});
  if (joint) joint->Connect(from, to);
}

void Serializable::ApplyLayer(BuildObject* buildObject, int32_t layer) {
  const int32_t made = ObjectBuilder::GetLayer(buildObject->type);
  // A part may sit on either build layer, whichever its kind starts on; another kind may have only
  // its own starting layer or the default one.
  const bool part = made == Layers::BuildObjectUp || made == Layers::BuildObjectDown;
  const bool fits = part ? layer == Layers::BuildObjectUp || layer == Layers::BuildObjectDown
                         : layer == made || layer == Layers::DefaultLayer;
  if (fits) {
    buildObject->SetLayer(layer);
    return;
  }
  // Only this fallback sets the drawing order as well, since the stored layer was not used.
  buildObject->SetLayer(made);
  ObjectBuilder::SetOrderByLayer(buildObject->gameObject(), made);
}

void Serializable::ScaleMass(Rigidbody2D* rb, float oldArea, float newArea) {
  // A part drawn with no area has no mass to scale from; it keeps the template's.
  if (!(oldArea > 0) || !(newArea > 0) || oldArea == newArea) return;
  // Scales the current mass, so oldArea must be the area that mass belongs to: mass 4 going from
  // area 2 to 3 becomes 6. A second call with the same areas would scale it again.
  rb->SetMass(rb->mass() * (newArea / oldArea));
}

void Serializable::LogUnreadable(const char* component, const BuildObject* buildObject, const std::string& reason) {
  Log::Warn("%s: record of %s not read: %s", component, buildObject->gameObject()->name().c_str(), reason.c_str());
}

Serializable::Place Serializable::BodyPlace(BuildObject* buildObject) {
  const Transform* body = Body(buildObject)->transform();
  return {body->position(), body->eulerZ(), buildObject->gameObject()->layer(), buildObject->indx};
}

void Serializable::PutPlace(BuildObject* buildObject, const Place& place, bool turn) {
  Transform* root = buildObject->transform();
  // Records without a rotation pass turn as false; the root then keeps its angle instead of being
  // set to 0.
  if (turn) root->SetRotation(place.angle);
  root->SetPosition(place.position);
  ApplyLayer(buildObject, place.layer);
  buildObject->indx = place.indx;
}

Vector3 Serializable::RootPosition(BuildObject* buildObject) { return buildObject->transform()->position(); }

}  // namespace cw
