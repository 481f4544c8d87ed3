#include "platform/ui/UIText.h"

#include <algorithm>
#include <cmath>

namespace cw {

int UIText::CountLines(const std::string& text, float width, float px, bool bold, bool wrap) {
  int lines = 0;
  size_t start = 0;
  while (true) {
    const size_t nl = text.find('\n', start);
    const std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    ++lines;
    if (wrap && width > 0) {
      // Greedy, as the font renderer wraps: words while they fit, a long word alone on its line.
      std::string line;
      size_t i = 0;
      while (i < para.size()) {
        size_t j = para.find(' ', i);
        if (j == std::string::npos) j = para.size();
        const std::string word = para.substr(i, j - i);
        const std::string candidate = line.empty() ? word : line + " " + word;
        if (!line.empty() && Graphics::MeasureText(candidate, px, bold).x > width) {
          ++lines;
          line = word;
        } else {
          line = candidate;
        }
        i = j + 1;
      }
    }
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return lines;
}

void UIText::Refit(const GraphicDraw& d) const {
  const float px = fontSize * d.scale.y;
  if (fit_.text == text && fit_.px == px && fit_.width == d.box.width && fit_.height == d.box.height &&
      fit_.bold == bold && fit_.wrap == wrap && fit_.bestFit == bestFit && fit_.minFontSize == minFontSize &&
      fit_.result > 0)
    return;
  fit_ = Fit{text, px, d.box.width, d.box.height, bold, wrap, bestFit, minFontSize, px, 1};
  auto lineHeight = [this](float size) { return Graphics::MeasureText("", size, bold).y; };
  float size = px;
  int lines = CountLines(text, d.box.width, size, bold, wrap);
  if (bestFit) {
    const float floor = std::max(1.0f, minFontSize * d.scale.y);
    auto fits = [&](float s, int n) {
      if (float(n) * lineHeight(s) > d.box.height + 0.5f) return false;
      if (wrap) return true;
      // Unwrapped: the longest line must fit across.
      size_t start = 0;
      while (true) {
        const size_t nl = text.find('\n', start);
        const std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (Graphics::MeasureText(line, s, bold).x > d.box.width + 0.5f) return false;
        if (nl == std::string::npos) return true;
        start = nl + 1;
      }
    };
    while (size > floor && !fits(size, lines)) {
      size = std::max(floor, std::floor(size * 0.92f));
      lines = CountLines(text, d.box.width, size, bold, wrap);
    }
  }
  fit_.result = size;
  fit_.lines = lines;
}

float UIText::DrawnFontSize(const GraphicDraw& d) const {
  Refit(d);
  return fit_.result;
}

void UIText::Draw(const GraphicDraw& d) {
  if (text.empty() || d.box.width <= 0) return;
  Refit(d);
  const float px = fit_.result;
  if (!(px >= 1)) return;
  Rect box = d.box;
  if (verticalAlignment != VerticalAlign::Middle) {
    // Graphics centres the text in its box: give it a box just as tall as the lines.
    const float h = std::min(box.height, float(fit_.lines) * Graphics::MeasureText("", px, bold).y);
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
