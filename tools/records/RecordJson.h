#pragma once
// Record trees as JSON for people: class, members and values. Plain JSON leaves ids and stream
// forms out (the writer's defaults give them back); exact JSON spells them, for records written
// with other choices, so every decoded record encodes back to its own bytes.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "persistence/NrbfRecord.h"
#include "persistence/RecordResult.h"

namespace cw {

class RecordJson {
 public:
  using Json = nlohmann::ordered_json;

  /// The JSON of a record read from `bytes`: plain when the writer's defaults reproduce `bytes`,
  /// exact otherwise.
  static Json Describe(const NrbfRecord& record, const std::vector<uint8_t>& bytes);
  /// The shortest decimal that reads back as the same float, as a double: JSON prints it the
  /// way the float was meant (4.17, not 4.170000076293945).
  static double Decimal(float f);
  static Json ToJson(const NrbfRecord& record, bool exact);
  /// Back to a tree; accepts plain and exact JSON (and any mix). Errors name the JSON path,
  /// starting with `path`.
  static RecordResult<NrbfRecord> FromJson(const Json& json, const std::string& path);
};

}  // namespace cw
