#include "content/templates/BuildObjectTemplates.h"

#include <string>

#include "build/BoltView.h"
#include "build/BoxRegion.h"
#include "build/BuildObject.h"
#include "build/CircleRegion.h"
#include "build/Highlight.h"
#include "build/Layers.h"
#include "build/MainIcon.h"
#include "build/MotorView.h"
#include "build/ObjectState.h"
#include "build/RectangleAdapter.h"
#include "build/RivetView.h"
#include "build/Touchable.h"
#include "game/PlayObject.h"
#include "mechanisms/HingeManager.h"
#include "platform/engine/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace cw {

namespace {

using BodyType = Rigidbody2D::BodyType;

// One colour per kind, chosen to stay apart from each other, from the slate field and from the
// error red. These are front-layer colours: MainIcon darkens parts on the back layer.
constexpr Color kBlock = Color::Hex(0xf2a541);
constexpr Color kWheel = Color::Hex(0x3fa7d6);
constexpr Color kJet = Color::Hex(0x9b7ede);
constexpr Color kBolt = Color::Hex(0xd5dce4);
constexpr Color kMotor = Color::Hex(0xef6f9c);
constexpr Color kRivet = Color::Hex(0xe8c872);
constexpr Color kMarker = Color::Hex(0xffffff, 0.3f);
constexpr Color kStaticShape = Color::Hex(0x8a97a8);
constexpr Color kLooseShape = Color::Hex(0xb08968);
constexpr Color kFigure = Color::Hex(0x5ccf3a);
// Zones are drawn see-through by their shape; their colours are given opaque.
constexpr Color kEndZone = Color::Hex(0xffd23f);
constexpr Color kRedZone = Color::Hex(0xff4d4f);
constexpr Color kGravityZone = Color::Hex(0x4c9aff);
constexpr Color kStar = Color::Hex(0xffd23f);
constexpr Color kCameraFrame = Color::Hex(0xf4f7fb, 0.7f);

// Sorting orders: zones behind everything, parts, then connectors and stars over the parts
// (a dragged connector goes to 3, see ConnectorView).
constexpr int kZoneOrder = -1;
constexpr int kPartOrder = 0;
constexpr int kConnectorOrder = 1;

constexpr Vector2 kBlockSize{4, 2};
constexpr float kWheelRadius = 1.6f;  // at scale 1; records size the sprite as 3.2 x scale
constexpr float kConnectorSize = 0.6f;

SceneObject* Root(Scene& s, Transform* parent, const char* name, BuildObjectType type, int layer) {
  SceneObject* root = s.CreateObject(name, parent);
  root->SetLayer(layer);
  root->AddComponent<BuildObject>()->type = type;
  root->AddComponent<ObjectState>();
  return root;
}

struct Body {
  SceneObject* go;
  SpriteRenderer* sprite;
};

// The body: the sprite that MainIcon fades, the touch handle that starts a move, and the parts
// connectors and highlights look for. Its collider and rigid body are added by the caller.
Body AddBody(Scene& s, SceneObject* root, SpriteShape shape, Color color, Vector2 size, int order,
             bool colorByLayer, int priority = Layers::touthPriorityLow) {
  SceneObject* go = s.CreateObject("body", root->transform());
  go->SetLayer(root->layer());
  auto* sprite = go->AddComponent<SpriteRenderer>(shape, color, size);
  sprite->sortingOrder = order;
  go->AddComponent<Highlight>()->spriteRenderer = sprite;
  go->AddComponent<HingeManager>();
  // The move state fills these lists once moving exists.
  go->AddComponent<Touchable>()->priority = priority;
  auto* icon = root->AddComponent<MainIcon>();
  icon->icon = sprite;
  icon->colorByLayer = colorByLayer;
  return {go, sprite};
}

Rigidbody2D* AddRigidbody(SceneObject* go, float mass, bool movesInPlay) {
  auto* rb = go->AddComponent<Rigidbody2D>();
  rb->SetBodyType(BodyType::Static);
  rb->SetMass(mass);
  if (movesInPlay) go->AddComponent<PlayObject>();
  return rb;
}

BoxCollider2D* AddBox(SceneObject* go, Vector2 size, bool trigger = false) {
  auto* c = go->AddComponent<BoxCollider2D>();
  c->SetSize(size);
  c->SetTrigger(trigger);
  return c;
}

CircleCollider2D* AddCircle(SceneObject* go, float radius, bool trigger = false) {
  auto* c = go->AddComponent<CircleCollider2D>();
  c->SetRadius(radius);
  c->SetTrigger(trigger);
  return c;
}

// --- the player's parts

SceneObject* RectangleObject(Scene& s, Transform* parent) {
  SceneObject* root = Root(s, parent, "rectangle", BuildObjectType::rectangle, Layers::BuildObjectUp);
  Body b = AddBody(s, root, SpriteShape::RoundedBox, kBlock, kBlockSize, kPartOrder, true);
  AddRigidbody(b.go, kBlockSize.x * kBlockSize.y * 0.1f, true);
  AddBox(b.go, kBlockSize);
  b.go->AddComponent<RectangleAdapter>();
  b.go->AddComponent<BoxRegion>();
  // The rotate handle and the scale frame join here with rotating and resizing.
  return root;
}

SceneObject* CircleObject(Scene& s, Transform* parent) {
  SceneObject* root = Root(s, parent, "circle", BuildObjectType::circle, Layers::BuildObjectUp);
  const float d = kWheelRadius * 2;
  Body b = AddBody(s, root, SpriteShape::Wheel, kWheel, {d, d}, kPartOrder, true);
  const float r = 0.5f;  // the wheel's mass rule: r = scale / 2
  AddRigidbody(b.go, r * (r * 3.1415927f) * 1.14f, true);
  AddCircle(b.go, kWheelRadius);
  b.go->AddComponent<CircleRegion>();
  return root;
}

SceneObject* JetObject(Scene& s, Transform* parent) {
  SceneObject* root = Root(s, parent, "jet", BuildObjectType::jet, Layers::BuildObjectUp);
  const Vector2 size{2.0f, 0.95f};
  Body b = AddBody(s, root, SpriteShape::Jet, kJet, size, kPartOrder, true);
  AddRigidbody(b.go, 0.3f, true);
  // The body of the jet without its flame: the flame overlaps nothing.
  auto* poly = b.go->AddComponent<PolygonCollider2D>();
  poly->SetPoints({{-0.55f, -0.4f}, {0.8f, -0.4f}, {1.0f, 0.0f}, {0.8f, 0.4f}, {-0.55f, 0.4f}});
  return root;
}

template <class View>
SceneObject* Connector(Scene& s, Transform* parent, const char* name, BuildObjectType type, SpriteShape shape,
                       Color color) {
  SceneObject* root = Root(s, parent, name, type, Layers::NonOverlap);
  // The marker first: at the same order and depth, it is drawn under the connector.
  SceneObject* aria = s.CreateObject("selectedAria", root->transform());
  aria->SetLayer(Layers::NonOverlap);
  auto* marker = aria->AddComponent<SpriteRenderer>(SpriteShape::Circle, kMarker,
                                                    Vector2{kConnectorSize * 1.9f, kConnectorSize * 1.9f});
  marker->sortingOrder = kConnectorOrder;
  marker->borderWidth = 0;  // a soft halo, not a coin
  marker->SetEnabled(false);

  SceneObject* icon = s.CreateObject("icon", root->transform());
  icon->SetLayer(Layers::NonOverlap);
  auto* sprite = icon->AddComponent<SpriteRenderer>(shape, color, Vector2{kConnectorSize, kConnectorSize});
  sprite->sortingOrder = kConnectorOrder;
  // A trigger: the connector must not push the parts it joins. It wins the touch over them.
  AddCircle(icon, kConnectorSize * 0.5f, true);
  icon->AddComponent<Touchable>()->priority = Layers::touthPriorityHigh;

  auto* main = root->AddComponent<MainIcon>();
  main->icon = sprite;
  main->colorByLayer = false;
  auto* view = root->AddComponent<View>();
  view->mainIcon = sprite;
  view->selectedAria = marker;
  // The joint and its connection state join here with joints.
  return root;
}

SceneObject* BoltObject(Scene& s, Transform* parent) {
  return Connector<BoltView>(s, parent, "bolt", BuildObjectType::bolt, SpriteShape::Bolt, kBolt);
}
SceneObject* MotorObject(Scene& s, Transform* parent) {
  return Connector<MotorView>(s, parent, "motor", BuildObjectType::motor, SpriteShape::Motor, kMotor);
}
SceneObject* RivetObject(Scene& s, Transform* parent) {
  return Connector<RivetView>(s, parent, "rivet", BuildObjectType::rivet, SpriteShape::Rivet, kRivet);
}

SceneObject* ComplexObject(Scene& s, Transform* parent) {
  // The group itself; its members become its children. The group's frame and views join here
  // with groups.
  return Root(s, parent, "complex", BuildObjectType::complex, Layers::NonOverlap);
}

// --- level pieces (the editor's kinds). They keep their template layer: shapes on SceneObjects,
// so the player's parts may not overlap them; everything else on NonOverlap.

SceneObject* LevelRectangle(Scene& s, Transform* parent, const char* name, BuildObjectType type, Color color,
                            bool loose) {
  SceneObject* root = Root(s, parent, name, type, Layers::SceneObjects);
  const Vector2 size{4, 1};
  Body b = AddBody(s, root, SpriteShape::Box, color, size, kPartOrder, false);
  AddRigidbody(b.go, size.x * size.y * 0.1f, loose);
  AddBox(b.go, size);
  b.go->AddComponent<RectangleAdapter>();
  return root;
}

SceneObject* LevelCircle(Scene& s, Transform* parent, const char* name, BuildObjectType type, Color color,
                         bool loose) {
  SceneObject* root = Root(s, parent, name, type, Layers::SceneObjects);
  const float r = 1.0f;
  Body b = AddBody(s, root, SpriteShape::Circle, color, {2 * r, 2 * r}, kPartOrder, false);
  AddRigidbody(b.go, r * r * 3.1415927f * 0.1f, loose);
  AddCircle(b.go, r);
  return root;
}

SceneObject* StaticRectangle(Scene& s, Transform* p) {
  return LevelRectangle(s, p, "staticRectangle", BuildObjectType::sRectangle, kStaticShape, false);
}
SceneObject* DynamicRectangle(Scene& s, Transform* p) {
  return LevelRectangle(s, p, "dynamicRectangle", BuildObjectType::dRectangle, kLooseShape, true);
}
SceneObject* StaticCircle(Scene& s, Transform* p) {
  return LevelCircle(s, p, "staticCircle", BuildObjectType::sCircle, kStaticShape, false);
}
SceneObject* DynamicCircle(Scene& s, Transform* p) {
  return LevelCircle(s, p, "dynamicCircle", BuildObjectType::dCircle, kLooseShape, true);
}

SceneObject* GreenCircle(Scene& s, Transform* parent) {
  SceneObject* root = Root(s, parent, "greenCircle", BuildObjectType::gCircle, Layers::NonOverlap);
  const float r = 0.8f;
  Body b = AddBody(s, root, SpriteShape::Figure, kFigure, {2 * r * 0.8f, 2 * r}, kConnectorOrder, false);
  AddRigidbody(b.go, 1.0f, true);
  AddCircle(b.go, r);
  return root;
}

SceneObject* Zone(Scene& s, Transform* parent, const char* name, BuildObjectType type, Color color, Vector2 size) {
  SceneObject* root = Root(s, parent, name, type, Layers::NonOverlap);
  Body b = AddBody(s, root, SpriteShape::Zone, color, size, kZoneOrder, false);
  AddBox(b.go, size, true);
  return root;
}

SceneObject* YellowZone(Scene& s, Transform* p) {
  return Zone(s, p, "yellowZone", BuildObjectType::yRectangle, kEndZone, {3, 3});
}
SceneObject* RedZone(Scene& s, Transform* p) {
  return Zone(s, p, "redZone", BuildObjectType::rRectangle, kRedZone, {3, 3});
}
SceneObject* GravityZone(Scene& s, Transform* p) {
  return Zone(s, p, "gravityZone", BuildObjectType::bRectangle, kGravityZone, {4, 4});
}

SceneObject* Star(Scene& s, Transform* parent) {
  SceneObject* root = Root(s, parent, "star", BuildObjectType::star, Layers::NonOverlap);
  Body b = AddBody(s, root, SpriteShape::Star, kStar, {1.2f, 1.2f}, kConnectorOrder, false);
  AddCircle(b.go, 0.5f, true);
  return root;
}

SceneObject* CameraObject(Scene& s, Transform* parent) {
  // The view an editor level opens with; NonOverlap although the factory leaves its layer alone,
  // so that parts inside the frame are not in a wrong position.
  SceneObject* root = Root(s, parent, "cameraObject", BuildObjectType::camera, Layers::NonOverlap);
  const Vector2 size{8, 4.5f};
  Body b = AddBody(s, root, SpriteShape::Zone, kCameraFrame, size, kZoneOrder, false);
  AddBox(b.go, size, true);
  return root;
}

}  // namespace

void BuildObjectTemplates::RegisterAll() {
  Templates::Register("rectangleObject", RectangleObject);
  Templates::Register("circleObject", CircleObject);
  Templates::Register("boltObject", BoltObject);
  Templates::Register("motorObject", MotorObject);
  Templates::Register("rivetObject", RivetObject);
  Templates::Register("jetObject", JetObject);
  Templates::Register("complexObject", ComplexObject);
  Templates::Register("cameraObject", CameraObject);
  Templates::Register("greenCircle", GreenCircle);
  Templates::Register("yellowZone", YellowZone);
  Templates::Register("redZone", RedZone);
  Templates::Register("gravityZone", GravityZone);
  Templates::Register("staticRectangle", StaticRectangle);
  Templates::Register("staticCircle", StaticCircle);
  Templates::Register("dynamicRectangle", DynamicRectangle);
  Templates::Register("dynamicCircle", DynamicCircle);
  Templates::Register("star", Star);
}

}  // namespace cw
