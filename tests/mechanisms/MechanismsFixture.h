#pragma once
// The real play screen with helpers for machines: bodies, joints, connectors dropped where they
// lie (as the end of a drag joins them), and the state of the joints.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "build/BackPanel.h"
#include "build/ConnectorView.h"
#include "build/MainIcon.h"
#include "content/PlaySceneFixture.h"
#include "core/InputSystem.h"
#include "mechanisms/HingeManager.h"
#include "mechanisms/Joint.h"
#include "mechanisms/JointConnectionState.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace cw {

class MechanismsFixture : public PlaySceneFixture {
 protected:
  static SceneObject* BodyOf(const BuildObject* b) { return b->GetComponent<MainIcon>()->icon->gameObject(); }
  static Joint* JointOf(const BuildObject* b) { return b->GetComponent<Joint>(); }
  static SceneObject* Panel() { return BackPanel::instance()->gameObject(); }
  static bool Lists(const SceneObject* body, const BuildObject* connector) {
    const auto& list = body->GetComponent<HingeManager>()->ExtConnections;
    return std::any_of(list.begin(), list.end(), [connector](const Ref<SceneObject>& c) {
      return c.get() == connector->gameObject();
    });
  }

  /// How far apart the two ends of a connector's joint are, world units.
  static float Gap(const Joint* j) {
    const Joint2D* pj = j->hinge ? static_cast<const Joint2D*>(j->hinge.get()) : j->fixedJoint.get();
    if (!pj) return 1e9f;
    const Vector3 a = pj->transform()->TransformPoint(Vector3{pj->anchor().x, pj->anchor().y, 0});
    const Rigidbody2D* other = pj->connectedBody();
    const Vector3 b = other ? other->transform()->TransformPoint(Vector3{pj->connectedAnchor().x, pj->connectedAnchor().y, 0})
                            : Vector3{pj->connectedAnchor().x, pj->connectedAnchor().y, 0};
    return Vector2::Distance(a, b);
  }

  /// Frames that are not drawn (long physics runs), `each` after every one; the display is open
  /// again afterwards.
  void FramesUndrawn(int n, const std::function<void()>& each = {}) {
    Display::Close();
    for (int i = 0; i < n; ++i) {
      Frames(1);
      if (each) each();
    }
    Display::Open(1280, 720, true, "test", nullptr);
  }

  /// The object of that name, shown or hidden.
  SceneObject* Named(const std::string& name) const {
    for (SceneObject* o : scene->objects())
      if (o->name() == name) return o;
    return nullptr;
  }

  /// Press at `from`, drag in `steps` frames to `to`, release there.
  void DragTo(Vector2 from, Vector2 to, int steps = 4) {
    Press(from);
    for (int i = 1; i <= steps; ++i) Drag(from + (to - from) * (float(i) / float(steps)));
    Release(to);
  }
  /// A new part from the factory where the pointer is, on the front or back layer.
  BuildObject* BuildAt(BuildObjectType type, Vector2 world, bool front = true) {
    InputSystem::instance()->touchPosition(Px(world));
    GameController::instance()->isCurLayerUp = front;
    BuildObject* b = ObjectBuilder::instance()->Build(type);
    GameController::instance()->isCurLayerUp = true;
    return b;
  }

  /// A block, wheel or jet on the front (true) or back layer.
  BuildObject* Part(BuildObjectType type, Vector2 pos, bool front = true) {
    GameController::instance()->isCurLayerUp = front;
    BuildObject* b = Place(type, pos);
    GameController::instance()->isCurLayerUp = true;
    return b;
  }
  /// A connector put at `pos` and let go, as the end of a drag does.
  BuildObject* Drop(BuildObjectType type, Vector2 pos) {
    BuildObject* c = Place(type, pos);
    if (c) c->gameObject()->SendMessage("MoveStop");
    return c;
  }
};

}  // namespace cw
