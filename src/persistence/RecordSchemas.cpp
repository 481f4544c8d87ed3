/*
 * Looks up record classes and their members by name in one fixed table. Game fills that table from
 * the Schema of each record class, and both Find methods scan in listed order, so the first of two
 * equal names wins.
 */
#include "persistence/RecordSchemas.h"

#include "persistence/CustomLevel.h"
#include "persistence/LevelsSerialize.h"
#include "persistence/ObjectRecords.h"

namespace cw {

bool RecordSchemas::Member::IsArray() const {
  return binaryType == NrbfBinaryType::Class && typeName.size() > 2 && typeName.ends_with("[]");
}

std::string_view RecordSchemas::Member::ElementClass() const {
  // Holds only for a member where IsArray is true: "Bolt[]" has six characters, so the first four
  // remain. The view points into typeName and lives no longer than it does.
  return std::string_view(typeName).substr(0, typeName.size() - 2);
}

int RecordSchemas::Class::Find(std::string_view n) const {
  for (size_t i = 0; i < members.size(); ++i)
    if (members[i].name == n) return static_cast<int>(i);
  return -1;
}

RecordSchemas::RecordSchemas(std::vector<Class> classes) : classes_(std::move(classes)) {}

const RecordSchemas::Class* RecordSchemas::Find(std::string_view className) const {
  for (const Class& c : classes_)
    if (c.name == className) return &c;
  return nullptr;
}

const RecordSchemas& RecordSchemas::Game() {
  // Built on the first call and kept until the program ends, so pointers from Find stay valid.
  static const RecordSchemas table({
      RectSerialization::Schema(),
      CircleSerialization::Schema(),
      BoltSerialization::Schema(),
      MotorSerialization::Schema(),
      RivetSerialization::Schema(),
      JetSerialization::Schema(),
      CustomLevel::Schema(),
      LevelsSerialize::Schema(),
      PlayerLevelSerialize::Schema(),
  });
  return table;
}

}  // namespace cw
