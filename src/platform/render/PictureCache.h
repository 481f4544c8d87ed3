#pragma once
// Pictures of drawings that repeat (a part at rest, a button, a panel), made once by our own
// rasterizer and blended into the frame afterwards instead of being drawn again.
#include <array>
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/engine/Math.h"
#include "platform/render/Rasterizer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace cw {

/// Everything a drawing depends on apart from where it is drawn, compared word for word, so a
/// cached picture is only used for exactly the drawing that made it.
struct PictureKey {
  static constexpr int kWords = 64;
  std::array<uint32_t, kWords> w{};
  int n = 0;
  /// False once more was added than fits: such a drawing is never cached.
  bool ok = true;

  void Add(uint32_t v) {
    if (n < kWords)
      w[size_t(n++)] = v;
    else
      ok = false;
  }
  void Add(int v) { Add(uint32_t(v)); }
  void Add(bool v) { Add(uint32_t(v ? 1 : 0)); }
  void Add(float f) {
    if (f == 0) f = 0;  // -0 and 0 draw the same
    uint32_t u;
    std::memcpy(&u, &f, 4);
    Add(u);
  }
  void Add(Vector2 v) {
    Add(v.x);
    Add(v.y);
  }
  /// Text byte for byte while it fits in a quarter of the key; a longer one by its length and
  /// two independent 64-bit sums of its bytes.
  void Add(std::string_view t) {
    Add(uint32_t(t.size()));
    if (t.size() <= kWords) {
      for (size_t i = 0; i < t.size(); i += 4) {
        uint32_t v = 0;
        std::memcpy(&v, t.data() + i, std::min<size_t>(4, t.size() - i));
        Add(v);
      }
      return;
    }
    uint64_t h1 = 1469598103934665603ull, h2 = 0;
    for (unsigned char ch : t) {
      h1 = (h1 ^ ch) * 1099511628211ull;
      h2 = h2 * 1000003ull + ch + 1;
    }
    Add(uint32_t(h1));
    Add(uint32_t(h1 >> 32));
    Add(uint32_t(h2));
    Add(uint32_t(h2 >> 32));
  }
  void Add(Color c) {
    Add(c.r);
    Add(c.g);
    Add(c.b);
    Add(c.a);
  }
  bool operator==(const PictureKey& o) const { return n == o.n && std::memcmp(w.data(), o.w.data(), size_t(n) * 4) == 0; }
  size_t Hash() const;
};

/// Calls a callable without owning it (no allocation on the draw path).
class PaintFn {
 public:
  template <class F>
  PaintFn(const F& f) : obj_(&f), call_([](const void* o) { (*static_cast<const F*>(o))(); }) {}  // NOLINT
  void operator()() const { call_(obj_); }

 private:
  const void* obj_;
  void (*call_)(const void*);
};

/// The same for a drawing made in layers: called with the layer, returns which further layers
/// it has (PictureCache::Place).
class LayerPaintFn {
 public:
  template <class F>
  LayerPaintFn(const F& f) : obj_(&f), call_([](const void* o, int layer) { return int((*static_cast<const F*>(o))(layer)); }) {}  // NOLINT
  int operator()(int layer) const { return call_(obj_, layer); }

 private:
  const void* obj_;
  int (*call_)(const void*, int);
};

class PictureCache {
 public:
  /// Draws what `paint` draws (in frame pixels, origin bottom-left) within `halfExtent` pixels of
  /// `anchor`. The first time a key is seen it is drawn straight into the frame; from the second
  /// time on (at the same sub-pixel offset) its picture is made once and blended in.
  static void Draw(PictureKey key, Vector2 anchor, Vector2 halfExtent, PaintFn paint);

  /// A drawing that moves and turns (a part): its picture is made once upright, whatever its
  /// turn and place, and each frame it is placed turned by `rotation` degrees (anticlockwise)
  /// about `center` (frame pixels, origin bottom-left) by a filtered blit. `paint(layer)` draws
  /// it upright about UprightCenter(half). Layer 0 is the drawing with its top-lit gradients in
  /// their top colour; when it returns bit 1, layer 1 has them in their bottom colour and the
  /// blit mixes the two row by row over `shade` pixels above and below the centre, so light
  /// still comes from above; with bit 2, layer 2 holds highlights that keep their place on
  /// screen, placed unturned over the rest. False (nothing drawn) when it cannot be placed: the
  /// caller draws it directly.
  static bool Place(PictureKey key, Vector2 half, Vector2 center, float rotation, float shade, LayerPaintFn paint);
  /// Where an upright picture of that half size has its centre (picture pixels, origin bottom-left).
  static Vector2 UprightCenter(Vector2 half);

  /// Off: every drawing goes straight into the frame (tests compare both ways).
  static bool enabled();
  static void SetEnabled(bool on);
  /// Drops every picture (the frame was resized, the display closed).
  static void Clear();
  static int size();
  static size_t bytes();
  /// How many drawings were blended in from a picture since the start.
  static uint64_t hits();

  /// While a picture is made, drawing goes into it: its pixels (rows from the top), where its
  /// top-left pixel lies in the frame, the frame's height, and a clip box in frame rows.
  struct Tile {
    PixelTarget target;
    int ox = 0, oy = 0;
    float frameHeight = 0;
    /// Set by a call that cannot draw into a picture: the drawing is then made in the frame.
    bool tainted = false;
    /// Set when SDL blitted into it (text), whose rounding the picture then corrects.
    bool blitted = false;
  };
  /// The picture being made, or null when drawing goes to the frame.
  static Tile* recording();

  /// A made picture, for a window that shows pictures as textures.
  struct Picture;
  /// Blends the picture into the frame with its top-left pixel at (ox, oy), within the clip.
  static void BlendPicture(const Picture* p, int ox, int oy);
  /// The picture as a texture of `r` (straight alpha, made once and kept with the picture);
  /// null when none can be made. Its size goes to w and h.
  static SDL_Texture* TextureOf(const Picture* p, SDL_Renderer* r, int* w, int* h);
};

}  // namespace cw
