#pragma once
// One class object of a record stream as a small value tree: class, library, ordered members with
// their wire types and values; arrays hold further class objects and runs of nulls.
//
// The tree also remembers how the stream spelled things where the format allows a choice (object
// ids, a string written inline or as a reference, a full class record or one reusing an earlier
// one's metadata, how nulls were grouped), so writing what was read gives back the same bytes.
// Left at their defaults (0 / Auto) those choices are made the way the game's writer makes them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/NrbfTypes.h"
#include "persistence/RecordSchemas.h"

namespace cw {

class NrbfRecord {
 public:
  enum class Kind : uint8_t { Null, Boolean, Int32, Single, String, Array };
  /// Auto: a full record for the first object of its class in the stream, a class-with-id after.
  enum class ClassForm : uint8_t { Auto, Full, WithId };
  /// Auto: adjacent auto entries are merged and written in the shortest form for their count.
  enum class NullForm : uint8_t { Auto, Null, Multiple256, Multiple };

  struct Entry;

  struct Value {
    Kind kind = Kind::Null;
    bool boolean = false;
    int32_t int32 = 0;
    float single = 0;
    /// String: the text (also for a reference, where it is the referenced string's text).
    std::string text;
    /// String or Array: object id, 0 = next free id when written.
    int32_t id = 0;
    /// String: non-zero = written as a reference to the earlier string with this id.
    int32_t refId = 0;
    /// Array: the elements in order.
    std::vector<Entry> entries;

    static Value Null() { return {}; }
    static Value OfBoolean(bool b);
    static Value OfInt32(int32_t i);
    static Value OfSingle(float f);
    static Value OfString(std::string s);
    static Value OfArray(std::vector<Entry> entries);
  };

  struct Member {
    std::string name;
    NrbfBinaryType binaryType = NrbfBinaryType::Primitive;
    NrbfPrimitiveType primitiveType = NrbfPrimitiveType::None;
    std::string typeName;
    Value value;
  };

  std::string className;
  std::string libraryName;
  /// 0 = next free id when written.
  int32_t id = 0;
  /// Root only: the id of the library record (0 = next free id).
  int32_t libraryId = 0;
  ClassForm form = ClassForm::Auto;
  /// WithId: the object whose full record carries the metadata (0 = the first one of this class).
  int32_t metadataId = 0;
  std::vector<Member> members;

  /// A record of `schema` with every member present: zero numbers, empty strings, empty arrays.
  static NrbfRecord Make(const RecordSchemas::Class& schema);

  /// Null when there is no member `name`.
  const Member* Find(std::string_view name) const;
  Member* Find(std::string_view name);
  /// Sets the value of member `name`; false when there is no such member.
  bool Set(std::string_view name, Value value);
};

/// One array element, or a run of `nulls` null elements when `nulls` > 0.
struct NrbfRecord::Entry {
  int32_t nulls = 0;
  NullForm nullForm = NullForm::Auto;
  NrbfRecord object;

  static Entry Nulls(int32_t count, NullForm form = NullForm::Auto);
  static Entry Of(NrbfRecord object);
};

}  // namespace cw
