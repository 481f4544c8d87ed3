#include "mechanisms/Joint.h"

#include <algorithm>
#include <cmath>

#include "build/BackPanel.h"
#include "build/BuildObject.h"
#include "build/ObjectBuilder.h"
#include "build/Highlight.h"
#include "build/MainIcon.h"
#include "build/ZOrder.h"
#include "core/EventManager.h"
#include "build/PlayMode.h"
#include "mechanisms/HingeManager.h"
#include "mechanisms/JointConnectionState.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace cw {

namespace {

/// The colliders at a point, in the engine's order (nearest first).
std::vector<RaycastHit2D> CollidersAt(Vector2 position) { return Physics2D::RaycastAll(position, Vector2{0, 0}); }

void DestroyNow(Component* c) {
  if (!IsAlive(c)) return;
  if (Scene* s = c->scene()) s->DestroyImmediate(c);
}

}  // namespace

Joint::Joint() {
  Answer("MoveStart", &Joint::MoveStart);
  Answer("MoveStop", &Joint::MoveStop);
}

void Joint::Awake() {
  state = GetComponent<JointConnectionState>();
  SetError(false);
}

void Joint::Start() {
  EventManager::Subscribe(PlayMode::eBuildMode, {this, &Joint::OnChangeMode});
  EventManager::Subscribe(PlayMode::eSimulationMode, {this, &Joint::OnChangeMode});
  subscribed_ = true;
}

void Joint::OnChangeMode(const std::any&) {
  const PlayMode* gc = PlayMode::instance();
  if (!gc) return;
  // Touches do nothing to parts in simulation, and the collider would ride on the body it joins.
  for (Collider2D* c : gameObject()->GetComponentsInChildren<Collider2D>(true)) c->SetEnabled(gc->isBuildMode);
}

void Joint::Update() {
  if (scanEnable) ScanForConnections(Position2D());
}

void Joint::OnDestroy() {
  if (subscribed_) {
    EventManager::Unsubscribe(PlayMode::eBuildMode, {this, &Joint::OnChangeMode});
    EventManager::Unsubscribe(PlayMode::eSimulationMode, {this, &Joint::OnChangeMode});
    subscribed_ = false;
  }
  ResetHighlits();
  ReleaseJoints();
  connectedFrom = nullptr;
  connectedTo = nullptr;
}

Vector2 Joint::Position2D() const {
  const Vector3 p = transform()->position();
  return {p.x, p.y};
}

void Joint::SetError(bool isError) {
  if (JointConnectionState* s = state.get()) s->SetError(isError);
}

Vector2 Joint::GetPositionByRotate(Vector2 inputPos, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return {inputPos.x * c + inputPos.y * s, inputPos.y * c - inputPos.x * s};
}

void Joint::AddHint(SceneObject* from, SceneObject* to) {
  if (!IsAlive(from) || !IsAlive(to) || from == to) return;
  // One physics joint at a time: a re-join replaces the old one.
  if (hinge || fixedJoint) ReleaseJoints();

  Transform* ft = from->transform();
  const Vector2 local = PlaceOn(from);
  const Vector3 scale = ft->localScale();
  auto div = [](float a, float b) { return std::fabs(b) > 1e-6f ? a / b : a; };
  const Vector2 anchor{div(local.x, scale.x), div(local.y, scale.y)};
  Rigidbody2D* toBody = to->GetComponent<Rigidbody2D>();

  if (isFixed) {
    auto* fj = from->AddComponent<FixedJoint2D>();
    fj->SetConnectedBody(toBody);
    fj->SetAnchor(anchor);
    fixedJoint = fj;
  } else {
    auto* h = from->AddComponent<HingeJoint2D>();
    h->SetConnectedBody(toBody);
    h->SetAnchor(anchor);
    h->SetUseMotor(isMotor);
    if (isMotor) {
      JointMotor2D m = h->motor();
      m.maxMotorTorque = kMotorTorqueLimit;
      h->SetMotor(m);
    }
    hinge = h;
  }
  // The connected anchor is configured by the engine: the bodies are joined where they lie.

  if (auto* hm = to->GetComponent<HingeManager>()) hm->ExtConnections.emplace_back(gameObject());
  connectedFrom = from;
  connectedTo = to;
}

Vector2 Joint::PlaceOn(SceneObject* from) {
  Transform* t = transform();
  Transform* ft = from->transform();
  const Vector3 fp = ft->position();
  Vector3 p = t->position();
  // Just in front of the body that carries it.
  p.z = fp.z - 0.05f;
  t->SetPosition(p);
  Vector2 local = GetPositionByRotate(Vector2{p.x - fp.x, p.y - fp.y}, ft->eulerZ() * 0.017453292f);

  // A connector dropped near a wheel's centre goes on its axle.
  const BuildObject* owner = from->GetComponentInParent<BuildObject>();
  if (owner && owner->type == BuildObjectType::circle && std::fabs(local.x) < centerAccuracy &&
      std::fabs(local.y) < centerAccuracy) {
    t->SetPosition({fp.x, fp.y, p.z});
    local = {0, 0};
  }
  t->SetParent(ft, true);
  return local;
}

void Joint::Replace(Vector3 position) {
  SceneObject* from = connectedFrom.get();
  if (!from || !alive()) return;
  transform()->SetParent(nullptr, true);
  transform()->SetPosition(position);
  PlaceOn(from);
}

bool Joint::HaveOject(const std::vector<RaycastHit2D>& hits, const SceneObject* go) {
  if (!go) return false;
  return std::any_of(hits.begin(), hits.end(),
                     [go](const RaycastHit2D& h) { return h.collider && h.collider->gameObject() == go; });
}

bool Joint::CanConnectForPrev(Vector2 position) {
  if (!connectedFromPrev || !connectedToPrev) return false;
  const std::vector<RaycastHit2D> hits = CollidersAt(position);
  return HaveOject(hits, connectedFromPrev.get()) && HaveOject(hits, connectedToPrev.get());
}

bool Joint::CanConnect(Vector2 position, SceneObject*& goFrom, SceneObject*& goTo) {
  goFrom = nullptr;
  goTo = nullptr;
  const std::vector<RaycastHit2D> hits = CollidersAt(position);
  // Every hit counts here, joinable or not.
  if (hits.size() < 2) return false;
  for (const RaycastHit2D& h : hits) {
    if (!h.collider) continue;
    SceneObject* go = h.collider->gameObject();
    if (!go->GetComponent<HingeManager>()) continue;
    if (!goFrom) {
      goFrom = go;
    } else if (go != goFrom) {  // a body with two colliders is still one body
      goTo = go;
      return true;
    }
  }
  goFrom = nullptr;
  return false;
}

bool Joint::Connect(Vector2 position) {
  SceneObject* from = nullptr;
  SceneObject* to = nullptr;
  if (CanConnectForPrev(position)) {
    // The remembered pair keeps its roles whatever order the query lists them in.
    from = connectedFromPrev.get();
    to = connectedToPrev.get();
  } else if (!CanConnect(position, from, to)) {
    SetError(true);
    return false;
  }
  if (!from->GetComponent<Highlight>() || !to->GetComponent<Highlight>()) {
    SetError(true);
    return false;
  }
  AddHint(from, to);
  SetError(false);
  return true;
}

SceneObject* Joint::SceneObjectByIdx(int indx) {
  // 0 stands for the panel even while a new object still carries 0 before the next numbering.
  if (indx > 0)
    if (BuildObject* b = ObjectBuilder::FindByIndex(indx)) {
      const MainIcon* mi = b->GetComponent<MainIcon>();
      return mi && mi->icon ? mi->icon->gameObject() : nullptr;
    }
  BackPanel* panel = BackPanel::instance();
  return panel ? panel->gameObject() : nullptr;
}

void Joint::Connect(int fromIndx, int toIndx) {
  // Both ends the same (an unjoined connector is written 0 and 0) joins nothing: the connector
  // is judged by what lies under it, as when it was dropped, and stays in error over nothing.
  SceneObject* from = fromIndx == toIndx ? nullptr : SceneObjectByIdx(fromIndx);
  SceneObject* to = fromIndx == toIndx ? nullptr : SceneObjectByIdx(toIndx);
  if (from && to && from != to) {
    AddHint(from, to);
    return;
  }
  ConnectHinge();
}

void Joint::Connect() {
  if (!alive() || !gameObject()) return;
  transform()->SetParent(nullptr, true);
  if (ZOrder* z = ZOrder::instance()) z->UpInZOrder(gameObject());
  ConnectHinge();
}

void Joint::ConnectHinge() {
  if (!alive() || !gameObject()) return;
  const bool ok = Connect(Position2D());
  gameObject()->SendMessage(ok ? "UnselectedView" : "ErrorView");
}

void Joint::ReleaseJoints() {
  DestroyNow(hinge.get());
  DestroyNow(fixedJoint.get());
  hinge = nullptr;
  fixedJoint = nullptr;
  if (SceneObject* to = connectedTo.get())
    if (auto* hm = to->GetComponent<HingeManager>()) {
      SceneObject* self = gameObject();
      std::erase_if(hm->ExtConnections, [self](const Ref<SceneObject>& c) { return !c || c == self; });
    }
}

void Joint::Disconnect() {
  if (!hinge && !fixedJoint && !connectedFrom && !connectedTo) return;
  // The connector still travels with the build object that owns the body it hung on.
  if (SceneObject* from = connectedFrom.get()) transform()->SetParent(from->transform()->parent(), true);
  ReleaseJoints();
  connectedFrom = nullptr;
  connectedTo = nullptr;
}

void Joint::UpdateConnection() {
  // A running machine keeps its joints: re-joining it where a loaded joint has stretched could
  // part it, and would stop its motors.
  const PlayMode* gc = PlayMode::instance();
  if (gc && !gc->isBuildMode && IsConnected() && (hinge || fixedJoint)) return;
  connectedFromPrev = connectedFrom;
  connectedToPrev = connectedTo;
  Disconnect();
  Connect();
  connectedFromPrev = nullptr;
  connectedToPrev = nullptr;
}

void Joint::ResetHighlits() {
  if (Highlight* h = hgFrom.get()) h->DoHighlight(false);
  if (Highlight* h = hgTo.get()) h->DoHighlight(false);
  hgFrom = nullptr;
  hgTo = nullptr;
}

void Joint::ScanForConnections(Vector2 position) {
  SceneObject* a = nullptr;
  SceneObject* b = nullptr;
  if (!CanConnect(position, a, b)) {
    if (Highlight* h = hgTo.get()) h->DoHighlight(false);
    hgTo = nullptr;
    if (Highlight* h = hgFrom.get()) h->DoHighlight(false);
    hgFrom = nullptr;
    return;
  }
  Highlight* h1 = a->GetComponent<Highlight>();
  Highlight* h2 = b->GetComponent<Highlight>();
  // Only a slot whose candidate changed is switched.
  if (hgFrom.get() != h1) {
    if (Highlight* h = hgFrom.get()) h->DoHighlight(false);
    if (h1) h1->DoHighlight(true);
  }
  if (hgTo.get() != h2) {
    if (Highlight* h = hgTo.get()) h->DoHighlight(false);
    if (h2) h2->DoHighlight(true);
  }
  hgFrom = h1;
  hgTo = h2;
}

void Joint::MoveStart() {
  Disconnect();
  transform()->SetParent(nullptr, true);
  scanEnable = true;
}

void Joint::MoveStop() {
  ResetHighlits();
  scanEnable = false;
  ConnectHinge();
}

}  // namespace cw
