#pragma once
// cogwork-records: saved machines, level files and cloud records as JSON and back, so players
// and level makers can look into saved data and repair it.
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "RecordJson.h"
#include "persistence/RecordResult.h"

namespace cw {

class RecordsTool {
 public:
  using Json = RecordJson::Json;

  /// The whole program: 0 on success, 2 for bad arguments or bad input (message on `err`).
  static int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

  /// An item ("kind,Base64"), a solution string (items each ending with ":"), a ".lvl" text or a
  /// cloud record text as JSON. `as` is "item", "solution", "lvl", "cloud" or "" to tell by the text.
  static RecordResult<Json> Decode(std::string_view text, std::string_view as);
  /// The kinds (name, value, record class, load pass, player part or not), the build layers and
  /// the record classes with their members in stream order: what a tool needs to write records.
  static Json Schema();
  /// JSON from Decode back to the text, byte for byte.
  static RecordResult<std::string> Encode(const Json& json);
};

}  // namespace cw
