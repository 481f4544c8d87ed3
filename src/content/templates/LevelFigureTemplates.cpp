#include "content/templates/LevelFigureTemplates.h"

#include "build/Layers.h"
#include "build/RectangleAdapter.h"
#include "game/CelebrationEffect.h"
#include "game/EndGameZone.h"
#include "game/GlassFigure.h"
#include "build/GreenFigure.h"
#include "game/PlayObject.h"
#include "game/RedZone.h"
#include "game/Sliceable2D.h"
#include "game/Star.h"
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

// The colours of the editor's figure, zones and star, so a level reads the same in both.
constexpr Color kFigure = Color::Hex(0x5ccf3a);
constexpr Color kEndZone = Color::Hex(0xffd23f, 0.35f);
constexpr Color kRedZone = Color::Hex(0xe5484d, 0.35f);
constexpr Color kStar = Color::Hex(0xffd23f);
constexpr Color kGlass = Color(0.72f, 0.9f, 1.0f, 0.5f);
constexpr Color kGlassEdge = Color(0.93f, 0.98f, 1.0f, 0.9f);

// Zones behind the parts; figure, stars and glass over them.
constexpr int kZoneOrder = -1;
constexpr int kFigureOrder = 1;

constexpr float kFigureRadius = 0.8f;
constexpr Vector2 kZoneSize{3, 3};
constexpr float kStarSize = 1.2f;

SceneObject* Piece(Scene& s, Transform* parent, const char* name, int layer) {
  SceneObject* o = s.CreateObject(name, parent);
  o->SetTag(LevelFigureTemplates::kLevelShapeTag);
  o->SetLayer(layer);
  return o;
}

// The level layer: it meets the ground, the level's shapes and both build layers.
SceneObject* GreenFigureTemplate(Scene& s, Transform* parent) {
  SceneObject* o = Piece(s, parent, "greenFigure", Layers::SceneObjects);
  o->AddComponent<SpriteRenderer>(SpriteShape::Figure, kFigure, Vector2{2 * kFigureRadius * 0.8f, 2 * kFigureRadius})
      ->sortingOrder = kFigureOrder;
  auto* rb = o->AddComponent<Rigidbody2D>();
  rb->SetBodyType(BodyType::Static);
  rb->SetMass(1);
  o->AddComponent<CircleCollider2D>()->SetRadius(kFigureRadius);
  o->AddComponent<PlayObject>();
  o->AddComponent<GreenFigure>();
  return o;
}

SceneObject* Zone(Scene& s, Transform* parent, const char* name, Color color) {
  // Touches nothing: the end zone looks at the figure's pivot, not at contacts.
  SceneObject* o = Piece(s, parent, name, Layers::NonOverlap);
  o->AddComponent<SpriteRenderer>(SpriteShape::Zone, color, kZoneSize)->sortingOrder = kZoneOrder;
  auto* box = o->AddComponent<BoxCollider2D>();
  box->SetSize(kZoneSize);
  box->SetTrigger(true);
  // A layout record may size the zone: the box follows the sprite before the zone reads it.
  o->AddComponent<RectangleAdapter>();
  return o;
}

SceneObject* EndZoneTemplate(Scene& s, Transform* parent) {
  SceneObject* o = Zone(s, parent, "endZone", kEndZone);
  auto* zone = o->AddComponent<EndGameZone>();
  SceneObject* effect = s.CreateObject("effect", o->transform());
  effect->AddComponent<CelebrationEffect>();
  effect->SetActive(false);
  zone->effect = effect;
  return o;
}

SceneObject* RedZoneTemplate(Scene& s, Transform* parent) {
  SceneObject* o = Zone(s, parent, "redZone", kRedZone);
  o->AddComponent<RedZone>();
  return o;
}

// On the front build layer: its trigger meets the figure on the level layer, and parts may be
// placed over it (build layers never count as a wrong position). The sprite sits on a child, so
// the star grows without its trigger growing (new shapes would report the figure inside again).
SceneObject* StarTemplate(Scene& s, Transform* parent) {
  SceneObject* o = Piece(s, parent, "star", Layers::BuildObjectUp);
  auto* c = o->AddComponent<CircleCollider2D>();
  c->SetRadius(0.5f);
  c->SetTrigger(true);
  SceneObject* icon = s.CreateObject("icon", o->transform());
  icon->SetLayer(Layers::BuildObjectUp);
  icon->AddComponent<SpriteRenderer>(SpriteShape::Star, kStar, Vector2{kStarSize, kStarSize})->sortingOrder =
      kFigureOrder;
  o->AddComponent<Star>();
  return o;
}

// A pane standing on its short side, slightly bevelled so it reads as glass.
SceneObject* GlassFigureTemplate(Scene& s, Transform* parent) {
  SceneObject* o = Piece(s, parent, "glassFigure", Layers::SceneObjects);
  const std::vector<Vector2> outline{{-0.6f, -1.2f}, {0.6f, -1.2f}, {0.6f, 1.0f},
                                     {0.4f, 1.2f},   {-0.6f, 1.2f}};
  auto* mesh = o->AddComponent<MeshRenderer>();
  mesh->SetPolygon(outline);
  mesh->color = kGlass;
  mesh->edgeColor = kGlassEdge;
  mesh->edgeWidth = 2;
  mesh->sortingOrder = kFigureOrder;
  auto* rb = o->AddComponent<Rigidbody2D>();
  rb->SetBodyType(BodyType::Static);
  rb->SetMass(0.5f);
  o->AddComponent<PolygonCollider2D>()->SetPoints(outline);
  o->AddComponent<PlayObject>();
  o->AddComponent<Sliceable2D>();
  o->AddComponent<GlassFigure>();
  return o;
}

}  // namespace

void LevelFigureTemplates::RegisterAll() {
  Templates::Register(kGreenFigure, GreenFigureTemplate);
  Templates::Register(kEndZone, EndZoneTemplate);
  Templates::Register(kStar, StarTemplate);
  Templates::Register(kRedZone, RedZoneTemplate);
  Templates::Register(kGlassFigure, GlassFigureTemplate);
}

}  // namespace cw
