/*
 * Paints the name back to front: shadow, dark edge, lower colour, then the upper colour clipped to
 * the top half. Widths are measured once at the start, and two lambdas reuse them in each pass, so
 * letters and cog stay aligned. Nothing is kept between frames; the cog's angle comes from the
 * clock.
 */
#include "ui/GameTitle.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"
#include "platform/render/Graphics.h"
#include "ui/UIIcon.h"

namespace cw {

namespace {

// Rectangles that don't overlap give a width or height of 0, not a negative one.
Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

void GameTitle::Draw(const GraphicDraw& d) {
  const float px = fontSize * d.scale.y;
  // Written as a negated test so that a NaN size is refused too.
  if (!(px > 1) || text.empty()) return;
  const float alpha = d.node.alpha;

  // The first "o" makes way for the cog; without one the name is plain letters.
  const size_t o = text.find('o');
  const std::string pre = o == std::string::npos ? text : text.substr(0, o);
  const std::string post = o == std::string::npos ? std::string() : text.substr(o + 1);
  const float wPre = Graphics::MeasureText(pre, px, true).x;
  const float wO = o == std::string::npos ? 0 : Graphics::MeasureText("o", px, true).x;
  const float wPost = Graphics::MeasureText(post, px, true).x;
  const float h = Graphics::MeasureText(text, px, true).y;
  // The three widths are centred as one line, so the gap left for the cog is exactly as wide as
  // the "o" it replaces.
  const float x0 = d.center.x - (wPre + wO + wPost) / 2;
  // DejaVu Sans: the middle of a lower-case letter sits about 7 % of the size below the line's middle.
  const Vector2 cog{x0 + wPre + wO / 2, d.center.y - 0.073f * px};
  const float cogSize = 0.7f * px;
  // The remainder is taken in double before narrowing, which keeps the turn smooth after a long
  // run: at 20 s, 700 degrees becomes -340.
  const float turn = -float(std::fmod(Time::time * double(cogSpeed), 360.0));

  auto letters = [&](Vector2 off, Color c) {
    if (c.a <= 0) return;
    const float y = d.center.y - h / 2 + off.y;
    if (!pre.empty()) Graphics::Text(pre, {x0 + off.x, y, wPre + 2, h}, px, c, TextAlign::Left, false, true);
    if (!post.empty())
      Graphics::Text(post, {x0 + wPre + wO + off.x, y, wPost + 2, h}, px, c, TextAlign::Left, false, true);
  };
  auto wheel = [&](Vector2 off, float grow, Color c) {
    if (o == std::string::npos || c.a <= 0) return;
    UIIcon::Paint(IconKind::Cog, cog + off, cogSize + 2 * grow, turn, c, 9);
  };

  // At least one pixel, so the edge survives on a small canvas.
  const float e = std::max(1.0f, edge * d.scale.y);
  const Color shadow = Modulate(shadowColor, alpha);
  const Vector2 drop{0, -0.07f * px};
  letters(drop, shadow);
  wheel(drop, e, shadow);

  const Color edgeC = Modulate(edgeColor, alpha);
  // Sixteen copies at 22.5 degree steps go once round the circle and merge into an outline. The
  // cog needs one larger copy instead: at scale 1, 105 grows by 2 * 7 to 119.
  for (int i = 0; i < 16; ++i) {
    const float a = float(i) * 22.5f * kDeg2Rad;
    letters({std::cos(a) * e, std::sin(a) * e}, edgeC);
  }
  wheel({}, e, edgeC);

  letters({}, Modulate(bottomColor, alpha));
  wheel({}, 0, Modulate(bottomColor, alpha));
  // The upper half again in the light colour: a bright band like polished brass.
  const Rect keep = Graphics::GetClip();
  const Rect top{d.box.x - px, d.center.y + 0.02f * px, d.box.width + 2 * px, d.box.height + px};
  // Cut against the clip already in force, so the bright band can't spill outside it; that clip is
  // put back afterwards.
  const Rect clip = Intersect(keep, top);
  if (clip.width > 0 && clip.height > 0) {
    Graphics::SetClip(clip);
    letters({}, Modulate(topColor, alpha));
    wheel({}, 0, Modulate(topColor, alpha));
    Graphics::SetClip(keep);
  }
}

}  // namespace cw
