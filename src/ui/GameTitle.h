#pragma once
// The game's name as the main menu shows it: big bold letters with a dark edge, a drop shadow
// and a two-tone face, the first "o" drawn as a slowly turning cog.
#include <string>

#include "platform/ui/Graphic.h"

namespace cw {

class GameTitle : public Graphic {
 public:
  std::string text = "Cogwork";
  /// Canvas units.
  float fontSize = 150;
  /// The upper and lower half of the letters' face.
  Color topColor = Color::Hex(0xffe27a);
  Color bottomColor = Color::Hex(0xffb21f);
  Color edgeColor = Color::Hex(0x4a2a08);
  /// Width of the dark edge, canvas units.
  float edge = 7;
  Color shadowColor = Color(0, 0, 0, 0.35f);
  /// Degrees per second of the cog (clockwise).
  float cogSpeed = 35;

  void Draw(const GraphicDraw& d) override;
};

}  // namespace cw
