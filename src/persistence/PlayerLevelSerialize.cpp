/*
 * Converts one level's progress entry to and from a record tree, using the same four member names
 * both ways; they must match the class's entry in RecordSchemas::Game().
 */
#include "persistence/PlayerLevelSerialize.h"

#include "persistence/RecordFields.h"
#include "persistence/RecordText.h"

namespace cw {

NrbfRecord PlayerLevelSerialize::ToRecord() const {
  NrbfRecord r = RecordText::Make(kClassName);
  r.Set("solution", NrbfRecord::Value::OfString(solution));
  r.Set("stars", NrbfRecord::Value::OfInt32(stars));
  r.Set("bestTime", NrbfRecord::Value::OfSingle(bestTime));
  r.Set("access", NrbfRecord::Value::OfInt32(access));
  return r;
}

RecordResult<PlayerLevelSerialize> PlayerLevelSerialize::FromRecord(const NrbfRecord& record) {
  RecordFields f(record, kClassName);
  PlayerLevelSerialize out;
  out.solution = f.String("solution");
  out.stars = f.Int32("stars");
  out.bestTime = f.Single("bestTime");
  out.access = f.Int32("access");
  // One check covers all four reads, because RecordFields keeps the first error.
  if (!f.ok()) return f.error();
  return out;
}

}  // namespace cw
