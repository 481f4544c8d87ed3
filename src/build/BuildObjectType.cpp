/*
 * Translates between kinds and their names through the rows of kinds::kTable; ParseBuildObjectType
 * ignores case, while FindKindNamed wants the exact spelling.
 */
#include "build/BuildObjectType.h"

#include <cctype>

namespace cw {

namespace {
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts matter for bytes above 127: where char is signed they would reach tolower as
  // negative values, which is undefined.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}
}  // namespace

std::string BuildObjectTypeName(BuildObjectType type) {
  if (const KindRow* k = FindKind(type)) return std::string(k->name);
  return std::to_string(static_cast<int>(type));
}

std::optional<BuildObjectType> ParseBuildObjectType(std::string_view name) {
  for (const KindRow& k : kinds::kTable)
    if (EqualsIgnoreCase(name, k.name)) return k.type;
  return std::nullopt;
}

const KindRow* FindKindNamed(std::string_view name) {
  for (const KindRow& k : kinds::kTable)
    if (k.name == name) return &k;
  return nullptr;
}

}  // namespace cw
