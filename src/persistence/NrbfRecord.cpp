/*
 * Builds record trees in memory and edits them by member name. The factories set a kind and its
 * one matching field, leaving ids and forms at their defaults, so the writer picks those later.
 * Make lays out members in schema order with the schema's types, and Set swaps values without
 * touching that layout.
 */
#include "persistence/NrbfRecord.h"

namespace cw {

NrbfRecord::Value NrbfRecord::Value::OfBoolean(bool b) {
  Value v;
  v.kind = Kind::Boolean;
  v.boolean = b;
  return v;
}

NrbfRecord::Value NrbfRecord::Value::OfInt32(int32_t i) {
  Value v;
  v.kind = Kind::Int32;
  v.int32 = i;
  return v;
}

NrbfRecord::Value NrbfRecord::Value::OfSingle(float f) {
  Value v;
  v.kind = Kind::Single;
  v.single = f;
  return v;
}

NrbfRecord::Value NrbfRecord::Value::OfString(std::string s) {
  Value v;
  v.kind = Kind::String;
  v.text = std::move(s);
  return v;
}

NrbfRecord::Value NrbfRecord::Value::OfArray(std::vector<Entry> entries) {
  Value v;
  v.kind = Kind::Array;
  v.entries = std::move(entries);
  return v;
}

// `count` has to be at least 1: an entry with zero nulls counts as an object, and the writer
// refuses a negative one.
NrbfRecord::Entry NrbfRecord::Entry::Nulls(int32_t count, NullForm form) {
  Entry e;
  e.nulls = count;
  e.nullForm = form;
  return e;
}

NrbfRecord::Entry NrbfRecord::Entry::Of(NrbfRecord object) {
  Entry e;
  e.object = std::move(object);
  return e;
}

NrbfRecord NrbfRecord::Make(const RecordSchemas::Class& schema) {
  NrbfRecord r;
  r.className = schema.name;
  r.libraryName = schema.library;
  r.members.reserve(schema.members.size());
  for (const RecordSchemas::Member& m : schema.members) {
    // The value starts as Null and stays so when no branch below matches the type.
    Member out{m.name, m.binaryType, m.primitiveType, m.typeName, {}};
    if (m.binaryType == NrbfBinaryType::String) {
      out.value = Value::OfString("");
    } else if (m.IsArray()) {
      out.value = Value::OfArray({});
    } else if (m.primitiveType == NrbfPrimitiveType::Boolean) {
      out.value = Value::OfBoolean(false);
    } else if (m.primitiveType == NrbfPrimitiveType::Int32) {
      out.value = Value::OfInt32(0);
    } else if (m.primitiveType == NrbfPrimitiveType::Single) {
      out.value = Value::OfSingle(0);
    }
    r.members.push_back(std::move(out));
  }
  return r;
}

const NrbfRecord::Member* NrbfRecord::Find(std::string_view name) const {
  for (const Member& m : members)
    if (m.name == name) return &m;
  return nullptr;
}

NrbfRecord::Member* NrbfRecord::Find(std::string_view name) {
  for (Member& m : members)
    if (m.name == name) return &m;
  return nullptr;
}

// Replaces the whole value, ids and reference included. The kind is not compared with the member's
// type here; a mismatch only shows up when the record is written.
bool NrbfRecord::Set(std::string_view name, Value value) {
  Member* m = Find(name);
  if (!m) return false;
  m->value = std::move(value);
  return true;
}

}  // namespace cw
