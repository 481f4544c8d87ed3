#include "content/templates/BuildObjectTemplates.h"

#include <string>

#include "build/BlackCircleOverlap.h"
#include "build/BlackRectangleOverlap.h"
#include "build/BoltView.h"
#include "build/BoxRegion.h"
#include "build/BuildObject.h"
#include "build/BuildRotateIcon.h"
#include "build/BuildScaleIcon.h"
#include "build/CircleOverlap.h"
#include "build/CircleRegion.h"
#include "build/ColorSheme.h"
#include "build/DynamicCircleOverlap.h"
#include "build/DynamicRectangleOverlap.h"
#include "build/Highlight.h"
#include "build/JetOverlap.h"
#include "build/Layers.h"
#include "build/Listener.h"
#include "build/MainIcon.h"
#include "build/MotorView.h"
#include "build/MoveState.h"
#include "build/MoveStateExtension.h"
#include "build/ObjectState.h"
#include "build/RectangleOverlap.h"
#include "build/RotateState.h"
#include "build/ScaleCircleState.h"
#include "build/ScaleRectangleState.h"
#include "build/RectangleAdapter.h"
#include "build/RivetView.h"
#include "build/Touchable.h"
#include "game/CelebrationEffect.h"
#include "game/EditorMarker.h"
#include "game/EndGameZone.h"
#include "game/GravityZone.h"
#include "build/GreenFigure.h"
#include "game/PlayObject.h"
#include "game/RedZone.h"
#include "game/Star.h"
#include "game/StarPickup.h"
#include "platform/render/MeshRenderer.h"
#include "build/ComplexObject.h"
#include "build/ComplexView.h"
#include "mechanisms/HingeManager.h"
#include "mechanisms/JetForce.h"
#include "mechanisms/Joint.h"
#include "mechanisms/JointConnectionState.h"
#include "mechanisms/MotorLinks.h"
#include "platform/physics/ConstantForce2D.h"
#include "platform/engine/Scene.h"
// records
#include "persistence/RecordComponents.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace cw {

namespace {

using BodyType = Rigidbody2D::BodyType;

// The body colours of the kinds are in the kinds table; they are front-layer colours: MainIcon
// darkens parts on the back layer.
constexpr Color kMarker = Color::Hex(0xffffff, 0.3f);
// Sorting orders: zones behind everything, parts, then connectors and stars over the parts
// (a dragged connector goes to 3, see ConnectorView).
constexpr int kZoneOrder = -1;
constexpr int kPartOrder = 0;
constexpr int kConnectorOrder = 1;
// The rotate handle and the scale frame of a selected part, over the parts and connectors.
constexpr int kHandleOrder = 2;

constexpr Vector2 kBlockSize{4, 2};
constexpr float kWheelRadius = 1.6f;  // at scale 1; the body's scale sizes the wheel
constexpr float kConnectorSize = 0.6f;
// Handle sprites and their touch radii: big enough for a finger at the usual zoom, small enough
// to stay off a narrow block's body.
constexpr float kCornerSize = 0.5f;
constexpr float kCornerTouch = 0.4f;
constexpr float kKnobSize = 0.7f;
constexpr float kKnobTouch = 0.45f;
constexpr float kLineWidth = 0.07f;

// records: the record component of the kind, as the solution strings expect it.
void AddRecord(SceneObject* root, BuildObjectType type) {
  WithRecordComponent(type, [root]<class C>() { root->AddComponent<C>(); });
}

/// The body's shape and colour, as the kinds table gives them.
SpriteShape ShapeOf(BuildObjectType type) { return KindOf(type).look.shape; }
Color ColorOf(BuildObjectType type) { return KindOf(type).look.color; }

SceneObject* Root(Scene& s, Transform* parent, const char* name, BuildObjectType type, int layer) {
  SceneObject* root = s.CreateObject(name, parent);
  root->SetLayer(layer);
  root->AddComponent<BuildObject>()->type = type;
  root->AddComponent<ObjectState>();
  AddRecord(root, type);
  return root;
}

struct Body {
  SceneObject* go;
  SpriteRenderer* sprite;
  Touchable* handle;
};

// The body: the sprite that MainIcon fades, the touch handle that starts a move, and the parts
// connectors and highlights look for. Its collider and rigid body are added by the caller.
Body AddBody(Scene& s, SceneObject* root, SpriteShape shape, Color color, Vector2 size, int order,
             bool colorByLayer, int priority = Layers::touthPriorityLow, bool touchable = true) {
  SceneObject* go = s.CreateObject("body", root->transform());
  go->SetLayer(root->layer());
  auto* sprite = go->AddComponent<SpriteRenderer>(shape, color, size);
  sprite->sortingOrder = order;
  go->AddComponent<Highlight>()->spriteRenderer = sprite;
  go->AddComponent<HingeManager>();
  Touchable* handle = nullptr;
  if (touchable) {
    handle = go->AddComponent<Touchable>();
    handle->priority = priority;
  }
  auto* icon = root->AddComponent<MainIcon>();
  icon->icon = sprite;
  icon->colorByLayer = colorByLayer;
  return {go, sprite, handle};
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

/// Points a touch handle's three lists at a manipulation state's operations.
template <class State>
void Starts(Touchable* handle, State* state) {
  handle->onStart.AddListener(Listener(state, &State::OnStart));
  handle->onStop.AddListener(Listener(state, &State::OnStop));
  handle->onUpdate.AddListener(Listener(state, &State::OnUpdate));
}

/// The body's drag: the part alone, or its group in group mode.
void AddMove(SceneObject* root, const Body& b) {
  root->AddComponent<MoveState>();
  Starts(b.handle, root->AddComponent<MoveStateExtension>());
}

// A handle sprite on its own child of the root: on NonOverlap, so neither a layer swap nor the
// placement check sees it, and hidden until the object is selected.
SpriteRenderer* HandleSprite(Scene& s, SceneObject* root, const char* name, SpriteShape shape, Vector2 size) {
  SceneObject* go = s.CreateObject(name, root->transform());
  go->SetLayer(Layers::NonOverlap);
  auto* sprite = go->AddComponent<SpriteRenderer>(shape, ColorSheme::Game().disableControl, size);
  sprite->sortingOrder = kHandleOrder;
  sprite->borderWidth = 0;
  go->SetActive(false);
  return sprite;
}

// A handle that starts a manipulation: a trigger to touch, winning over the parts' bodies.
template <class State>
SpriteRenderer* TouchHandle(Scene& s, SceneObject* root, const char* name, float size, float touch, State* state) {
  SpriteRenderer* sprite = HandleSprite(s, root, name, SpriteShape::Circle, {size, size});
  sprite->sortingOrder = kHandleOrder + 1;  // over the lines that lead to it
  sprite->borderWidth = 0.06f;
  AddCircle(sprite->gameObject(), touch, true);
  auto* handle = sprite->gameObject()->AddComponent<Touchable>();
  handle->priority = Layers::touthPriorityHigh;
  Starts(handle, state);
  return sprite;
}

/// The rotate handle: a knob on a stalk; the lines are laid out by the resize state or the caller.
BuildRotateIcon* AddRotateHandle(Scene& s, SceneObject* root) {
  auto* state = root->AddComponent<RotateState>();
  auto* view = root->AddComponent<BuildRotateIcon>();
  view->line = HandleSprite(s, root, "rotateLine", SpriteShape::Box, {1, kLineWidth});
  view->icon = TouchHandle(s, root, "rotateIcon", kKnobSize, kKnobTouch, state);
  return view;
}

/// The scale frame: four touchable corners joined by four lines (the side lines turned upright,
/// so that every line's length is its x size). Its corners are the object's corner points.
template <class State>
BuildScaleIcon* AddScaleFrame(Scene& s, SceneObject* root, State* state) {
  auto* view = root->AddComponent<BuildScaleIcon>();
  view->lineUp = HandleSprite(s, root, "lineUp", SpriteShape::Box, {1, kLineWidth});
  view->lineDown = HandleSprite(s, root, "lineDown", SpriteShape::Box, {1, kLineWidth});
  view->lineLeft = HandleSprite(s, root, "lineLeft", SpriteShape::Box, {1, kLineWidth});
  view->lineRight = HandleSprite(s, root, "lineRight", SpriteShape::Box, {1, kLineWidth});
  view->lineLeft->transform()->SetLocalRotation(90);
  view->lineRight->transform()->SetLocalRotation(90);
  view->leftUp = TouchHandle(s, root, "leftUp", kCornerSize, kCornerTouch, state);
  view->leftDown = TouchHandle(s, root, "leftDown", kCornerSize, kCornerTouch, state);
  view->rightUp = TouchHandle(s, root, "rightUp", kCornerSize, kCornerTouch, state);
  view->rightDown = TouchHandle(s, root, "rightDown", kCornerSize, kCornerTouch, state);
  root->GetComponent<BuildObject>()->cornersTransform = {view->rightDown->gameObject(), view->rightUp->gameObject(),
                                                         view->leftDown->gameObject(), view->leftUp->gameObject()};
  return view;
}

// --- the player's parts

SceneObject* RectangleObject(Scene& s, Transform* parent) {
  SceneObject* root = Root(s, parent, "rectangle", BuildObjectType::rectangle, Layers::BuildObjectUp);
  Body b = AddBody(s, root, ShapeOf(BuildObjectType::rectangle), ColorOf(BuildObjectType::rectangle), kBlockSize, kPartOrder, true);
  AddRigidbody(b.go, kBlockSize.x * kBlockSize.y * 0.1f, true);
  AddBox(b.go, kBlockSize);
  b.go->AddComponent<RectangleAdapter>();
  b.go->AddComponent<BoxRegion>();
  root->AddComponent<RectangleOverlap>();
  AddMove(root, b);
  AddRotateHandle(s, root);
  // Lays out the frame and the rotate handle for the block's size when it wakes.
  AddScaleFrame(s, root, root->AddComponent<ScaleRectangleState>());
  return root;
}

SceneObject* CircleObject(Scene& s, Transform* parent) {
  SceneObject* root = Root(s, parent, "circle", BuildObjectType::circle, Layers::BuildObjectUp);
  const float d = kWheelRadius * 2;
  Body b = AddBody(s, root, ShapeOf(BuildObjectType::circle), ColorOf(BuildObjectType::circle), {d, d}, kPartOrder, true);
  const float r = 0.5f;  // the wheel's mass rule: r = scale / 2
  AddRigidbody(b.go, r * (r * 3.1415927f) * 1.14f, true);
  AddCircle(b.go, kWheelRadius);
  b.go->AddComponent<CircleRegion>();
  root->AddComponent<CircleOverlap>();
  AddMove(root, b);
  // Lays out the frame for the wheel's scale when it wakes.
  AddScaleFrame(s, root, root->AddComponent<ScaleCircleState>());
  return root;
}

// mechanisms: the jet's thrust and its flame. The body is drawn without a flame; the flame is its
// own sprite, pinned at the nozzle so that it flickers from there, and shown only in simulation.
void AddJetThrust(Scene& s, SceneObject* root, Body& b) {
  b.sprite->shape = ShapeOf(BuildObjectType::jet);
  b.go->AddComponent<ConstantForce2D>();
  SceneObject* fire = s.CreateObject("jetFire", b.go->transform());
  fire->SetLayer(Layers::NonOverlap);
  fire->transform()->SetLocalPosition({-0.4f, 0, 0});
  SceneObject* flame = s.CreateObject("flame", fire->transform());
  flame->SetLayer(Layers::NonOverlap);
  flame->transform()->SetLocalPosition({-0.6f, 0, 0});
  flame->AddComponent<SpriteRenderer>(SpriteShape::Flame, Color::white(), Vector2{1.2f, 0.62f})->sortingOrder =
      kPartOrder;
  fire->SetActive(false);
  root->AddComponent<JetForce>()->jetFire = fire;
}

SceneObject* JetObject(Scene& s, Transform* parent) {
  SceneObject* root = Root(s, parent, "jet", BuildObjectType::jet, Layers::BuildObjectUp);
  const Vector2 size{2.0f, 0.95f};
  Body b = AddBody(s, root, SpriteShape::Jet, ColorOf(BuildObjectType::jet), size, kPartOrder, true);
  AddRigidbody(b.go, 0.3f, true);
  // The body of the jet without its flame: the flame overlaps nothing.
  auto* poly = b.go->AddComponent<PolygonCollider2D>();
  poly->SetPoints({{-0.55f, -0.4f}, {0.8f, -0.4f}, {1.0f, 0.0f}, {0.8f, 0.4f}, {-0.55f, 0.4f}});
  auto* overlap = root->AddComponent<JetOverlap>();
  overlap->myCollider = poly;
  // Only what may not be overlapped comes back, so the five places hold the answer.
  overlap->contactFilter = ContactFilter2D{Physics2D::queriesHitTriggers, false, ~0}.SetLayerMask(
      ObjectOverlap::TouchableMask());
  AddMove(root, b);
  // A jet turns but keeps its size: the handle stands where a block's would, to its right.
  BuildRotateIcon* rotate = AddRotateHandle(s, root);
  const float edge = size.x / 2 + 0.5f, stalk = 2;
  rotate->icon->transform()->SetLocalPosition({edge + stalk, 0, 0});
  rotate->line->transform()->SetLocalPosition({edge + stalk / 2, 0, 0});
  rotate->line->size.x = stalk;
  AddJetThrust(s, root, b);
  return root;
}

// mechanisms: the joint and its error flag on every connector, and the drag that lets go of its
// bodies and joins the ones it is dropped on. The connector's own collider rides on the body it
// joins: with no density it adds nothing to that body's mass or its spread, so a wheel's centre
// of mass stays on its axle.
void AddJoint(SceneObject* root, SceneObject* icon, BuildObjectType type) {
  if (auto* c = icon->GetComponent<CircleCollider2D>()) c->SetDensity(0);
  if (auto* handle = icon->GetComponent<Touchable>()) Starts(handle, root->AddComponent<MoveState>());
  root->AddComponent<JointConnectionState>();
  auto* joint = root->AddComponent<Joint>();
  joint->isMotor = type == BuildObjectType::motor;
  joint->isFixed = type == BuildObjectType::rivet;
}

// mechanisms: a motor shows its switch number's colour on its hub, and a glow while its switch is on.
void AddMotorLinks(Scene& s, SceneObject* root) {
  SceneObject* glow = s.CreateObject("motorGlow", root->transform());
  glow->SetLayer(Layers::NonOverlap);
  auto* halo = glow->AddComponent<SpriteRenderer>(SpriteShape::Circle, Color::Hex(0xffe9a8, 0.45f),
                                                  Vector2{kConnectorSize * 1.6f, kConnectorSize * 1.6f});
  halo->borderWidth = 0;
  halo->sortingOrder = kConnectorOrder;
  glow->transform()->SetLocalPosition({0, 0, 0.001f});  // behind the cog
  glow->SetActive(false);
  SceneObject* hub = s.CreateObject("typeIcon", root->transform());
  hub->SetLayer(Layers::NonOverlap);
  auto* dot = hub->AddComponent<SpriteRenderer>(SpriteShape::Circle, Color::white(),
                                                Vector2{kConnectorSize * 0.42f, kConnectorSize * 0.42f});
  dot->borderWidth = 0.02f;
  // Over the cog, also while the cog is dragged.
  dot->sortingOrder = kConnectorOrder + 3;
  auto* links = root->AddComponent<MotorLinks>();
  links->typeIcon = dot;
  links->motorGlow = glow;
}

template <class View>
SceneObject* Connector(Scene& s, Transform* parent, const char* name, BuildObjectType type) {
  SceneObject* root = Root(s, parent, name, type, Layers::NonOverlap);
  // The marker first: at the same order and depth, it is drawn under the connector.
  SceneObject* aria = s.CreateObject("selectedAria", root->transform());
  aria->SetLayer(Layers::NonOverlap);
  auto* marker = aria->AddComponent<SpriteRenderer>(SpriteShape::Circle, kMarker,
                                                    Vector2{kConnectorSize * 1.9f, kConnectorSize * 1.9f});
  marker->sortingOrder = kConnectorOrder;
  marker->borderWidth = 0;  // a soft halo, not a coin
  marker->SetEnabled(false);
  // Holding to the background, the connector sits on a plate of the fixed pieces' stone.
  SceneObject* plate = s.CreateObject("backgroundMark", root->transform());
  plate->SetLayer(Layers::NonOverlap);
  auto* mark = plate->AddComponent<SpriteRenderer>(SpriteShape::Box, ColorOf(BuildObjectType::sRectangle),
                                                  Vector2{kConnectorSize * 1.45f, kConnectorSize * 1.45f});
  mark->sortingOrder = kConnectorOrder;
  mark->borderWidth = 0.04f;
  mark->SetEnabled(false);

  SceneObject* icon = s.CreateObject("icon", root->transform());
  icon->SetLayer(Layers::NonOverlap);
  auto* sprite = icon->AddComponent<SpriteRenderer>(ShapeOf(type), ColorOf(type), Vector2{kConnectorSize, kConnectorSize});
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
  view->backgroundMark = mark;
  AddJoint(root, icon, type);
  return root;
}

SceneObject* BoltObject(Scene& s, Transform* parent) {
  return Connector<BoltView>(s, parent, "bolt", BuildObjectType::bolt);
}
SceneObject* MotorObject(Scene& s, Transform* parent) {
  SceneObject* root = Connector<MotorView>(s, parent, "motor", BuildObjectType::motor);
  AddMotorLinks(s, root);
  return root;
}
SceneObject* RivetObject(Scene& s, Transform* parent) {
  return Connector<RivetView>(s, parent, "rivet", BuildObjectType::rivet);
}

// mechanisms: the group. Its members' roots become its children; it moves them with its own move
// state. A translucent sprite fills its frame (laid out by the group), and four L-shaped corners
// mark the frame: each corner's object stands on the frame's corner, its sprite turned to fit.
SceneObject* GroupObject(Scene& s, Transform* parent) {
  SceneObject* root = Root(s, parent, "complex", BuildObjectType::complex, Layers::NonOverlap);
  root->AddComponent<MoveState>();
  auto* group = root->AddComponent<ComplexObject>();
  group->cornersNormal = Color::Hex(0xffc145, 0.9f);
  group->cornersSelected = Color::Hex(0xf4f7fb, 0.95f);
  auto* view = root->AddComponent<ComplexView>();
  SceneObject* fill = s.CreateObject("icon", root->transform());
  fill->SetLayer(Layers::NonOverlap);
  auto* sprite = fill->AddComponent<SpriteRenderer>(SpriteShape::RoundedBox,
                                                    ColorSheme::Game().visibleMainIcon[1], Vector2{1, 1});
  sprite->sortingOrder = kZoneOrder;
  sprite->borderWidth = 0;
  view->icon = sprite;
  const struct {
    const char* name;
    Ref<SceneObject> ComplexObject::*field;
    float angle;  // turns the L from its top-left corner to this one
  } corners[] = {{"cornerUpLeft", &ComplexObject::cornerUpLeft, 0},
                 {"cornerUpRight", &ComplexObject::cornerUpRight, -90},
                 {"cornerDownRight", &ComplexObject::cornerDownRight, 180},
                 {"cornerDownLeft", &ComplexObject::cornerDownLeft, 90}};
  constexpr float kFrameCorner = 0.9f;
  for (const auto& c : corners) {
    SceneObject* corner = s.CreateObject(c.name, root->transform());
    corner->SetLayer(Layers::NonOverlap);
    corner->transform()->SetLocalRotation(c.angle);
    SceneObject* l = s.CreateObject("sprite", corner->transform());
    l->SetLayer(Layers::NonOverlap);
    l->transform()->SetLocalPosition({kFrameCorner / 2, -kFrameCorner / 2, 0});
    auto* cs = l->AddComponent<SpriteRenderer>(SpriteShape::FrameCorner, group->cornersNormal,
                                               Vector2{kFrameCorner, kFrameCorner});
    cs->sortingOrder = kHandleOrder;
    group->*(c.field) = corner;
  }
  return root;
}

// --- level pieces (the editor's kinds). They keep their template layer: shapes on SceneObjects,
// so the player's parts may not overlap them; everything else on NonOverlap. A level maker moves
// every piece; shapes, zones and the camera frame also turn and resize, circles resize.

/// Move, turn and resize as a block does.
void AddBlockHandles(Scene& s, SceneObject* root, const Body& b) {
  AddMove(root, b);
  AddRotateHandle(s, root);
  AddScaleFrame(s, root, root->AddComponent<ScaleRectangleState>());
}

void AddWheelHandles(Scene& s, SceneObject* root, const Body& b) {
  AddMove(root, b);
  AddScaleFrame(s, root, root->AddComponent<ScaleCircleState>());
}

// A piece whose body is on NonOverlap (the factory puts it there, and the placement check must
// not see it) but which must still meet the world: a grandchild on `layer` carries the collider
// that does. It rides on the body's rigid body and scales with it.
SceneObject* Solid(Scene& s, SceneObject* body, const char* name, int layer) {
  SceneObject* go = s.CreateObject(name, body->transform());
  go->SetLayer(layer);
  return go;
}

SceneObject* LevelRectangle(Scene& s, Transform* parent, const char* name, BuildObjectType type, bool loose) {
  SceneObject* root = Root(s, parent, name, type, Layers::SceneObjects);
  const Vector2 size{4, 1};
  Body b = AddBody(s, root, ShapeOf(type), ColorOf(type), size, kPartOrder, false);
  AddRigidbody(b.go, size.x * size.y * 0.1f, loose);
  AddBox(b.go, size);
  b.go->AddComponent<RectangleAdapter>();
  b.go->AddComponent<BoxRegion>();
  if (loose)
    root->AddComponent<DynamicRectangleOverlap>();
  else
    root->AddComponent<BlackRectangleOverlap>();
  AddBlockHandles(s, root, b);
  return root;
}

SceneObject* LevelCircle(Scene& s, Transform* parent, const char* name, BuildObjectType type, bool loose) {
  SceneObject* root = Root(s, parent, name, type, Layers::SceneObjects);
  const float r = 1.0f;
  Body b = AddBody(s, root, ShapeOf(type), ColorOf(type), {2 * r, 2 * r}, kPartOrder, false);
  AddRigidbody(b.go, r * r * 3.1415927f * 0.1f, loose);
  AddCircle(b.go, r);
  b.go->AddComponent<CircleRegion>();
  if (loose)
    root->AddComponent<DynamicCircleOverlap>();
  else
    root->AddComponent<BlackCircleOverlap>();
  AddWheelHandles(s, root, b);
  return root;
}

SceneObject* StaticRectangle(Scene& s, Transform* p) {
  return LevelRectangle(s, p, "staticRectangle", BuildObjectType::sRectangle, false);
}
SceneObject* DynamicRectangle(Scene& s, Transform* p) {
  return LevelRectangle(s, p, "dynamicRectangle", BuildObjectType::dRectangle, true);
}
SceneObject* StaticCircle(Scene& s, Transform* p) {
  return LevelCircle(s, p, "staticCircle", BuildObjectType::sCircle, false);
}
SceneObject* DynamicCircle(Scene& s, Transform* p) {
  return LevelCircle(s, p, "dynamicCircle", BuildObjectType::dCircle, true);
}

// The figure the player brings home: it rolls on the level's shapes and the player's parts
// through its solid, which carries the GreenFigure mark (its pivot is what the end zone tests).
SceneObject* GreenCircle(Scene& s, Transform* parent) {
  SceneObject* root = Root(s, parent, "greenCircle", BuildObjectType::gCircle, Layers::NonOverlap);
  const float r = 0.8f;
  Body b = AddBody(s, root, ShapeOf(BuildObjectType::gCircle), ColorOf(BuildObjectType::gCircle), {2 * r * 0.8f, 2 * r}, kConnectorOrder, false);
  AddRigidbody(b.go, 1.0f, true);
  AddCircle(b.go, r);
  SceneObject* solid = Solid(s, b.go, "solid", Layers::SceneObjects);
  AddCircle(solid, r)->SetDensity(0);
  solid->AddComponent<GreenFigure>();
  AddMove(root, b);
  return root;
}

SceneObject* Zone(Scene& s, Transform* parent, const char* name, BuildObjectType type, Vector2 size,
                  Body* out = nullptr) {
  SceneObject* root = Root(s, parent, name, type, Layers::NonOverlap);
  Body b = AddBody(s, root, ShapeOf(type), ColorOf(type), size, kZoneOrder, false);
  AddBox(b.go, size, true);
  b.go->AddComponent<BoxRegion>();
  AddBlockHandles(s, root, b);
  if (out) *out = b;
  return root;
}

SceneObject* YellowZoneObject(Scene& s, Transform* p) {
  Body b{};
  SceneObject* root = Zone(s, p, "yellowZone", BuildObjectType::yRectangle, {3, 3}, &b);
  auto* zone = b.go->AddComponent<EndGameZone>();
  SceneObject* effect = s.CreateObject("effect", b.go->transform());
  effect->SetLayer(Layers::NonOverlap);
  effect->AddComponent<CelebrationEffect>();
  effect->SetActive(false);
  zone->effect = effect;
  return root;
}
SceneObject* RedZoneObject(Scene& s, Transform* p) {
  Body b{};
  SceneObject* root = Zone(s, p, "redZone", BuildObjectType::rRectangle, {3, 3}, &b);
  b.go->AddComponent<cw::RedZone>();
  return root;
}

// The gravity zone shows its pull as chevrons along its own down direction; they turn with it.
SceneObject* GravityZoneObject(Scene& s, Transform* p) {
  Body b{};
  SceneObject* root = Zone(s, p, "gravityZone", BuildObjectType::bRectangle, {4, 4}, &b);
  b.go->AddComponent<cw::GravityZone>();
  SceneObject* arrows = s.CreateObject("arrows", b.go->transform());
  arrows->SetLayer(Layers::NonOverlap);
  const std::vector<Vector2> chevron{{-0.6f, 0.25f}, {0, -0.35f}, {0.6f, 0.25f}, {0.6f, 0.55f}, {0, -0.05f},
                                     {-0.6f, 0.55f}};
  for (int i = 0; i < 3; ++i) {
    SceneObject* c = s.CreateObject("chevron", arrows->transform());
    c->SetLayer(Layers::NonOverlap);
    c->transform()->SetLocalPosition({0, 0.9f - 0.9f * float(i), 0});
    auto* mesh = c->AddComponent<MeshRenderer>();
    mesh->SetPolygon(chevron);
    mesh->color = Color::Hex(0xdcebff, 0.55f);
    mesh->sortingOrder = kZoneOrder;
  }
  return root;
}

// On NonOverlap like the kinds table has it; its pickup looks for the figure itself.
SceneObject* StarObject(Scene& s, Transform* parent) {
  SceneObject* root = Root(s, parent, "star", BuildObjectType::star, Layers::NonOverlap);
  Body b = AddBody(s, root, ShapeOf(BuildObjectType::star), ColorOf(BuildObjectType::star), {1.2f, 1.2f}, kConnectorOrder, false);
  AddCircle(b.go, 0.5f, true);
  b.go->AddComponent<cw::Star>();
  b.go->AddComponent<StarPickup>();
  AddMove(root, b);
  return root;
}

SceneObject* CameraObject(Scene& s, Transform* parent) {
  // The view an editor level opens with; NonOverlap although the factory leaves its layer alone,
  // so that parts inside the frame are not in a wrong position.
  SceneObject* root = Root(s, parent, "cameraObject", BuildObjectType::camera, Layers::NonOverlap);
  // The view a level opens with: about what the editor shows, a little closer.
  const Vector2 size{28, 15.75f};
  // The frame covers the view: a touch inside it is for the pieces and the view, not for the
  // frame, which is moved by the tab at its centre.
  Body b = AddBody(s, root, ShapeOf(BuildObjectType::camera), ColorOf(BuildObjectType::camera), size, kZoneOrder, false, Layers::touthPriorityLow, false);
  AddBox(b.go, size, true);
  b.go->AddComponent<EditorMarker>();
  SceneObject* tab = s.CreateObject("cameraTab", root->transform());
  tab->SetLayer(Layers::NonOverlap);
  tab->AddComponent<SpriteRenderer>(SpriteShape::RoundedBox, ColorOf(BuildObjectType::camera), Vector2{1.6f, 1.0f})->sortingOrder =
      kConnectorOrder;
  AddBox(tab, {1.6f, 1.0f}, true);
  tab->AddComponent<EditorMarker>();
  b.handle = tab->AddComponent<Touchable>();
  AddMove(root, b);
  AddScaleFrame(s, root, root->AddComponent<ScaleRectangleState>());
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
  Templates::Register("complexObject", GroupObject);
  Templates::Register("cameraObject", CameraObject);
  Templates::Register("greenCircle", GreenCircle);
  Templates::Register("yellowZone", YellowZoneObject);
  Templates::Register("redZone", RedZoneObject);
  Templates::Register("gravityZone", GravityZoneObject);
  Templates::Register("staticRectangle", StaticRectangle);
  Templates::Register("staticCircle", StaticCircle);
  Templates::Register("dynamicRectangle", DynamicRectangle);
  Templates::Register("dynamicCircle", DynamicCircle);
  Templates::Register("star", StarObject);
}

}  // namespace cw
