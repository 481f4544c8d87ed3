#pragma once
// The scene's factory of build objects; also holds the current selection.
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

#include "build/BuildObjectType.h"
#include "core/Singleton.h"
#include "platform/engine/Object.h"

namespace cw {

class BuildObject;
class SceneObject;

class ObjectBuilder : public Singleton<ObjectBuilder> {
 public:
  ObjectBuilder() = default;
  // The named templates refer into this object's own table.
  ObjectBuilder(const ObjectBuilder&) = delete;
  ObjectBuilder& operator=(const ObjectBuilder&) = delete;

  /// Template names by kind, from the kinds table; a scene may change or clear one.
  std::array<std::string, kBuildObjectTypeCount> templates = TemplatesOfKinds();
  // The templates under their own names.
  std::string& rectangleObject = templates[Slot(BuildObjectType::rectangle)];
  std::string& circleObject = templates[Slot(BuildObjectType::circle)];
  std::string& boltObject = templates[Slot(BuildObjectType::bolt)];
  std::string& motorObject = templates[Slot(BuildObjectType::motor)];
  std::string& rivetObject = templates[Slot(BuildObjectType::rivet)];
  std::string& jetObject = templates[Slot(BuildObjectType::jet)];
  std::string& cameraObject = templates[Slot(BuildObjectType::camera)];
  std::string& greenCircle = templates[Slot(BuildObjectType::gCircle)];
  std::string& yellowZone = templates[Slot(BuildObjectType::yRectangle)];
  std::string& redZone = templates[Slot(BuildObjectType::rRectangle)];
  std::string& gravityZone = templates[Slot(BuildObjectType::bRectangle)];
  std::string& staticRectangle = templates[Slot(BuildObjectType::sRectangle)];
  std::string& staticCircle = templates[Slot(BuildObjectType::sCircle)];
  std::string& dynamicRectangle = templates[Slot(BuildObjectType::dRectangle)];
  std::string& dynamicCircle = templates[Slot(BuildObjectType::dCircle)];
  std::string& star = templates[Slot(BuildObjectType::star)];
  /// Groups are made from it by the group code, never by kind.
  std::string complexObject = "complexObject";

  static inline const std::string eOnSelectObjectChange = "eOnSelectObjectChange";
  static inline const std::string eOnDestroyBuldObject = "eOnDestroyBuldObject";
  static inline const std::string eOnCreateBuldObject = "eOnCreateBuldObject";
  /// Splits a solution item into kind name and record text.
  static constexpr char typeDelimiter = ',';

  /// The longest side a block may have on this screen (its level's "longestBlock"); 0: no limit.
  float longestBlock = 0;

  /// The selected build object, or null (also once it is destroyed).
  static BuildObject* selectedObject() { return selected_.get(); }
  /// Publishes "eOnSelectObjectChange" with the new value (a BuildObject*, or an empty argument),
  /// even when it did not change.
  static void SetSelectedObject(BuildObject* b);

  /// A new object of the kind from its template, on GetLayer(type); null (and a log line) for
  /// a kind without template.
  BuildObject* Build(BuildObjectType type);
  /// Instantiates the template at the input position (z 0), publishes its creation and puts it
  /// on `layer` unless that is DefaultLayer. Null (and a log line) when there is no such template.
  SceneObject* Build(const std::string& templateName, int layer);
  /// An object from one solution item "kind,record"; null for a malformed item.
  BuildObject* Build(const std::string& stringObject);
  /// A new object of the same kind carrying the source's record (position, size, layer, indx).
  BuildObject* BuildClone(BuildObject* buildObject);

  /// Destroys a build object; a group goes with all its members (connectors and jets first, then
  /// blocks and wheels, then the group). Null is ignored.
  static void Destroy(BuildObject* buildObject);
  /// Publishes "eOnDestroyBuldObject" with the kind, then destroys the object at once.
  static void DestroySimpleObject(BuildObject* buildObject);
  /// Destroys the selection, if any.
  static void DestroySelected();
  /// The layer of `go` and of each direct child not on NonOverlap; deeper descendants keep theirs.
  static void SetLayer(SceneObject* go, int layer);
  /// The layer a new object of the kind goes to.
  static int GetLayer(BuildObjectType type);
  /// Moves the root into the depth band of `layer` by its world z (only z changes).
  static void SetOrderByLayer(SceneObject* go, int layer);

  /// The template name of a kind, empty when it has none.
  const std::string& TemplateOf(BuildObjectType type) const;

  /// The live build object numbered `indx` in the current scene, null when none is. Found
  /// through an index the factory keeps, checked at each hit and made again on a miss, so
  /// loading a machine does not walk the scene once per connector.
  static BuildObject* FindByIndex(int indx);

 private:
  static constexpr size_t Slot(BuildObjectType type) { return static_cast<size_t>(type); }
  static std::array<std::string, kBuildObjectTypeCount> TemplatesOfKinds();

  static inline Ref<BuildObject> selected_;
  std::unordered_map<int, Ref<BuildObject>> byIndex_;
};

}  // namespace cw
