#pragma once
// The kinds of build objects. Names and values are part of stored solutions: never renumber.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cw {

enum class BuildObjectType : int32_t {
  rectangle = 0,
  circle = 1,
  bolt = 2,
  motor = 3,
  sRectangle = 4,
  dRectangle = 5,
  dCircle = 6,
  gRectangle = 7,
  gCircle = 8,
  yRectangle = 9,
  rRectangle = 10,
  bRectangle = 11,
  sCircle = 12,
  dGlass = 13,
  pen = 14,
  complex = 15,
  backPanel = 16,
  rivet = 17,
  jet = 18,
  star = 19,
  camera = 20,
};

/// Number of declared kinds (values 0 .. kBuildObjectTypeCount - 1).
inline constexpr int kBuildObjectTypeCount = 21;

/// The player's parts, in the order stored level files list them.
inline constexpr BuildObjectType kPlayerParts[] = {BuildObjectType::bolt,  BuildObjectType::circle,
                                                   BuildObjectType::rectangle, BuildObjectType::motor,
                                                   BuildObjectType::rivet, BuildObjectType::jet};

/// The identifier as declared ("sRectangle"); a value outside the declared kinds gives its number.
std::string BuildObjectTypeName(BuildObjectType type);

/// The kind named `name`, ignoring letter case; empty for a name that names no kind.
std::optional<BuildObjectType> ParseBuildObjectType(std::string_view name);

/// True for bolt, circle, rectangle, motor, rivet and jet.
bool IsPlayerPart(BuildObjectType type);

}  // namespace cw
