/*
 * Converts a jet's position, rotation, layer and number to a named-member record and back, with
 * text forms on top that go through RecordText. A rotation takes the place of a size here, as a
 * single float. Names and number types must match between ToRecord and FromRecord.
 */
#include "persistence/JetSerialization.h"

#include "persistence/RecordFields.h"
#include "persistence/RecordText.h"

namespace cw {

NrbfRecord JetSerialization::ToRecord() const {
  NrbfRecord r = RecordText::Make(kClassName);
  r.Set("positionX", NrbfRecord::Value::OfSingle(positionX));
  r.Set("positionY", NrbfRecord::Value::OfSingle(positionY));
  r.Set("positionZ", NrbfRecord::Value::OfSingle(positionZ));
  r.Set("rotation", NrbfRecord::Value::OfSingle(rotation));
  r.Set("layer", NrbfRecord::Value::OfInt32(layer));
  r.Set("indx", NrbfRecord::Value::OfInt32(indx));
  return r;
}

RecordResult<JetSerialization> JetSerialization::FromRecord(const NrbfRecord& record) {
  RecordFields f(record, kClassName);
  JetSerialization out;
  out.positionX = f.Single("positionX");
  out.positionY = f.Single("positionY");
  out.positionZ = f.Single("positionZ");
  out.rotation = f.Single("rotation");
  out.layer = f.Int32("layer");
  out.indx = f.Int32("indx");
  // Checked after the last read, so one test covers the six members and no partly read jet is
  // returned.
  if (!f.ok()) return f.error();
  return out;
}

std::string JetSerialization::ToText() const { return RecordText::TextOf(*this); }

RecordResult<JetSerialization> JetSerialization::FromText(std::string_view text) { return RecordText::Parse<JetSerialization>(text); }

}  // namespace cw
