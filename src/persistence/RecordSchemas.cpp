/*
 * Holds the table of record classes and finds classes and members in it by exact name. Game()
 * builds the one shared table from small helpers that fill in the type fields of each member.
 * RecordText::Make looks a class up here to create a record, so the ToRecord methods depend on
 * these names matching theirs.
 */
#include "persistence/RecordSchemas.h"

namespace cw {

bool RecordSchemas::Member::IsArray() const {
  // More than two characters are required so that a bare "[]", which names no element class, is
  // not taken for an array.
  return binaryType == NrbfBinaryType::Class && typeName.size() > 2 && typeName.ends_with("[]");
}

std::string_view RecordSchemas::Member::ElementClass() const {
  // Call only when IsArray() holds, since a shorter name would make the subtraction wrap around.
  // "PlayerLevelSerialize[]" has 22 characters, so the first 20 are returned. The view points into
  // typeName and must not outlive it.
  return std::string_view(typeName).substr(0, typeName.size() - 2);
}

int RecordSchemas::Class::Find(std::string_view n) const {
  for (size_t i = 0; i < members.size(); ++i)
    if (members[i].name == n) return static_cast<int>(i);
  return -1;
}

RecordSchemas::RecordSchemas(std::vector<Class> classes) : classes_(std::move(classes)) {}

// The pointer refers into classes_, so it is valid only as long as this table is.
const RecordSchemas::Class* RecordSchemas::Find(std::string_view className) const {
  for (const Class& c : classes_)
    if (c.name == className) return &c;
  return nullptr;
}

namespace {

RecordSchemas::Member Single(const char* name) {
  return {name, NrbfBinaryType::Primitive, NrbfPrimitiveType::Single, {}, 0};
}
RecordSchemas::Member Int32(const char* name) {
  return {name, NrbfBinaryType::Primitive, NrbfPrimitiveType::Int32, {}, 0};
}
RecordSchemas::Member String(const char* name) {
  return {name, NrbfBinaryType::String, NrbfPrimitiveType::None, {}, 0};
}

RecordSchemas::Class GameClass(const char* name, std::vector<RecordSchemas::Member> members) {
  return {name, std::string(RecordSchemas::kGameLibrary), std::move(members)};
}

}  // namespace

const RecordSchemas& RecordSchemas::Game() {
  // Built on the first call and shared from then on. The order inside each member list is the
  // stream order, so moving, renaming or retyping an entry changes the layout of saves. Only the
  // array member sets a maxLength; the helpers leave it 0.
  static const RecordSchemas table({
      GameClass("RectSerialization", {Single("positionX"), Single("positionY"), Single("positionZ"),
                                      Single("rotation"), Single("scaleX"), Single("scaleY"), Int32("layer"),
                                      Int32("indx")}),
      GameClass("CircleSerialization", {Single("positionX"), Single("positionY"), Single("positionZ"),
                                        Single("scaleX"), Single("scaleY"), Int32("layer"), Int32("indx")}),
      GameClass("BoltSerialization",
                {Single("positionX"), Single("positionY"), Single("positionZ"), Int32("from"), Int32("to")}),
      GameClass("MotorSerialization", {Single("positionX"), Single("positionY"), Single("positionZ"),
                                       Int32("from"), Int32("to"), Int32("id")}),
      GameClass("RivetSerialization",
                {Single("positionX"), Single("positionY"), Single("positionZ"), Int32("from"), Int32("to")}),
      GameClass("JetSerialization", {Single("positionX"), Single("positionY"), Single("positionZ"),
                                     Single("rotation"), Int32("layer"), Int32("indx")}),
      GameClass("CustomLevel", {String("level"), String("solution"), String("decription"), String("name"),
                                String("author"), String("icon")}),
      GameClass("LevelsSerialize", {{"playerLevels", NrbfBinaryType::Class, NrbfPrimitiveType::None,
                                     "PlayerLevelSerialize[]", kMaxPlayerLevels}}),
      GameClass("PlayerLevelSerialize", {String("solution"), Int32("stars"), Single("bestTime"), Int32("access")}),
  });
  return table;
}

}  // namespace cw
