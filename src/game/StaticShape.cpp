/*
 * Carries one layout piece between three forms: a JSON record, this value and a live scene object.
 * FromJson checks a record field by field and stops at the first bad one, Clone builds the object
 * from the checked value, and FromObject with ToJson goes the other way. Optional fields left out
 * of a record keep the member defaults, which is why ToJson can skip rotation, scale and size when
 * they hold nothing special.
 */
#include "game/StaticShape.h"

#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/resources/Resources.h"
#include "platform/render/SpriteRenderer.h"

namespace cw {

namespace {

using json = nlohmann::json;

// Far beyond any layout; keeps a typo from making a body Box2D cannot handle.
constexpr float kMaxCoordinate = 10000;
constexpr float kMaxExtent = 1000;

// Writes `out` only on success. The finite test is needed beside the limit, because a comparison
// with NaN is false and would let it through.
bool Number(const json& j, float limit, float* out) {
  if (!j.is_number()) return false;
  const double v = j.get<double>();
  if (!std::isfinite(v) || std::fabs(v) > limit) return false;
  *out = static_cast<float>(v);
  return true;
}

/// [x, y] or [x, y, z]; a missing z stays as given.
bool Vector(const json& j, float limit, Vector3* out) {
  if (!j.is_array() || j.size() < 2 || j.size() > 3) return false;
  // Working on a copy keeps `out` untouched on failure and supplies the missing z: [2, 3] read
  // over a scale of {1, 1, 1} gives {2, 3, 1}.
  Vector3 v = *out;
  if (!Number(j[0], limit, &v.x) || !Number(j[1], limit, &v.y)) return false;
  if (j.size() == 3 && !Number(j[2], limit, &v.z)) return false;
  *out = v;
  return true;
}

}  // namespace

std::optional<StaticShape> StaticShape::FromJson(const json& j, std::string* error) {
  auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return std::nullopt;
  };
  if (!j.is_object()) return fail("not an object");
  StaticShape s;
  const auto name = j.find("prefabPath");
  if (name == j.end() || !name->is_string() || name->get<std::string>().empty())
    return fail("prefabPath: a template name is needed");
  s.prefabPath = name->get<std::string>();
  if (s.prefabPath.find("..") != std::string::npos || s.prefabPath.find('/') == 0)
    return fail("prefabPath: '" + s.prefabPath + "' is not a name under " + kPrefabFolder);
  if (auto p = j.find("position"); p != j.end() && !Vector(*p, kMaxCoordinate, &s.position))
    return fail("position: [x, y] or [x, y, z] expected");
  if (auto r = j.find("rotation"); r != j.end() && !Number(*r, 36000, &s.rotation))
    return fail("rotation: an angle in degrees expected");
  if (auto sc = j.find("scale"); sc != j.end()) {
    if (!Vector(*sc, 100, &s.scale)) return fail("scale: [x, y] or [x, y, z] expected");
    // A zero scale would give a body no area.
    if (std::fabs(s.scale.x) < 1e-3f || std::fabs(s.scale.y) < 1e-3f) return fail("scale: x and y must not be 0");
  }
  if (auto sz = j.find("size"); sz != j.end()) {
    Vector3 v;
    // Vector would also accept three numbers, so the count is checked first.
    if (!sz->is_array() || sz->size() != 2 || !Vector(*sz, kMaxExtent, &v) || v.x <= 0 || v.y <= 0)
      return fail("size: [width, height] above 0 expected");
    s.size = Vector2{v.x, v.y};
  }
  return s;
}

json StaticShape::ToJson() const {
  json j;
  j["prefabPath"] = prefabPath;
  j["position"] = {position.x, position.y};
  if (rotation != 0) j["rotation"] = rotation;
  if (!(scale == Vector3{1, 1, 1})) j["scale"] = {scale.x, scale.y, scale.z};
  if (size) j["size"] = {size->x, size->y};
  return j;
}

StaticShape StaticShape::FromObject(const SceneObject& piece) {
  StaticShape s;
  const std::string& t = piece.templateName();
  // Strips the folder only when the name starts with it, so "Prefabs/Figures/ground" becomes
  // "ground", the form to which Clone adds the folder again.
  s.prefabPath = t.rfind(kPrefabFolder, 0) == 0 ? t.substr(kPrefabFolder.size()) : t;
  s.position = piece.transform()->position();
  s.rotation = piece.transform()->eulerZ();
  s.scale = piece.transform()->localScale();
  if (const auto* sprite = piece.GetComponent<SpriteRenderer>()) s.size = sprite->size;
  return s;
}

SceneObject* StaticShape::Clone() const {
  SceneObject* o = Resources::Instantiate(kPrefabFolder + prefabPath);
  if (!o) return nullptr;
  Transform* t = o->transform();
  t->SetPosition({position.x, position.y, t->position().z});
  t->SetRotation(rotation);
  t->SetLocalScale(scale);
  if (size)
    if (auto* sprite = o->GetComponent<SpriteRenderer>()) sprite->size = *size;
  return o;
}

}  // namespace cw
