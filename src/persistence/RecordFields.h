#pragma once
// Reads typed member values out of a record tree for the record classes, keeping the first
// problem (a member that is missing or holds the wrong kind of value) instead of failing at once.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "persistence/NrbfRecord.h"
#include "persistence/RecordError.h"

namespace cw {

class RecordFields {
 public:
  /// Checks the class name first; a different class is the first problem.
  RecordFields(const NrbfRecord& record, std::string_view className);

  float Single(std::string_view name);
  int32_t Int32(std::string_view name);
  /// A null string reads as "".
  std::string String(std::string_view name);
  /// Null for a null member.
  const NrbfRecord::Value* Array(std::string_view name);

  bool ok() const { return !error_; }
  const RecordError& error() const { return *error_; }

 private:
  const NrbfRecord::Value* Take(std::string_view name, NrbfRecord::Kind kind, bool nullable);

  const NrbfRecord& record_;
  std::optional<RecordError> error_;
};

}  // namespace cw
