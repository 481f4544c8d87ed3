#include "content/templates/FigureTemplates.h"

#include <string>

#include "build/HelpFigure.h"
#include "build/Layers.h"
#include "build/RectangleAdapter.h"
#include "game/LevelLoader.h"
#include "game/LevelPanel.h"
#include "game/PlayObject.h"
#include "game/StaticShape.h"
#include "game/TopStrip.h"
#include "platform/engine/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace cw {

namespace {

using BodyType = Rigidbody2D::BodyType;

// Fixed pieces are cool stone and earth; loose ones are warm wood, so that a player tells at a
// glance what will move. Both stay apart from the player's orange blocks and blue wheels.
constexpr Color kEarth = Color::Hex(0x6b5540);
constexpr Color kTurf = Color::Hex(0x6da34d);
constexpr Color kStone = Color::Hex(0x8a97a8);
constexpr Color kWall = Color::Hex(0x77849a);
constexpr Color kLoose = Color::Hex(0xb08968);
constexpr Color kPanel = Color::Hex(0x3d5a73);
// Help figures are ghosts of the parts they hint at; they start hidden and fade in on request.
constexpr Color kHelp = Color::Hex(0xf4f7fb, 0);

// Behind the player's parts (order 0), in front of the panel (-100).
constexpr int kGroundOrder = -10;
constexpr int kFixedOrder = -5;
constexpr int kLooseOrder = -4;
constexpr int kHelpOrder = 2;
// Depth of every piece: taken from here, never from the level record.
constexpr float kPieceZ = 1;

SceneObject* Piece(Scene& s, Transform* parent, const char* name, int layer, float z = kPieceZ) {
  SceneObject* o = s.CreateObject(name, parent);
  o->SetTag(LevelLoader::kLevelShapeTag);
  o->SetLayer(layer);
  o->transform()->SetPosition({0, 0, z});
  return o;
}

SpriteRenderer* Sprite(SceneObject* o, SpriteShape shape, Color color, Vector2 size, int order) {
  auto* sr = o->AddComponent<SpriteRenderer>(shape, color, size);
  sr->sortingOrder = order;
  return sr;
}

void Body(SceneObject* o, bool loose, float mass = 1) {
  auto* rb = o->AddComponent<Rigidbody2D>();
  rb->SetBodyType(BodyType::Static);
  rb->SetMass(mass);
  // Loose pieces hold still while building and fall with the machine.
  if (loose) o->AddComponent<PlayObject>();
}

/// A box of any length: the sprite is drawn sliced (its border keeps its width) and the collider
/// follows the drawn size when the piece starts.
SceneObject* SlicedBox(Scene& s, Transform* parent, const char* name, Color color, Vector2 size, int order,
                       bool loose, float friction) {
  SceneObject* o = Piece(s, parent, name, Layers::SceneObjects);
  SpriteRenderer* sr = Sprite(o, loose ? SpriteShape::RoundedBox : SpriteShape::Box, color, size, order);
  sr->borderWidth = loose ? 0.1f : 0.14f;
  Body(o, loose);
  o->AddComponent<BoxCollider2D>()->SetSize(size);
  o->GetComponent<BoxCollider2D>()->SetFriction(friction);
  o->AddComponent<RectangleAdapter>();
  return o;
}

SceneObject* Ground(Scene& s, Transform* p) {
  SceneObject* o = SlicedBox(s, p, "ground", kEarth, {20, 6}, kGroundOrder, false, 0.8f);
  // Turf along the top; a picture only, the ground's own collider carries the figure.
  SceneObject* turf = s.CreateObject("turf", o->transform());
  turf->SetLayer(Layers::NonOverlap);
  SpriteRenderer* sr = Sprite(turf, SpriteShape::Box, kTurf, {20, 0.45f}, kGroundOrder + 1);
  sr->borderWidth = 0.08f;
  turf->AddComponent<TopStrip>();
  return o;
}
SceneObject* Plank(Scene& s, Transform* p) { return SlicedBox(s, p, "plank", kStone, {6, 0.6f}, kFixedOrder, false, 0.6f); }
SceneObject* Wall(Scene& s, Transform* p) { return SlicedBox(s, p, "wall", kWall, {1, 6}, kFixedOrder, false, 0.6f); }
SceneObject* LooseBox(Scene& s, Transform* p) { return SlicedBox(s, p, "looseBox", kLoose, {1.5f, 1.5f}, kLooseOrder, true, 0.6f); }

/// A wedge with its right angle at the bottom right, rising to the right over a 1 x 1 box; the
/// record's scale gives its run and rise (a negative x makes it rise to the left).
SceneObject* Ramp(Scene& s, Transform* parent) {
  SceneObject* o = Piece(s, parent, "ramp", Layers::SceneObjects);
  const std::vector<Vector2> wedge{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}};
  auto* mesh = o->AddComponent<MeshRenderer>();
  mesh->SetPolygon(wedge);
  mesh->color = kStone;
  mesh->edgeColor = Color::Hex(0x5d6878);
  mesh->edgeWidth = 2;
  mesh->sortingOrder = kFixedOrder;
  Body(o, false);
  auto* poly = o->AddComponent<PolygonCollider2D>();
  poly->SetPoints(wedge);
  poly->SetFriction(0.6f);
  return o;
}

/// A disc of diameter 1; the record's scale sizes it.
SceneObject* Disc(Scene& s, Transform* parent, const char* name, Color color, int order, bool loose) {
  SceneObject* o = Piece(s, parent, name, Layers::SceneObjects);
  Sprite(o, SpriteShape::Circle, color, {1, 1}, order);
  Body(o, loose, 0.8f);
  auto* c = o->AddComponent<CircleCollider2D>();
  c->SetRadius(0.5f);
  c->SetFriction(0.6f);
  return o;
}

SceneObject* StaticCircle(Scene& s, Transform* p) { return Disc(s, p, "staticCircle", kStone, kFixedOrder, false); }
SceneObject* LooseBall(Scene& s, Transform* p) { return Disc(s, p, "looseBall", kLoose, kLooseOrder, true); }

SceneObject* Help(Scene& s, Transform* parent, const char* name, SpriteShape shape, Vector2 size) {
  // Never an overlap, never a contact: a hint, not a thing.
  SceneObject* o = Piece(s, parent, name, Layers::NonOverlap, 0);
  Sprite(o, shape, kHelp, size, kHelpOrder);
  o->AddComponent<HelpFigure>();
  return o;
}

SceneObject* HelpRectangle(Scene& s, Transform* p) { return Help(s, p, "helpRectangle", SpriteShape::RoundedBox, {4, 2}); }
SceneObject* HelpCircle(Scene& s, Transform* p) { return Help(s, p, "helpCircle", SpriteShape::Wheel, {3.2f, 3.2f}); }
SceneObject* HelpBolt(Scene& s, Transform* p) { return Help(s, p, "helpBolt", SpriteShape::Bolt, {0.6f, 0.6f}); }
SceneObject* HelpMotor(Scene& s, Transform* p) { return Help(s, p, "helpMotor", SpriteShape::Motor, {0.6f, 0.6f}); }
SceneObject* HelpFinger(Scene& s, Transform* p) { return Help(s, p, "helpFinger", SpriteShape::Finger, {1.2f, 1.6f}); }

SceneObject* BackPanelPiece(Scene& s, Transform* parent) {
  SceneObject* o = Piece(s, parent, "backPanel", Layers::NonOverlap, 50);
  SpriteRenderer* sr = Sprite(o, SpriteShape::Box, kPanel, {80, 45}, -100);
  sr->borderWidth = 0;
  o->AddComponent<LevelPanel>();
  return o;
}

void Register(const char* name, Templates::Builder b) { Templates::Register(StaticShape::kPrefabFolder + name, std::move(b)); }

}  // namespace

void FigureTemplates::RegisterAll() {
  Register("Ground", Ground);
  Register("Plank", Plank);
  Register("Wall", Wall);
  Register("Ramp", Ramp);
  Register("StaticCircle", StaticCircle);
  Register("LooseBox", LooseBox);
  Register("LooseBall", LooseBall);
  Register("HelpRectangle", HelpRectangle);
  Register("HelpCircle", HelpCircle);
  Register("HelpBolt", HelpBolt);
  Register("HelpMotor", HelpMotor);
  Register("HelpFinger", HelpFinger);
  Register("BackPanel", BackPanelPiece);
}

}  // namespace cw
