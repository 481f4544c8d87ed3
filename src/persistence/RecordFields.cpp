/*
 * Reads members by name and latches the first error. Once it is set, a wrong class name included,
 * later reads return a default without a lookup, so callers read everything in a row and test ok()
 * once before using the values.
 */
#include "persistence/RecordFields.h"

namespace cw {

RecordFields::RecordFields(const NrbfRecord& record, std::string_view className) : record_(record) {
  if (record.className != className)
    error_ = RecordError::Plain("record class is \"" + record.className + "\", not \"" + std::string(className) + "\"");
}

const NrbfRecord::Value* RecordFields::Take(std::string_view name, NrbfRecord::Kind kind, bool nullable) {
  if (error_) return nullptr;
  const NrbfRecord::Member* m = record_.Find(name);
  if (m && m->value.kind == kind) return &m->value;
  // An allowed null returns nullptr without an error, so String gives "" and ok() stays true.
  // Single and Int32 do not allow it, so there a null member counts as the wrong kind.
  if (m && nullable && m->value.kind == NrbfRecord::Kind::Null) return nullptr;
  error_ = RecordError::Plain(record_.className + "." + std::string(name) +
                              (m ? " holds the wrong kind of value" : " is missing"));
  return nullptr;
}

float RecordFields::Single(std::string_view name) {
  const NrbfRecord::Value* v = Take(name, NrbfRecord::Kind::Single, false);
  return v ? v->single : 0.0f;
}

int32_t RecordFields::Int32(std::string_view name) {
  const NrbfRecord::Value* v = Take(name, NrbfRecord::Kind::Int32, false);
  return v ? v->int32 : 0;
}

std::string RecordFields::String(std::string_view name) {
  const NrbfRecord::Value* v = Take(name, NrbfRecord::Kind::String, true);
  return v ? v->text : std::string();
}

const NrbfRecord::Value* RecordFields::Array(std::string_view name) {
  return Take(name, NrbfRecord::Kind::Array, true);
}

}  // namespace cw
