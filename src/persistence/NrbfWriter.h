#pragma once
// Writes a record tree as a binary record stream: header, library, the root class record, the
// objects it refers to in the order they are referred to, message end.
#include <cstdint>
#include <vector>

#include "persistence/NrbfRecord.h"
#include "persistence/RecordResult.h"
#include "persistence/RecordSchemas.h"

namespace cw {

class NrbfWriter {
 public:
  /// The stream of `root`. Fails (never half-writes) when the tree does not match its class in
  /// `schemas`, ids clash or dangle, or a null run or array length is out of range. Errors name
  /// the place in the tree ("playerLevels[3].stars").
  static RecordResult<std::vector<uint8_t>> Write(const NrbfRecord& root,
                                                  const RecordSchemas& schemas = RecordSchemas::Game());
};

}  // namespace cw
