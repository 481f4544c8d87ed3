#pragma once
// Reads a binary record stream back into a record tree, refusing anything the game's records
// cannot be: every failure is an error value naming the byte offset, never a crash, and nothing
// is allocated before the bytes that justify it have been seen.
#include <cstdint>
#include <span>
#include <string_view>

#include "persistence/NrbfRecord.h"
#include "persistence/RecordResult.h"
#include "persistence/RecordSchemas.h"

namespace cw {

class NrbfReader {
 public:
  /// Accepts: the header (root id, header id -1, version 1.0), one library record, the root as a
  /// full class record, then the objects it refers to in the order they are referred to (arrays of
  /// class objects as single-dimension array records; their elements as references or null runs;
  /// each element object as a full record or a class-with-id one reusing an earlier full record of
  /// its class), strings inline, as references to earlier strings or null, and the message end.
  /// Every class must be in `schemas` exactly as listed. `rootClass`, when given, is the only
  /// class the root may have. What is accepted writes back to the same bytes (NrbfWriter).
  static RecordResult<NrbfRecord> Read(std::span<const uint8_t> bytes, std::string_view rootClass = {},
                                       const RecordSchemas& schemas = RecordSchemas::Game());
};

}  // namespace cw
