#pragma once
// The procedural shapes a sprite can be drawn as; no picture files are needed.

namespace cw {

enum class SpriteShape {
  RoundedBox,   ///< block with rounded corners
  Box,          ///< block with square corners (level shapes)
  Circle,       ///< plain disc
  Wheel,        ///< tyre, rim and spokes
  Bolt,         ///< hexagonal head with an axle hole (free hinge)
  Rivet,        ///< domed head (rigid joint)
  Motor,        ///< cog with a hub (driven hinge)
  Jet,          ///< body along +x, flame out of the -x end
  Star,         ///< five points
  Figure,       ///< the green figure: a little round-headed character facing +x
  Zone,         ///< end zone: translucent fill with a border
  FrameCorner,  ///< L-shaped corner; the corner sits at the top-left of the box
  Finger,       ///< pointing hand, the fingertip at the top centre of the box
  JetBody,      ///< the jet without its flame (a jet at rest)
  Flame,        ///< a jet's flame alone: its base at the +x edge, its tip at -x
};

/// Every shape, in declaration order (showcases, tests).
inline constexpr SpriteShape kAllSpriteShapes[] = {
    SpriteShape::RoundedBox, SpriteShape::Box,  SpriteShape::Circle, SpriteShape::Wheel,  SpriteShape::Bolt,
    SpriteShape::Rivet,      SpriteShape::Motor, SpriteShape::Jet,   SpriteShape::Star,   SpriteShape::Figure,
    SpriteShape::Zone,       SpriteShape::FrameCorner, SpriteShape::Finger, SpriteShape::JetBody,
    SpriteShape::Flame};

}  // namespace cw
