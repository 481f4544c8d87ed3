#pragma once
// The kinds of build objects and everything the game knows of each kind, in one table: one row
// per kind, in value order. Names and values are part of stored solutions: never renumber.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Math.h"
#include "platform/render/SpriteShape.h"

namespace cw {

enum class BuildObjectType : int32_t {
  rectangle = 0,
  circle = 1,
  bolt = 2,
  motor = 3,
  sRectangle = 4,
  dRectangle = 5,
  dCircle = 6,
  gRectangle = 7,
  gCircle = 8,
  yRectangle = 9,
  rRectangle = 10,
  bRectangle = 11,
  sCircle = 12,
  dGlass = 13,
  pen = 14,
  complex = 15,
  backPanel = 16,
  rivet = 17,
  jet = 18,
  star = 19,
  camera = 20,
  /// Not a kind: the number of kinds. Stays last.
  kCount
};

/// Number of declared kinds (values 0 .. kBuildObjectTypeCount - 1).
inline constexpr int kBuildObjectTypeCount = static_cast<int>(BuildObjectType::kCount);

/// Where the factory puts a new object of a kind.
enum class KindLayer : uint8_t {
  /// The build layer the game controller has current (front or back).
  Current,
  /// Left on its template's layer.
  Template,
  NonOverlap,
};

/// Which pass of a solution load builds a kind: bodies first, then the connectors that join
/// them by number. Kinds of neither pass are skipped.
enum class KindPass : uint8_t { Skipped, Bodies, Connectors };

/// The button picture of a kind: the sprite its template paints the body with.
struct KindLook {
  SpriteShape shape = SpriteShape::Box;
  /// The template's body colour (front layer); the picture draws it opaque.
  Color color = Color::Hex(0x8a97a8);
  /// Width over height of the picture.
  float aspect = 1;
  /// Where across the sprite's width (-0.5 left edge, 0.5 right edge) the drawing lies.
  float drawnFrom = -0.5f, drawnTo = 0.5f;
};

struct KindRow {
  BuildObjectType type;
  /// The identifier as declared: the kind name of solution items.
  std::string_view name;
  /// The template the factory builds the kind from; empty: never built by kind.
  std::string_view templ;
  /// The record class its record component writes; empty: no record.
  std::string_view recordClass;
  KindLayer layer;
  KindPass pass;
  /// The tools button's label (an English text key); empty: no button.
  std::string_view label;
  KindLook look;
  /// The place among the player's parts in a level file's list, from 1; 0 for a level object.
  int playerPart = 0;
  /// The place of a level piece in the level editor's strip, from 1 (before the player's
  /// parts); 0 for a kind the editor does not offer.
  int editorPlace = 0;
};

namespace kinds {
using T = BuildObjectType;
using L = KindLayer;
using P = KindPass;
using S = SpriteShape;
constexpr Color kStaticShape = Color::Hex(0x8a97a8);
constexpr Color kLooseShape = Color::Hex(0xb08968);
// Zones are drawn see-through by their shape; their colours are given opaque.
inline constexpr KindRow kTable[] = {
    {T::rectangle, "rectangle", "rectangleObject", "RectSerialization", L::Current, P::Bodies, "Block",
     {S::RoundedBox, Color::Hex(0xf2a541), 2}, 3},
    {T::circle, "circle", "circleObject", "CircleSerialization", L::Current, P::Bodies, "Wheel",
     {S::Wheel, Color::Hex(0x3fa7d6), 1}, 2},
    {T::bolt, "bolt", "boltObject", "BoltSerialization", L::NonOverlap, P::Connectors, "Bolt",
     {S::Bolt, Color::Hex(0xd5dce4), 1}, 1},
    {T::motor, "motor", "motorObject", "MotorSerialization", L::NonOverlap, P::Connectors, "Motor",
     {S::Motor, Color::Hex(0xef6f9c), 1}, 4},
    {T::sRectangle, "sRectangle", "staticRectangle", "RectSerialization", L::Template, P::Bodies, "Wall",
     {S::Box, kStaticShape, 3}, 0, 1},
    {T::dRectangle, "dRectangle", "dynamicRectangle", "RectSerialization", L::Template, P::Bodies, "Box",
     {S::Box, kLooseShape, 2}, 0, 2},
    {T::dCircle, "dCircle", "dynamicCircle", "CircleSerialization", L::Template, P::Bodies, "Ball",
     {S::Circle, kLooseShape, 1}, 0, 4},
    {T::gRectangle, "gRectangle", "", "", L::NonOverlap, P::Skipped, "", {}},
    {T::gCircle, "gCircle", "greenCircle", "CircleSerialization", L::NonOverlap, P::Bodies, "Figure",
     {S::Figure, Color::Hex(0x5ccf3a), 0.8f}, 0, 5},
    {T::yRectangle, "yRectangle", "yellowZone", "RectSerialization", L::NonOverlap, P::Bodies, "Goal",
     {S::Zone, Color::Hex(0xffd23f), 1}, 0, 6},
    {T::rRectangle, "rRectangle", "redZone", "RectSerialization", L::NonOverlap, P::Bodies, "No build",
     {S::Zone, Color::Hex(0xff4d4f), 1}, 0, 8},
    {T::bRectangle, "bRectangle", "gravityZone", "RectSerialization", L::NonOverlap, P::Bodies, "Gravity",
     {S::Zone, Color::Hex(0x4c9aff), 1}, 0, 9},
    {T::sCircle, "sCircle", "staticCircle", "CircleSerialization", L::Template, P::Bodies, "Post",
     {S::Circle, kStaticShape, 1}, 0, 3},
    {T::dGlass, "dGlass", "", "", L::NonOverlap, P::Skipped, "", {}},
    // Read in the connectors' pass, but nothing builds a pen.
    {T::pen, "pen", "", "", L::NonOverlap, P::Connectors, "", {}},
    // Groups are made from complexObject by the group code, never by kind.
    {T::complex, "complex", "", "", L::NonOverlap, P::Skipped, "", {}},
    {T::backPanel, "backPanel", "", "", L::NonOverlap, P::Skipped, "", {}},
    {T::rivet, "rivet", "rivetObject", "RivetSerialization", L::NonOverlap, P::Connectors, "Rivet",
     {S::Rivet, Color::Hex(0xe8c872), 1}, 5},
    // At rest a jet shows no flame: the flame's room behind the nozzle stays empty.
    {T::jet, "jet", "jetObject", "JetSerialization", L::Current, P::Bodies, "Jet",
     {S::JetBody, Color::Hex(0x9b7ede), 2.0f / 0.95f, -0.2f, 0.5f}, 6},
    {T::star, "star", "star", "JetSerialization", L::NonOverlap, P::Bodies, "Star",
     {S::Star, Color::Hex(0xffd23f), 1}, 0, 7},
    // The editor's camera frame is built too, so a level keeps the view it opens with.
    {T::camera, "camera", "cameraObject", "RectSerialization", L::Template, P::Bodies, "Camera",
     {S::Zone, Color::Hex(0xf4f7fb, 0.7f), 16.0f / 9}, 0, 10},
};

constexpr bool InValueOrder() {
  for (size_t i = 0; i < std::size(kTable); ++i)
    if (static_cast<size_t>(kTable[i].type) != i) return false;
  return true;
}
static_assert(std::size(kTable) == static_cast<size_t>(kBuildObjectTypeCount), "one row per kind");
static_assert(InValueOrder(), "rows stand in value order");
}  // namespace kinds

/// The row of a kind; null for a value outside the declared kinds.
constexpr const KindRow* FindKind(BuildObjectType type) {
  const auto v = static_cast<size_t>(type);
  return v < std::size(kinds::kTable) ? &kinds::kTable[v] : nullptr;
}

/// The row of a declared kind.
constexpr const KindRow& KindOf(BuildObjectType type) { return *FindKind(type); }

/// True for bolt, circle, rectangle, motor, rivet and jet.
constexpr bool IsPlayerPart(BuildObjectType type) {
  const KindRow* k = FindKind(type);
  return k && k->playerPart > 0;
}

namespace kinds {
constexpr size_t CountPlayerParts() {
  size_t n = 0;
  for (const KindRow& k : kTable) n += k.playerPart > 0 ? 1 : 0;
  return n;
}
constexpr auto PlayerParts(bool fileOrder) {
  std::array<BuildObjectType, CountPlayerParts()> out{};
  size_t n = 0;
  for (const KindRow& k : kTable)
    if (k.playerPart > 0) out[fileOrder ? size_t(k.playerPart - 1) : n++] = k.type;
  return out;
}
constexpr bool PlacesAreOneToN() {
  std::array<int, std::size(kTable) + 1> seen{};
  for (const KindRow& k : kTable)
    if (k.playerPart < 0 || k.playerPart > int(CountPlayerParts()) || (k.playerPart > 0 && seen[size_t(k.playerPart)]++))
      return false;
  return true;
}
static_assert(PlacesAreOneToN(), "the player's parts are numbered 1 to n, each once");
}  // namespace kinds

namespace kinds {
constexpr size_t CountEditorPieces() {
  size_t n = 0;
  for (const KindRow& k : kTable) n += k.editorPlace > 0 ? 1 : 0;
  return n;
}
constexpr auto EditorPieces() {
  std::array<BuildObjectType, CountEditorPieces()> out{};
  for (const KindRow& k : kTable)
    if (k.editorPlace > 0) out[size_t(k.editorPlace - 1)] = k.type;
  return out;
}
constexpr bool EditorPlacesAreOneToN() {
  std::array<int, std::size(kTable) + 1> seen{};
  for (const KindRow& k : kTable)
    if (k.editorPlace < 0 || k.editorPlace > int(CountEditorPieces()) ||
        (k.editorPlace > 0 && (seen[size_t(k.editorPlace)]++ || k.playerPart > 0)))
      return false;
  return true;
}
static_assert(EditorPlacesAreOneToN(), "the editor's level pieces are numbered 1 to n, each once");
}  // namespace kinds

/// The level pieces the level editor offers, in its strip's order.
inline constexpr auto kEditorPieces = kinds::EditorPieces();

/// The player's parts, in the order stored level files list them.
inline constexpr auto kPlayerParts = kinds::PlayerParts(true);
/// The player's parts in value order: the tools strip when a screen names no tools.
inline constexpr auto kPartsStrip = kinds::PlayerParts(false);

/// The identifier as declared ("sRectangle"); a value outside the declared kinds gives its number.
std::string BuildObjectTypeName(BuildObjectType type);

/// The kind named `name`, ignoring letter case; empty for a name that names no kind.
std::optional<BuildObjectType> ParseBuildObjectType(std::string_view name);

/// The kind named exactly `name` (letter case too), as a solution load reads it; null for none.
const KindRow* FindKindNamed(std::string_view name);

/// True for the kinds that live on the two build layers (blocks, wheels, jets).
constexpr bool IsOnBuildLayers(BuildObjectType type) {
  const KindRow* k = FindKind(type);
  return k && k->layer == KindLayer::Current;
}

}  // namespace cw
