#pragma once
// A toolbar glyph drawn from primitives in the control's colour: play, stop, layers, group,
// chain, trash, help, the fold arrow. Turns with its object (the fold arrow is rotated).
#include "platform/ui/Graphic.h"

namespace cw {

enum class ToolbarGlyph {
  Play,        ///< triangle to the right
  Stop,        ///< rounded square: back to building
  LayerUp,     ///< two layers, the top one lit
  LayerDown,   ///< two layers, the bottom one lit
  Reverse,     ///< two layers with a two-way arrow
  Single,      ///< one block
  Group,       ///< two joined blocks in a frame
  Chain,       ///< two links
  FixedChain,  ///< two links with a padlock
  Trash,       ///< a bin
  Help,        ///< question mark
  Arrow,       ///< chevron to the right
  Grid,        ///< a square of dots: snapping
};

class ToolbarIcon : public Graphic {
 public:
  ToolbarGlyph glyph = ToolbarGlyph::Play;
  /// The unlit half of two-part glyphs (the layer not chosen).
  Color detailColor = Color(1, 1, 1, 0.45f);
  /// Cut-outs: the bin's slots, the bolt between joined blocks, the keyhole. The button's face
  /// colour reads as a hole.
  Color cutColor = Color::Hex(0x26334d);
  /// A face drawn behind the glyph over the whole rectangle; clear draws none.
  Color face = Color::clear();
  /// The face is a disc instead of a rounded square.
  bool roundFace = false;
  /// Share of the rectangle the glyph takes (less than 1 leaves a margin of face round it).
  float glyphScale = 1;

  ToolbarIcon() { raycastTarget = false; }
  void Draw(const GraphicDraw& d) override;

 private:
  /// Draws the face and the glyph primitive by primitive.
  void DrawNow(const GraphicDraw& d);
};

}  // namespace cw
