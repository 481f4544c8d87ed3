/*
 * Describes the stored form of the parts as tables that pair a stream name with a field.
 * RecordClass walks a table to build the record tree, to fill the fields from one and to make the
 * schema that streams are checked against. The order and spelling in a table are therefore the
 * file format: changing either makes existing saves unreadable. A new field needs a table entry as
 * well, since RecordClass compares the two counts at compile time.
 */
#pragma once
// The object records: the written members of each part's record, in stream order. Each table
// writes, reads and describes its class (RecordClass).
#include <cstdint>
#include <string_view>
#include <tuple>

#include "persistence/RecordClass.h"

namespace cw {

class RectSerialization : public RecordClass<RectSerialization> {
 public:
  static constexpr std::string_view kClassName = "RectSerialization";
  float positionX = 0, positionY = 0, positionZ = 0, rotation = 0, scaleX = 0, scaleY = 0;
  int32_t layer = 0, indx = 0;
  using R = RectSerialization;
  // The field's C++ type picks the wire type: float becomes Single and int32_t becomes Int32. The
  // compile-time count sees 9 things to fill here, the base class and 8 fields, against 1 plus 8
  // table entries.
  static constexpr auto kMembers =
      std::tuple{Member("positionX", &R::positionX), Member("positionY", &R::positionY),
                 Member("positionZ", &R::positionZ), Member("rotation", &R::rotation), Member("scaleX", &R::scaleX),
                 Member("scaleY", &R::scaleY),       Member("layer", &R::layer),       Member("indx", &R::indx)};
};

class CircleSerialization : public RecordClass<CircleSerialization> {
 public:
  static constexpr std::string_view kClassName = "CircleSerialization";
  float positionX = 0, positionY = 0, positionZ = 0, scaleX = 0, scaleY = 0;
  int32_t layer = 0, indx = 0;
  using R = CircleSerialization;
  // There is no rotation entry, unlike the rectangle's table, so scaleX follows positionZ directly
  // in the stream.
  static constexpr auto kMembers =
      std::tuple{Member("positionX", &R::positionX), Member("positionY", &R::positionY),
                 Member("positionZ", &R::positionZ), Member("scaleX", &R::scaleX), Member("scaleY", &R::scaleY),
                 Member("layer", &R::layer),         Member("indx", &R::indx)};
};

class JetSerialization : public RecordClass<JetSerialization> {
 public:
  static constexpr std::string_view kClassName = "JetSerialization";
  float positionX = 0, positionY = 0, positionZ = 0, rotation = 0;
  int32_t layer = 0, indx = 0;
  using R = JetSerialization;
  static constexpr auto kMembers =
      std::tuple{Member("positionX", &R::positionX), Member("positionY", &R::positionY),
                 Member("positionZ", &R::positionZ), Member("rotation", &R::rotation), Member("layer", &R::layer),
                 Member("indx", &R::indx)};
};

// Bolts and rivets write the same members, each under its own class name.
template <class Name>
class JoinRecord : public RecordClass<JoinRecord<Name>> {
 public:
  // The name comes from the template argument, so two joins with equal members remain separate
  // types, and a bolt's record is refused when read as a rivet.
  static constexpr std::string_view kClassName = Name::kClassName;
  float positionX = 0, positionY = 0, positionZ = 0;
  int32_t from = 0, to = 0;
  using R = JoinRecord;
  static constexpr auto kMembers = std::tuple{Member("positionX", &R::positionX), Member("positionY", &R::positionY),
                                              Member("positionZ", &R::positionZ), Member("from", &R::from),
                                              Member("to", &R::to)};
};

// Carries only the class name; it is never part of the record's data.
struct BoltRecordName {
  static constexpr std::string_view kClassName = "BoltSerialization";
};
using BoltSerialization = JoinRecord<BoltRecordName>;

struct RivetRecordName {
  static constexpr std::string_view kClassName = "RivetSerialization";
};
using RivetSerialization = JoinRecord<RivetRecordName>;

class MotorSerialization : public RecordClass<MotorSerialization> {
 public:
  static constexpr std::string_view kClassName = "MotorSerialization";
  float positionX = 0, positionY = 0, positionZ = 0;
  int32_t from = 0, to = 0, id = 0;
  using R = MotorSerialization;
  // The "id" entry is an ordinary Int32 member of the motor, separate from the object id that
  // NrbfRecord keeps for references within the stream.
  static constexpr auto kMembers =
      std::tuple{Member("positionX", &R::positionX), Member("positionY", &R::positionY),
                 Member("positionZ", &R::positionZ), Member("from", &R::from), Member("to", &R::to),
                 Member("id", &R::id)};
};

}  // namespace cw
