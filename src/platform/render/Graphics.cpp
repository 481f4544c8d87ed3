/*
 * Converts shapes, text and images given in y-up pixels into rows that run from the top, then
 * blends them into the current target. That target is the frame, or the picture PictureCache is
 * recording, and Current() picks between them for shapes. Most shapes build a contour in one
 * shared scratch path and pass through FillPath to FillFlipped, which hands it to the rasterizer.
 * Text is rendered once by SDL_ttf, kept in a bounded cache and drawn through PictureCache, while
 * images and clip changes give up a picture being recorded. The rasterizer, scratch path, fonts
 * and text cache are unlocked statics, so two threads must not draw at once.
 */
#include "platform/render/Graphics.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <list>
#include <map>
#include <string>
#include <unordered_map>

#include "platform/log/Log.h"
#include "platform/render/Display.h"
#include "platform/render/Image.h"
#include "platform/render/Path.h"
#include "platform/render/PictureCache.h"
#include "platform/render/Rasterizer.h"
#include "platform/render/SpritePainter.h"

namespace cw {

namespace {

constexpr const char* kFontRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kFontBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// The text cache evicts when either limit is passed: more than 256 pictures, or more than 8 MiB
// (8388608 bytes) of pixels.
constexpr size_t kTextCacheEntries = 256;
constexpr size_t kTextCacheBytes = size_t(8) << 20;

Rasterizer& Raster() {
  static Rasterizer r;
  return r;
}

// Where drawing goes: the frame, or a cached picture being made, whose top-left pixel sits at
// (ox, oy) of the frame. Frame pixel (x, H - y) is target pixel (x - ox, H - y - oy).
struct Surface {
  // With H = 720 and origin (100, 200), the y-up point (130, 500) lies on frame row 220 and so
  // lands at (30, 20) in the picture.
  PixelTarget t;
  int ox = 0, oy = 0;
  float H = 0;
};

// A recording tile takes precedence over the frame. It brings its own frameHeight, so the same
// flip from y-up works for both kinds of target.
Surface Current() {
  if (PictureCache::Tile* tile = PictureCache::recording()) return {tile->target, tile->ox, tile->oy, tile->frameHeight};
  const PixelTarget t = Display::target();
  return {t, 0, 0, float(t.height)};
}

// A call that cannot draw into a picture: the picture is given up and drawn in the frame.
bool Taint() {
  // The result tells the caller whether a recording was in progress. Callers return at once on
  // true, so nothing they would draw or clip reaches the frame during the recording.
  if (PictureCache::Tile* tile = PictureCache::recording()) {
    tile->tainted = true;
    return true;
  }
  return false;
}

// Graphics takes y up from the bottom; the frame stores rows from the top.
void FillFlipped(const Path& path, Paint paint) {
  // The gradient's end points go through the same flip and shift as the outline, otherwise the
  // colours would slide away from the shape. Paint is taken by value, so the caller's copy keeps
  // its y-up points.
  if (path.empty() || !Display::isOpen()) return;
  const Surface s = Current();
  // Kept between calls so its memory is reused. Every element is overwritten after the resize, so
  // nothing from an earlier path survives.
  static std::vector<Vector2> flipped;
  const float H = s.H, ox = float(s.ox), oy = float(s.oy);
  flipped.resize(path.size());
  const auto& pts = path.points();
  for (size_t i = 0; i < pts.size(); ++i) flipped[i] = {pts[i].x - ox, (H - pts[i].y) - oy};
  paint.p0 = {paint.p0.x - ox, (H - paint.p0.y) - oy};
  paint.p1 = {paint.p1.x - ox, (H - paint.p1.y) - oy};
  Raster().Fill(s.t, flipped.data(), path.ends().data(), int(path.ends().size()), paint);
}

// dst + (src - dst) * a / 256 per channel, as the rasterizer blends; into a premultiplied
// picture the alpha channel blends too.
inline uint32_t BlendPixel(uint32_t dst, uint32_t src, uint32_t a256, bool premultiplied = false) {
  // a256 must lie in 0..256, where 256 gives exactly src and 0 gives exactly dst. Red and blue
  // share one multiplication because each product is at most 255 * 256 = 65280, which fits in 16
  // bits and cannot carry into its neighbour. For example, dst 0 and src 200 at 128 give 200 * 128
  // >> 8 = 100.
  const uint32_t ia = 256 - a256;
  const uint32_t rb = (((dst & 0xff00ffu) * ia + (src & 0xff00ffu) * a256) >> 8) & 0xff00ffu;
  // Alpha and green are shifted down before multiplying so the products fit in 32 bits. The
  // results already sit in the high byte of each half, so a mask is enough and no shift back is
  // needed.
  if (premultiplied) return rb | ((((dst >> 8) & 0xff00ffu) * ia + ((src >> 8) & 0xff00ffu) * a256) & 0xff00ff00u);
  const uint32_t g = (((dst & 0x00ff00u) * ia + (src & 0x00ff00u) * a256) >> 8) & 0x00ff00u;
  return 0xff000000u | rb | g;
}

// Every call empties and returns the same path, so a reference from an earlier call loses its
// contents. Each shape must therefore finish filling before another one asks for the scratch path.
Path& Scratch() {
  static Path p;
  p.Clear();
  return p;
}

// --- text ---

struct FontKey {
  int size;
  bool bold;
  bool operator<(const FontKey& o) const { return size != o.size ? size < o.size : bold < o.bold; }
};

// Open fonts by size and weight; closed at exit so nothing outlives the font library.
class Fonts {
 public:
  // Fonts are closed before TTF_Quit, since closing one needs the library still running. Null
  // entries left by failed opens are skipped.
  ~Fonts() {
    for (auto& [k, f] : fonts_)
      if (f) TTF_CloseFont(f);
    if (inited_) TTF_Quit();
  }
  TTF_Font* Get(float pixelHeight, bool bold) {
    // A failed TTF_Init is final: later calls return null without trying again, so the error is
    // logged once rather than for each piece of text.
    if (failed_) return nullptr;
    if (!inited_) {
      if (TTF_Init() != 0) {
        failed_ = true;
        Log::Error("Graphics: no text: %s", TTF_GetError());
        return nullptr;
      }
      inited_ = true;
    }
    // Sizes are rounded to whole numbers in 1..512, which makes nearby heights share one font:
    // 13.6 and 14.2 both open size 14, and 0.3 becomes 1.
    const int size = int(Mathf::Clamp(std::round(pixelHeight), 1, 512));
    const FontKey key{size, bold};
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(bold ? kFontBold : kFontRegular, size);
    if (!f) Log::Error("Graphics: no font %s: %s", bold ? kFontBold : kFontRegular, TTF_GetError());
    fonts_[key] = f;  // a failure is remembered too, so it is reported once
    return f;
  }

 private:
  std::map<FontKey, TTF_Font*> fonts_;
  bool inited_ = false, failed_ = false;
};

TTF_Font* GetFont(float pixelHeight, bool bold) {
  static Fonts fonts;
  return fonts.Get(pixelHeight, bold);
}

// Rendered text pictures, least recently used first out.
class TextCache {
 public:
  ~TextCache() { Clear(); }
  // A hit moves the entry to the back, the most recently used end. splice relinks the list node
  // without copying it, so the iterator stored in map_ stays valid. The cache keeps ownership of
  // the surface, and the pointer is good only until that entry is evicted or the cache is cleared.
  SDL_Surface* Get(const std::string& key) {
    auto it = map_.find(key);
    if (it == map_.end()) return nullptr;
    lru_.splice(lru_.end(), lru_, it->second);
    return it->second->surface;
  }
  // Takes ownership of the surface. The key must not be in the cache yet, because a second entry
  // would leave the first in the list without its map record; RenderText calls this only after Get
  // has missed.
  void Put(const std::string& key, SDL_Surface* s) {
    bytes_ += Bytes(s);
    lru_.push_back({key, s});
    map_[key] = std::prev(lru_.end());
    while (!lru_.empty() && (lru_.size() > kTextCacheEntries || bytes_ > kTextCacheBytes)) {
      // A single picture larger than the byte limit therefore stays until a later Put, since the
      // caller is about to use the pointer.
      if (lru_.front().surface == s) break;  // keep the one just made
      Evict();
    }
  }
  void Clear() {
    while (!lru_.empty()) Evict();
  }
  size_t size() const { return lru_.size(); }

 private:
  struct Entry {
    std::string key;
    SDL_Surface* surface;
  };
  static size_t Bytes(SDL_Surface* s) { return size_t(s->pitch) * size_t(s->h); }
  // The entry lives in the list node, so its size, surface and key are all used before pop_front
  // destroys it. The list must not be empty.
  void Evict() {
    Entry& e = lru_.front();
    bytes_ -= Bytes(e.surface);
    SDL_FreeSurface(e.surface);
    map_.erase(e.key);
    lru_.pop_front();
  }
  std::list<Entry> lru_;
  std::unordered_map<std::string, std::list<Entry>::iterator> map_;
  size_t bytes_ = 0;
};

TextCache& Texts() {
  static TextCache c;
  return c;
}

// Clamps to 0..1 and rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.
uint8_t To8(float v) { return uint8_t(Mathf::Clamp01(v) * 255.0f + 0.5f); }

SDL_Surface* RenderText(std::string_view text, float pixelHeight, Color c, TextAlign align, int wrapWidth,
                        bool bold) {
  TTF_Font* font = GetFont(pixelHeight, bold);
  if (!font) return nullptr;
  // Text is rendered fully opaque and the colour's alpha is left out of the cache key. Text
  // applies it when blitting, so a fading label keeps using one rendered surface.
  const SDL_Color fg{To8(c.r), To8(c.g), To8(c.b), 255};
  // The zero byte separates the text from the settings after it, so a label ending in digits does
  // not run into the font height.
  std::string key(text);
  key.push_back('\0');
  key += std::to_string(TTF_FontHeight(font)) + (bold ? "b" : "r") + std::to_string(fg.r) + "," +
         std::to_string(fg.g) + "," + std::to_string(fg.b) + "/" + std::to_string(wrapWidth) + "/" +
         std::to_string(int(align));
  if (SDL_Surface* s = Texts().Get(key)) return s;
  // Alignment is state held by the font, which is shared by every text of that size and weight, so
  // it is set before each render.
  TTF_SetFontWrappedAlign(font, align == TextAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                            : TTF_WRAPPED_ALIGN_CENTER);
  // A string_view need not end in a zero byte, which SDL_ttf requires, hence the copy. A wrap
  // width of 0 breaks lines only at newlines.
  const std::string s(text);
  SDL_Surface* surf = TTF_RenderUTF8_Blended_Wrapped(font, s.c_str(), fg, Uint32(std::max(0, wrapWidth)));
  if (!surf) {
    Log::Warn("Graphics: text not drawn: %s", TTF_GetError());
    return nullptr;
  }
  SDL_SetSurfaceBlendMode(surf, SDL_BLENDMODE_BLEND);
  Texts().Put(key, surf);
  return surf;
}

}  // namespace

int Graphics::width() { return Display::width(); }
int Graphics::height() { return Display::height(); }

void Graphics::FillPath(const Path& path, Color c) {
  Paint p;
  p.c0 = c;
  FillFlipped(path, p);
}

// p0 and p1 are in the same y-up frame pixels as the path; FillFlipped converts them together with
// the outline.
void Graphics::FillPathGradient(const Path& path, Vector2 p0, Color c0, Vector2 p1, Color c1) {
  Paint p;
  p.c0 = c0;
  p.c1 = c1;
  p.p0 = p0;
  p.p1 = p1;
  p.gradient = true;
  FillFlipped(path, p);
}

void Graphics::FillRect(Vector2 center, Vector2 size, float rotation, Color c) {
  Path& p = Scratch();
  p.RoundedRect(center, size, 0, rotation);
  FillPath(p, c);
}

void Graphics::FillRoundedRect(Vector2 center, Vector2 size, float radius, float rotation, Color c) {
  Path& p = Scratch();
  p.RoundedRect(center, size, radius, rotation);
  FillPath(p, c);
}

// The inner contour is wound the other way, so the non-zero rule leaves a hole. A 100 x 40 box
// with thickness 5 and radius 8 gets a 90 x 30 hole with radius 3. Once twice the thickness
// reaches either side, no hole is added and the whole shape is filled.
void Graphics::StrokeRoundedRect(Vector2 center, Vector2 size, float radius, float thickness, float rotation,
                                 Color c) {
  const Vector2 s{std::fabs(size.x), std::fabs(size.y)};
  thickness = std::max(0.0f, thickness);
  Path& p = Scratch();
  p.RoundedRect(center, s, radius, rotation);
  const Vector2 inner{s.x - 2 * thickness, s.y - 2 * thickness};
  if (inner.x > 0 && inner.y > 0) p.RoundedRect(center, inner, radius - thickness, rotation, false);
  FillPath(p, c);
}

void Graphics::FillCircle(Vector2 center, float radius, Color c) {
  // Written as a negated comparison so that a NaN radius is rejected along with zero and negative
  // ones.
  if (!(radius > 0)) return;
  Path& p = Scratch();
  p.Circle(center, radius);
  FillPath(p, c);
}

// radius is the outer edge and the thickness grows inwards: radius 20 and thickness 3 leave a hole
// of radius 17. A thickness of at least the radius gives a full disc.
void Graphics::FillRing(Vector2 center, float radius, float thickness, Color c) {
  if (!(radius > 0) || !(thickness > 0)) return;
  Path& p = Scratch();
  p.Circle(center, radius);
  if (thickness < radius) p.Circle(center, radius - thickness, false);
  FillPath(p, c);
}

void Graphics::FillPolygon(const std::vector<Vector2>& points, Color c) {
  if (points.size() < 3) return;
  Path& p = Scratch();
  p.Polygon(points);
  FillPath(p, c);
}

void Graphics::Line(Vector2 a, Vector2 b, float thickness, Color c) {
  const Vector2 d = b - a;
  const float len = d.magnitude();
  if (len < 1e-4f || !(thickness > 0)) return;
  // A perpendicular half as long as the thickness. From (0, 0) to (10, 0) with thickness 4 it is
  // (0, 2), so the quad spans y from -2 to 2. The ends are flat, and lines too short to have a
  // direction were dropped above.
  const Vector2 n = Vector2{-d.y, d.x} * (thickness / 2 / len);
  Path& p = Scratch();
  p.Begin();
  p.Add(a - n);
  p.Add(b - n);
  p.Add(b + n);
  p.Add(a + n);
  FillPath(p, c);
}

// Everything goes into one path and is filled once, so a translucent colour does not darken where
// quads and joints overlap. When not closed, the first and last points get no joint and the ends
// stay flat.
void Graphics::StrokePolygon(const std::vector<Vector2>& points, float thickness, Color c, bool closed) {
  const size_t n = points.size();
  if (n < 2 || !(thickness > 0)) return;
  Path& p = Scratch();
  const float r = thickness / 2;
  // One quad per edge plus a round joint per corner, all wound the same way so they merge.
  const size_t edges = closed ? n : n - 1;
  for (size_t i = 0; i < edges; ++i) {
    const Vector2 a = points[i], b = points[(i + 1) % n];
    const Vector2 d = b - a;
    const float len = d.magnitude();
    // Repeated points give no direction and would divide by almost zero. Only the quad is skipped;
    // the joints below are still added.
    if (len < 1e-4f) continue;
    const Vector2 nrm = Vector2{-d.y, d.x} * (r / len);
    p.Begin();
    p.Add(a - nrm);
    p.Add(b - nrm);
    p.Add(b + nrm);
    p.Add(a + nrm);
  }
  for (size_t i = closed ? 0 : 1; i < (closed ? n : n - 1); ++i) {
    p.Begin();
    const int seg = std::max(6, Path::SegmentsFor(r) / 2);
    for (int k = 0; k < seg; ++k) {
      const float a = 2 * kPi * float(k) / float(seg);
      p.Add({points[i].x + std::cos(a) * r, points[i].y + std::sin(a) * r});
    }
  }
  FillPath(p, c);
}

void Graphics::DrawShape(SpriteShape shape, Vector2 center, Vector2 size, float rotation, Color c, bool flipX,
                         float border) {
  ShapeStyle s;
  s.shape = shape;
  s.center = center;
  s.size = size;
  s.rotation = rotation;
  s.flipX = flipX;
  s.color = c;
  s.border = border;
  SpritePainter::Paint(s);
}

void Graphics::Text(std::string_view text, const Rect& box, float pixelHeight, Color c, TextAlign align, bool wrap,
                    bool bold) {
  if (text.empty() || !Display::isOpen() || !(pixelHeight > 0) || c.a <= 0) return;
  // At least 1 when wrapping, because 0 means no wrapping by width.
  const int wrapWidth = wrap ? std::max(1, int(box.width)) : 0;
  SDL_Surface* s = RenderText(text, pixelHeight, c, align, wrapWidth, bold);
  if (!s) return;
  const float H = float(Display::height());
  float x = box.x;
  if (align == TextAlign::Center) x = box.x + (box.width - float(s->w)) / 2;
  if (align == TextAlign::Right) x = box.x + box.width - float(s->w);
  // Top row of the text when centred in the box. With H = 720, a box at y 100 of height 40 and
  // text 20 high, it is 720 - (100 + 20 + 10) = 590.
  const float yTop = H - (box.y + box.height / 2 + float(s->h) / 2);
  // The clamp keeps far off-screen positions within int range before rounding.
  SDL_Rect dst{int(std::lround(Mathf::Clamp(x, -1e6f, 1e6f))), int(std::lround(Mathf::Clamp(yTop, -1e6f, 1e6f))), s->w,
               s->h};
  const uint8_t alpha = To8(c.a);
  // Blits into whichever target is current when it runs. The alpha is set on each run because the
  // cached surface is shared by labels of different alpha, and the rectangle is copied because
  // SDL_BlitSurface writes the clipped result back into it.
  auto blit = [s, dst, alpha] {
    SDL_Rect at = dst;
    SDL_SetSurfaceAlphaMod(s, alpha);
    PictureCache::Tile* tile = PictureCache::recording();
    if (!tile) {
      SDL_BlitSurface(s, nullptr, Display::surface(), &at);
      return;
    }
    // Into the picture being made: its pixels seen as a surface, the text moved by its origin.
    // A picture starts transparent: SDL's blend into ARGB then leaves colour scaled by alpha.
    SDL_Surface* into = SDL_CreateRGBSurfaceWithFormatFrom(
        tile->target.pixels, tile->target.width, tile->target.height, 32, tile->target.pitch * 4,
        tile->target.premultiplied ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888);
    if (!into) {
      tile->tainted = true;
      return;
    }
    // The destination is in frame pixels, so the picture's origin is subtracted. Freeing the
    // wrapper afterwards leaves the tile's pixels alone, since SDL does not own memory passed in
    // this way.
    at.x -= tile->ox;
    at.y -= tile->oy;
    tile->blitted = true;
    SDL_BlitSurface(s, nullptr, into, &at);
    SDL_FreeSurface(into);
  };
  // A label drawn again is the same picture: made once, then blended in by our own loop.
  PictureKey key;
  key.Add(text);
  key.Add(TTF_FontHeight(GetFont(pixelHeight, bold)));
  key.Add(bold);
  key.Add(c.WithAlpha(1));
  key.Add(int(alpha));
  key.Add(wrapWidth);
  key.Add(int(align));
  key.Add(s->w);
  key.Add(s->h);
  const Vector2 half{float(s->w) / 2, float(s->h) / 2};
  // The centre is passed in y-up pixels, rebuilt from the rounded position so the picture matches
  // the whole-pixel blit. Row 590 with height 20 and H = 720 gives 720 - 590 - 10 = 120.
  PictureCache::Draw(key, {float(dst.x) + half.x, H - float(dst.y) - half.y}, half, blit);
}

// Empty text still reports the font's height with zero width, so an empty line keeps its place in
// a layout. A bad size, a missing font or a failed measurement gives zero for both.
Vector2 Graphics::MeasureText(std::string_view text, float pixelHeight, bool bold) {
  if (!(pixelHeight > 0)) return {};
  TTF_Font* font = GetFont(pixelHeight, bold);
  if (!font) return {};
  if (text.empty()) return {0, float(TTF_FontHeight(font))};
  int w = 0, h = 0;
  const std::string s(text);
  if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return {};
  return {float(w), float(h)};
}

// The rendered entry is keyed as white and left-aligned, so later drawing shares it only with the
// same colour, alignment and wrap width.
Vector2 Graphics::MeasureWrapped(std::string_view text, float pixelHeight, float width, bool bold) {
  if (text.empty() || !(pixelHeight > 0)) return MeasureText(text, pixelHeight, bold);
  // The picture is made (and cached) anyway when the text is drawn; its size is the answer.
  SDL_Surface* s = RenderText(text, pixelHeight, Color::white(), TextAlign::Left, std::max(1, int(width)), bold);
  return s ? Vector2{float(s->w), float(s->h)} : Vector2{};
}

void Graphics::FillSoftRoundedRect(Vector2 center, Vector2 size, float radius, float soft, Color c) {
  if (!Display::isOpen() || !(c.a > 0) || !(size.x > 0) || !(size.y > 0)) return;
  if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(soft)) return;
  // A lower limit above zero, because the fade divides by soft.
  soft = std::max(soft, 0.5f);
  const Surface sf = Current();
  const PixelTarget& t = sf.t;
  const float hw = size.x / 2, hh = size.y / 2;
  radius = Mathf::Clamp(radius, 0, std::min(hw, hh));
  // Frame rows run from the top.
  const float cx = center.x - float(sf.ox), cy = (sf.H - center.y) - float(sf.oy);
  const int x0 = std::max(t.clipX0, int(std::floor(cx - hw - soft)));
  const int x1 = std::min(t.clipX1, int(std::ceil(cx + hw + soft)));
  const int y0 = std::max(t.clipY0, int(std::floor(cy - hh - soft)));
  const int y1 = std::min(t.clipY1, int(std::ceil(cy + hh + soft)));
  if (x0 >= x1 || y0 >= y1) return;
  auto c8 = [](float v) { return uint32_t(Mathf::Clamp01(v) * 255.0f + 0.5f); };
  const uint32_t src = 0xff000000u | (c8(c.r) << 16) | (c8(c.g) << 8) | c8(c.b);
  // Scaled to 0..256 as BlendPixel expects, so an alpha of 1 becomes 256 and takes the plain
  // overwrite path.
  const float a = Mathf::Clamp01(c.a) * 256.0f;
  const float ix = hw - radius, iy = hh - radius;  // the corners' centres
  // Signed distance to the rounded rectangle; full alpha inside, none `soft` outside.
  auto alphaAt = [&](float dx, float dy) {
    // The fade is centred on the edge, where d is 0. With soft = 10, alpha is full from 5 pixels
    // inside, half on the edge and zero from 5 pixels outside.
    const float qx = std::fabs(dx) - ix, qy = std::fabs(dy) - iy;
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    const float d = std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
    return uint32_t(a * Mathf::Clamp01(0.5f - d / soft) + 0.5f);
  };
  for (int y = y0; y < y1; ++y) {
    uint32_t* row = t.pixels + size_t(y) * t.pitch;
    const float dy = float(y) + 0.5f - cy;
    // Within the straight part of the sides the row is flat between its two soft ends.
    int flat0 = x1, flat1 = x1;
    if (std::fabs(dy) <= iy) {
      // The flat run stops soft / 2 inside each side, where the sideways fade begins. If nothing
      // is left between the ends, both markers become x1, which the loop never reaches, so each
      // pixel is computed on its own.
      flat0 = std::max(x0, int(std::ceil(cx - ix - radius + soft / 2)));
      flat1 = std::min(x1, int(std::floor(cx + ix + radius - soft / 2)));
      if (flat1 <= flat0) flat0 = flat1 = x1;
    }
    const uint32_t full = alphaAt(0, dy);
    for (int x = x0; x < x1; ++x) {
      if (x == flat0) {
        if (full >= 256)
          std::fill(row + flat0, row + flat1, src);
        else if (full > 0)
          for (int k = flat0; k < flat1; ++k) row[k] = BlendPixel(row[k], src, full, t.premultiplied);
        // The loop's own increment then moves on to flat1, the first pixel of the far fade.
        x = flat1 - 1;
        continue;
      }
      const uint32_t al = alphaAt(float(x) + 0.5f - cx, dy);
      if (al >= 256)
        row[x] = src;
      else if (al > 0)
        row[x] = BlendPixel(row[x], src, al, t.premultiplied);
    }
  }
}

// Frees the surfaces, so pointers obtained earlier from RenderText must not be used afterwards.
void Graphics::ClearTextCache() { Texts().Clear(); }
int Graphics::textCacheSize() { return int(Texts().size()); }

void Graphics::DrawImage(const Image& img, const Rect& box, Color tint) {
  // Taint() is tested last so that a call with an empty image, an empty box or a fully transparent
  // tint does not give up the picture being recorded.
  if (img.empty() || !Display::isOpen() || !(box.width > 0) || !(box.height > 0) || tint.a <= 0 || Taint()) return;
  const int ch = img.channels();
  if ((ch != 3 && ch != 4) || img.pixels().size() < size_t(img.width()) * img.height() * ch) return;
  const PixelTarget t = Display::target();
  const float H = float(t.height);
  const float bx0 = box.x, by0 = H - (box.y + box.height);
  const int x0 = std::max(t.clipX0, int(std::floor(std::max(bx0, -1e6f))));
  const int y0 = std::max(t.clipY0, int(std::floor(std::max(by0, -1e6f))));
  const int x1 = std::min(t.clipX1, int(std::ceil(std::min(bx0 + box.width, 1e6f))));
  const int y1 = std::min(t.clipY1, int(std::ceil(std::min(by0 + box.height, 1e6f))));
  if (x0 >= x1 || y0 >= y1) return;
  const int iw = img.width(), ih = img.height();
  // Source pixels per target pixel. A 1000-pixel image in a 250-pixel box gives 4, hence 4 taps
  // along that axis; the tap count is capped at 6.
  const float sx = float(iw) / box.width, sy = float(ih) / box.height;
  // Shrinking averages several taps so a small thumbnail does not shimmer.
  const int tapsX = int(Mathf::Clamp(std::ceil(sx), 1, 6)), tapsY = int(Mathf::Clamp(std::ceil(sy), 1, 6));
  const uint8_t* src = img.pixels().data();
  // Bilinear sample added onto out, so the caller can sum several taps. Coordinates are clamped to
  // the image, which repeats the border pixels, and images without alpha count as opaque.
  auto sample = [&](float u, float v, float out[4]) {
    u = Mathf::Clamp(u, 0, float(iw - 1));
    v = Mathf::Clamp(v, 0, float(ih - 1));
    const int ux = int(u), vy = int(v);
    const int ux1 = std::min(ux + 1, iw - 1), vy1 = std::min(vy + 1, ih - 1);
    const float fu = u - float(ux), fv = v - float(vy);
    const uint8_t* p00 = src + (size_t(vy) * iw + ux) * ch;
    const uint8_t* p10 = src + (size_t(vy) * iw + ux1) * ch;
    const uint8_t* p01 = src + (size_t(vy1) * iw + ux) * ch;
    const uint8_t* p11 = src + (size_t(vy1) * iw + ux1) * ch;
    for (int k = 0; k < 4; ++k) {
      if (k == 3 && ch == 3) {
        out[3] += 255.0f;
        break;
      }
      const float top = float(p00[k]) + (float(p10[k]) - float(p00[k])) * fu;
      const float bot = float(p01[k]) + (float(p11[k]) - float(p01[k])) * fu;
      out[k] += top + (bot - top) * fv;
    }
  };
  const float inv = 1.0f / float(tapsX * tapsY) / 255.0f;
  for (int y = y0; y < y1; ++y) {
    uint32_t* row = t.pixels + size_t(y) * t.pitch;
    for (int x = x0; x < x1; ++x) {
      float acc[4] = {0, 0, 0, 0};
      for (int ty = 0; ty < tapsY; ++ty)
        for (int tx = 0; tx < tapsX; ++tx) {
          // Subtracting 0.5 puts whole numbers on source pixel centres. At 1:1 the first pixel
          // gives 0.5 * 1 - 0.5 = 0, exactly source pixel 0 with no blur.
          const float u = (float(x) - bx0 + (float(tx) + 0.5f) / float(tapsX)) * sx - 0.5f;
          const float v = (float(y) - by0 + (float(ty) + 0.5f) / float(tapsY)) * sy - 0.5f;
          sample(u, v, acc);
        }
      const float a = acc[3] * inv * tint.a;
      if (a <= 0.002f) continue;
      const float r = acc[0] * inv * tint.r, g = acc[1] * inv * tint.g, b = acc[2] * inv * tint.b;
      const uint32_t d = row[x];
      const float dr = float((d >> 16) & 0xff) / 255.0f, dg = float((d >> 8) & 0xff) / 255.0f,
                  db = float(d & 0xff) / 255.0f;
      row[x] = 0xff000000u | (uint32_t(To8(dr + (r - dr) * a)) << 16) | (uint32_t(To8(dg + (g - dg) * a)) << 8) |
               uint32_t(To8(db + (b - db) * a));
    }
  }
}

void Graphics::SetClip(const Rect& r) {
  if (Taint()) return;
  SDL_Surface* s = Display::clipSurface();
  if (!s) return;
  if (!(r.width > 0) || !(r.height > 0)) {
    SDL_SetClipRect(s, nullptr);
    return;
  }
  const float H = float(s->h);
  // Both edges are rounded rather than the width, so boxes sharing an edge meet without a gap. x
  // 10.4 with width 20.3 gives edges 10 and 31, a width of 21.
  auto px = [](float v) { return int(std::lround(Mathf::Clamp(v, -1e6f, 1e6f))); };
  const int x0 = px(r.x), x1 = px(r.x + r.width), yTop = px(H - (r.y + r.height)), yBot = px(H - r.y);
  // SDL intersects with the frame; a box wholly outside leaves an empty clip, which hides everything.
  const SDL_Rect rc{x0, yTop, std::max(0, x1 - x0), std::max(0, yBot - yTop)};
  SDL_SetClipRect(s, &rc);
}

Rect Graphics::GetClip() {
  SDL_Surface* s = Display::clipSurface();
  if (!s) return {};
  SDL_Rect c;
  SDL_GetClipRect(s, &c);
  // Undoes the flip in SetClip: in a frame 720 high, a clip at row 100 with height 50 has its
  // bottom at y = 570. Reading the clip does not taint a recording.
  return {float(c.x), float(s->h - (c.y + c.h)), float(c.w), float(c.h)};
}

void Graphics::ClearClip() {
  if (Taint()) return;
  if (SDL_Surface* s = Display::clipSurface()) SDL_SetClipRect(s, nullptr);
}

}  // namespace cw
