#include "persistence/JetSerialization.h"

#include "persistence/RecordFields.h"
#include "persistence/RecordText.h"
#include "platform/log/Log.h"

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
  if (!f.ok()) return f.error();
  return out;
}

std::string JetSerialization::ToText() const {
  auto text = RecordText::Write(ToRecord());
  if (!text) {
    Log::Error("JetSerialization: %s", text.error().Describe().c_str());
    return {};
  }
  return std::move(*text);
}

RecordResult<JetSerialization> JetSerialization::FromText(std::string_view text) {
  auto record = RecordText::Read(text, kClassName);
  if (!record) return record.error();
  return FromRecord(*record);
}

}  // namespace cw
