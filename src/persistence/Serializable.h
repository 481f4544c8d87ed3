#pragma once
// Base of the record components: the component on a build object's root that turns the object
// into its record text and applies such a text to a freshly built object.
#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <initializer_list>
#include <string>

#include "platform/engine/Component.h"

namespace cw {

class BuildObject;
class Rigidbody2D;
class SceneObject;
class SpriteRenderer;

class Serializable : public Component {
 public:
  /// The record text of `buildObject`; the base has none ("").
  virtual std::string Serialize(BuildObject* buildObject);
  /// Applies a record text to `buildObject` and returns it; null (and a log line) when the text
  /// cannot be read, the object then left as built. The base reads nothing.
  virtual BuildObject* Deserialize(BuildObject* buildObject, const std::string& data);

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

}  // namespace cw
