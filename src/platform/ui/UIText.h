#pragma once
// A text in DejaVu Sans laid out in its rectangle: size in canvas units, alignment, wrap, bold.
#include <string>

#include "platform/render/Graphics.h"
#include "platform/ui/Graphic.h"

namespace cw {

enum class VerticalAlign { Top, Middle, Bottom };

class UIText : public Graphic {
 public:
  std::string text;
  /// Canvas units; scaled with the canvas when drawn.
  float fontSize = 28;
  TextAlign alignment = TextAlign::Center;
  VerticalAlign verticalAlignment = VerticalAlign::Middle;
  bool bold = false;
  /// Wraps at the rectangle's width; otherwise one line per line break.
  bool wrap = true;
  /// Shrinks the font (down to minFontSize) until the text fits its rectangle.
  bool bestFit = false;
  float minFontSize = 10;
  /// A drop shadow behind the letters (readability on busy backgrounds); clear draws none.
  Color shadowColor = Color::clear();
  Vector2 shadowOffset{1.5f, -1.5f};

  /// The smallest font in pixels any text is drawn with (a phone's readable least); 0: none.
  /// A device setting.
  static float leastPixels;

  /// Font size in pixels the text is drawn with (after best fit).
  float DrawnFontSize(const GraphicDraw& d) const;
  /// Width and height in pixels the text takes at a font size in a box of the given width.
  Vector2 Measure(float pixelHeight, float width) const;

  void Draw(const GraphicDraw& d) override;

 private:
  struct Fit {
    std::string text;
    float px = 0, width = 0, height = 0;
    bool bold = false, wrap = false, bestFit = false;
    float minFontSize = 0;
    float least = 0;
    float result = 0;
    Vector2 size;
  };
  mutable Fit fit_;  // the last fit, so an unchanged text is not measured every frame
  void Refit(const GraphicDraw& d) const;
};

}  // namespace cw
