/*
 * Converts a wheel's seven numbers to a named-member record and back, and wraps both directions in
 * record text. ToText and FromText go through RecordText, which uses the class's own ToRecord and
 * FromRecord. The member names and their number types must agree in both methods, or a record
 * written here could not be read back.
 */
#include "persistence/CircleSerialization.h"

#include "persistence/RecordFields.h"
#include "persistence/RecordText.h"

namespace cw {

NrbfRecord CircleSerialization::ToRecord() const {
  NrbfRecord r = RecordText::Make(kClassName);
  r.Set("positionX", NrbfRecord::Value::OfSingle(positionX));
  r.Set("positionY", NrbfRecord::Value::OfSingle(positionY));
  r.Set("positionZ", NrbfRecord::Value::OfSingle(positionZ));
  r.Set("scaleX", NrbfRecord::Value::OfSingle(scaleX));
  r.Set("scaleY", NrbfRecord::Value::OfSingle(scaleY));
  r.Set("layer", NrbfRecord::Value::OfInt32(layer));
  r.Set("indx", NrbfRecord::Value::OfInt32(indx));
  return r;
}

RecordResult<CircleSerialization> CircleSerialization::FromRecord(const NrbfRecord& record) {
  RecordFields f(record, kClassName);
  CircleSerialization out;
  out.positionX = f.Single("positionX");
  out.positionY = f.Single("positionY");
  out.positionZ = f.Single("positionZ");
  out.scaleX = f.Single("scaleX");
  out.scaleY = f.Single("scaleY");
  out.layer = f.Int32("layer");
  out.indx = f.Int32("indx");
  // Asked once after the seven reads, so a half-filled `out` is dropped and the caller gets the
  // error instead.
  if (!f.ok()) return f.error();
  return out;
}

std::string CircleSerialization::ToText() const { return RecordText::TextOf(*this); }

RecordResult<CircleSerialization> CircleSerialization::FromText(std::string_view text) { return RecordText::Parse<CircleSerialization>(text); }

}  // namespace cw
