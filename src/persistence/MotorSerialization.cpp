/*
 * Converts a motor's position, its `from` and `to` numbers and its `id` to a named-member record
 * and back, with text forms that go through RecordText. The three integers are carried as they
 * are, with no check here that they name existing objects.
 */
#include "persistence/MotorSerialization.h"

#include "persistence/RecordFields.h"
#include "persistence/RecordText.h"

namespace cw {

NrbfRecord MotorSerialization::ToRecord() const {
  NrbfRecord r = RecordText::Make(kClassName);
  r.Set("positionX", NrbfRecord::Value::OfSingle(positionX));
  r.Set("positionY", NrbfRecord::Value::OfSingle(positionY));
  r.Set("positionZ", NrbfRecord::Value::OfSingle(positionZ));
  r.Set("from", NrbfRecord::Value::OfInt32(from));
  r.Set("to", NrbfRecord::Value::OfInt32(to));
  r.Set("id", NrbfRecord::Value::OfInt32(id));
  return r;
}

RecordResult<MotorSerialization> MotorSerialization::FromRecord(const NrbfRecord& record) {
  RecordFields f(record, kClassName);
  MotorSerialization out;
  out.positionX = f.Single("positionX");
  out.positionY = f.Single("positionY");
  out.positionZ = f.Single("positionZ");
  out.from = f.Int32("from");
  out.to = f.Int32("to");
  out.id = f.Int32("id");
  // The reads above need no checks of their own, since a failure among them is reported here and
  // `out` is discarded.
  if (!f.ok()) return f.error();
  return out;
}

std::string MotorSerialization::ToText() const { return RecordText::TextOf(*this); }

RecordResult<MotorSerialization> MotorSerialization::FromText(std::string_view text) { return RecordText::Parse<MotorSerialization>(text); }

}  // namespace cw
