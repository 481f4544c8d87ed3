/*
 * Converts a rivet's position and its two joined indices to a record and on to text, and back.
 * ToText goes through RecordText::TextOf, which calls ToRecord; FromText goes through
 * RecordText::Parse, which calls FromRecord once the text has decoded.
 */
#include "persistence/RivetSerialization.h"

#include "persistence/RecordFields.h"
#include "persistence/RecordText.h"

namespace cw {

NrbfRecord RivetSerialization::ToRecord() const {
  NrbfRecord r = RecordText::Make(kClassName);
  r.Set("positionX", NrbfRecord::Value::OfSingle(positionX));
  r.Set("positionY", NrbfRecord::Value::OfSingle(positionY));
  r.Set("positionZ", NrbfRecord::Value::OfSingle(positionZ));
  r.Set("from", NrbfRecord::Value::OfInt32(from));
  r.Set("to", NrbfRecord::Value::OfInt32(to));
  return r;
}

RecordResult<RivetSerialization> RivetSerialization::FromRecord(const NrbfRecord& record) {
  RecordFields f(record, kClassName);
  RivetSerialization out;
  out.positionX = f.Single("positionX");
  out.positionY = f.Single("positionY");
  out.positionZ = f.Single("positionZ");
  out.from = f.Int32("from");
  out.to = f.Int32("to");
  // A failed read left a zero in its field, so out may be returned only after this check.
  if (!f.ok()) return f.error();
  return out;
}

std::string RivetSerialization::ToText() const { return RecordText::TextOf(*this); }

RecordResult<RivetSerialization> RivetSerialization::FromText(std::string_view text) { return RecordText::Parse<RivetSerialization>(text); }

}  // namespace cw
