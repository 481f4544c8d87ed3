/*
 * Fits a text to its box in pixels and draws it, with an optional shadow first. Draw and
 * DrawnFontSize both go through Refit, which measures again only when an input of the last fit has
 * changed.
 */
#include "platform/ui/UIText.h"

#include <algorithm>
#include <cmath>

namespace cw {

float UIText::leastPixels = 0;

Vector2 UIText::Measure(float px, float width) const {
  if (wrap) return Graphics::MeasureWrapped(text, px, width, bold);
  // Unwrapped: one line per line break, as wide as the longest.
  Vector2 size;
  // A trailing line break counts as one more, empty line, and an empty text still counts as one
  // line high.
  size_t start = 0;
  int lines = 0;
  while (true) {
    const size_t nl = text.find('\n', start);
    const std::string_view line = std::string_view(text).substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    size.x = std::max(size.x, Graphics::MeasureText(line, px, bold).x);
    ++lines;
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  size.y = float(lines) * Graphics::MeasureText("", px, bold).y;
  return size;
}

void UIText::Refit(const GraphicDraw& d) const {
  const float px = fontSize * d.scale.y;
  // Anything new that affects the measured size must join this comparison and Fit, or a stale size
  // is drawn. The zero result of a fresh Fit forces the first measurement.
  if (fit_.text == text && fit_.px == px && fit_.width == d.box.width && fit_.height == d.box.height &&
      fit_.bold == bold && fit_.wrap == wrap && fit_.bestFit == bestFit && fit_.minFontSize == minFontSize &&
      fit_.least == leastPixels && fit_.result > 0)
    return;
  fit_ = Fit{text, px, d.box.width, d.box.height, bold, wrap, bestFit, minFontSize, leastPixels, px, {}};
  float size = std::max(px, leastPixels);
  Vector2 m = Measure(size, d.box.width);
  if (bestFit) {
    const float floor = std::max({1.0f, minFontSize * d.scale.y, leastPixels});
    while (size > floor && (m.y > d.box.height + 0.5f || m.x > d.box.width + 0.5f)) {
      // Each step keeps 92%, rounded down: 40, 36, 33, 30. At the floor the loop ends even if the
      // text still overflows.
      size = std::max(floor, std::floor(size * 0.92f));
      m = Measure(size, d.box.width);
    }
  }
  fit_.result = size;
  fit_.size = m;
}

float UIText::DrawnFontSize(const GraphicDraw& d) const {
  Refit(d);
  return fit_.result;
}

void UIText::Draw(const GraphicDraw& d) {
  if (text.empty() || d.box.width <= 0) return;
  Refit(d);
  const float px = fit_.result;
  // Written as a negation so that a NaN size is rejected too.
  if (!(px >= 1)) return;
  Rect box = d.box;
  if (verticalAlignment != VerticalAlign::Middle) {
    // Graphics centres the text in its box: give it a box just as tall as the lines.
    const float h = std::min(box.height, fit_.size.y);
    if (verticalAlignment == VerticalAlign::Top) box.y += box.height - h;
    box.height = h;
  }
  const Color shadow = Modulate(shadowColor, d.node.alpha);
  if (shadow.a > 0) {
    const Vector2 off{shadowOffset.x * d.scale.x, shadowOffset.y * d.scale.y};
    Graphics::Text(text, {box.x + off.x, box.y + off.y, box.width, box.height}, px, shadow, alignment, wrap, bold);
  }
  Graphics::Text(text, box, px, DrawColor(d.node.alpha), alignment, wrap, bold);
}

}  // namespace cw
