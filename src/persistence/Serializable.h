#pragma once
// Base of the record components: the component on a build object's root that turns the object
// into its record text and applies such a text to a freshly built object.
#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <initializer_list>
#include <string>
#include <string_view>
#include <tuple>

#include "build/PartRecord.h"
#include "platform/engine/Math.h"
#include "persistence/RecordResult.h"

namespace cw {

class BuildObject;
class Rigidbody2D;
class SceneObject;
class SpriteRenderer;

class Serializable : public PartRecord {
 public:

  /// The indx of the build object owning body `go` (the body's parent), or BACKGROUND_INDX for
  /// the panel, a missing body or one that belongs to no build object.
  static int32_t GetIndx(SceneObject* go);

 protected:
  /// The body sprite (MainIcon's icon), or null.
  static SpriteRenderer* BodySprite(BuildObject* buildObject);
  /// The body scene object; the root itself when the object has no body sprite.
  static SceneObject* Body(BuildObject* buildObject);
  /// Farthest coordinate, size or scale a record may carry: far beyond any level, near enough
  /// that the physics engine keeps its precision.
  static constexpr float kFarthest = 1e6f;
  /// True when every value is a finite number within kFarthest. Any four bytes read as a float,
  /// so a damaged record shows itself here: NaN or a huge position would wreck the physics world.
  static bool Plausible(std::initializer_list<float> values);
  /// The indices of the build objects whose bodies the connector's joint joins; both 0 while
  /// it joins nothing (or has no joint).
  static void JoinedIndices(BuildObject* connector, int32_t& from, int32_t& to);
  /// Lets go of what the connector held, puts its root at the position and joins it to the
  /// bodies of these indices (0 or an unknown index: the background panel).
  static void PlaceConnector(BuildObject* connector, float x, float y, float z, int32_t from, int32_t to);
  /// Mass in proportion to the new area: parts weigh by their size.
  /// Puts the object on a stored layer. A layer its kind cannot have (a part off both build
  /// layers) is read as the layer a new part of the kind gets, in that layer's depth band.
  static void ApplyLayer(BuildObject* buildObject, int32_t layer);
  static void ScaleMass(Rigidbody2D* rb, float oldArea, float newArea);
  /// Logs a record that could not be read, naming the component and the object.
  static void LogUnreadable(const char* component, const BuildObject* buildObject, const std::string& reason);

  /// Where a body record puts things: the body's world position and angle, the root's layer
  /// and the object's index.
  struct Place {
    Vector3 position;
    float angle = 0;
    int32_t layer = 0, indx = 0;
  };
  static Place BodyPlace(BuildObject* buildObject);
  /// The angle (when `turn`), then the position onto the root; then the layer and the index.
  static void PutPlace(BuildObject* buildObject, const Place& place, bool turn);
  static Vector3 RootPosition(BuildObject* buildObject);

  /// The members a body record shares, as the object stands: position, angle (in records with
  /// one), layer and index.
  template <class R>
  static void TakeBody(BuildObject* buildObject, R& r) {
    const Place p = BodyPlace(buildObject);
    r.positionX = p.position.x;
    r.positionY = p.position.y;
    r.positionZ = p.position.z;
    if constexpr (requires { r.rotation; }) r.rotation = p.angle;
    r.layer = p.layer;
    r.indx = p.indx;
  }
  /// Read from the body, written to the root: a freshly built object has its body at the root.
  template <class R>
  static void PutBody(BuildObject* buildObject, const R& r) {
    Place p{{r.positionX, r.positionY, r.positionZ}, 0, r.layer, r.indx};
    if constexpr (requires { r.rotation; }) p.angle = r.rotation;
    PutPlace(buildObject, p, requires { r.rotation; });
  }
  /// A connector's record: its root's position and the indices of what it joins.
  template <class R>
  static R ConnectorRecord(BuildObject* connector) {
    R r;
    JoinedIndices(connector, r.from, r.to);
    const Vector3 p = RootPosition(connector);
    r.positionX = p.x;
    r.positionY = p.y;
    r.positionZ = p.z;
    return r;
  }
  template <class R>
  static void PutConnector(BuildObject* connector, const R& r) {
    PlaceConnector(connector, r.positionX, r.positionY, r.positionZ, r.from, r.to);
  }

  /// Serialize and Deserialize of a record component `C` with static Record, Read and Apply.
  /// Every undo step writes every object, and undo and redo go back and forth between states:
  /// the texts of the last two records are kept, not written again (same bits, same text).
  template <class C>
  std::string SerializeAs(BuildObject* buildObject) {
    const auto record = C::Record(buildObject);
    static_assert(std::is_trivially_copyable_v<decltype(record)> && sizeof(record) <= sizeof(Written::record));
    for (Written& w : written_)
      if (w.size == sizeof(record) && std::memcmp(w.record.data(), &record, sizeof(record)) == 0) return w.text;
    Written& w = written_[next_];
    next_ = 1 - next_;
    w.text = record.ToText();
    std::memcpy(w.record.data(), &record, sizeof(record));
    w.size = sizeof(record);
    return w.text;
  }
  template <class C>
  static BuildObject* DeserializeAs(const char* component, BuildObject* buildObject, const std::string& data) {
    auto record = C::Read(data);
    if (!record) {
      LogUnreadable(component, buildObject, record.error().Describe());
      return nullptr;
    }
    C::Apply(buildObject, *record);
    return buildObject;
  }

 private:
  struct Written {
    std::array<unsigned char, 32> record{};
    size_t size = 0;
    std::string text;
  };
  std::array<Written, 2> written_;
  int next_ = 0;
};

/// A record component `Self` of record class R: Self gives Record (the record of an object as it
/// stands), Apply (a record onto an object), kName (for the log) and, where reading needs it
/// first, BeforeRead.
template <class Self, class R>
class RecordComponent : public Serializable {
 public:
  std::string Serialize(BuildObject* buildObject) override { return SerializeAs<Self>(buildObject); }
  BuildObject* Deserialize(BuildObject* buildObject, const std::string& data) override {
    Self::BeforeRead(buildObject);
    return DeserializeAs<Self>(Self::kName, buildObject, data);
  }

  /// Decodes a record text and checks its values; fails as Deserialize would, touching nothing.
  static RecordResult<R> Read(std::string_view data) {
    auto record = R::FromText(data);
    if (!record) return record;
    bool ok = true;
    std::apply(
        [&](const auto&... m) {
          auto one = [&](const auto& member) {
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype((*record).*member.field)>, float>)
              ok = ok && Plausible({(*record).*member.field});
          };
          (one(m), ...);
        },
        R::kMembers);
    if (!ok) return RecordError::Plain("a value out of range");
    return record;
  }

 protected:
  static void BeforeRead(BuildObject*) {}
};

}  // namespace cw
