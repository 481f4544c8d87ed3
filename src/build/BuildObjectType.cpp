/*
 * Converts build object kinds to and from their names through one table indexed by enum value, and
 * tests whether a kind belongs to the player's parts.
 */
#include "build/BuildObjectType.h"

#include <array>
#include <cctype>

namespace cw {

namespace {
// Entry i must name the kind with value i, since both conversions use the index as the value.
constexpr std::array<std::string_view, kBuildObjectTypeCount> kNames = {
    "rectangle", "circle",     "bolt",       "motor",      "sRectangle", "dRectangle", "dCircle",
    "gRectangle", "gCircle",   "yRectangle", "rRectangle", "bRectangle", "sCircle",    "dGlass",
    "pen",        "complex",   "backPanel",  "rivet",      "jet",        "star",       "camera"};

// The casts to unsigned char matter: tolower is undefined for negative char values other than EOF.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}
}  // namespace

std::string BuildObjectTypeName(BuildObjectType type) {
  const int v = static_cast<int>(type);
  // 4 gives "sRectangle"; 25 is outside the table and gives "25", which does not parse back.
  if (v >= 0 && v < kBuildObjectTypeCount) return std::string(kNames[static_cast<size_t>(v)]);
  return std::to_string(v);
}

std::optional<BuildObjectType> ParseBuildObjectType(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (EqualsIgnoreCase(name, kNames[i])) return static_cast<BuildObjectType>(i);
  return std::nullopt;
}

bool IsPlayerPart(BuildObjectType type) {
  for (BuildObjectType t : kPlayerParts)
    if (t == type) return true;
  return false;
}

}  // namespace cw
