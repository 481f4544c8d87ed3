#include "platform/render/PictureCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include <memory>

#include "platform/render/Display.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace cw {

namespace {

// A picture may be as large as a wide screen (a backdrop); larger drawings are drawn straight in.
constexpr int kMaxPixels = 2560 * 1440;
constexpr size_t kMaxEntries = 8192;
constexpr size_t kMaxBytes = size_t(24) << 20;

struct KeyHash {
  size_t operator()(const PictureKey& k) const { return k.Hash(); }
};

struct TextureFree {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};

}  // namespace

struct PictureCache::Picture {
  PictureKey key;
  // Premultiplied: colour already scaled by its alpha, alpha in the top byte.
  std::vector<uint32_t> pixels;
  // Per row, the columns [x0, x1) where anything shows, and [o0, o1) within them, the longest
  // stretch where nothing shows through (copied, not blended).
  std::vector<uint16_t> spans;
  // A placed picture with top-lit gradients: the same drawing with them in their bottom colour
  // while it is made; then `pixels` holds both, paired pixel by pixel.
  std::vector<uint32_t> lower;
  bool paired = false;
  // Highlights that do not turn with it, placed over it unturned; empty when it has none.
  std::vector<uint32_t> fixed;
  int w = 0, h = 0;
  bool made = false;   // its picture is drawn
  bool never = false;  // cannot be drawn into a picture
  uint64_t usedFrame = 0;
  std::unique_ptr<SDL_Texture, TextureFree> texture;  // of the window's renderer, made when first shown
  size_t Bytes() const {
    return (pixels.capacity() + lower.capacity() + fixed.capacity()) * 4 + spans.capacity() * 2 + sizeof(Picture);
  }
};

namespace {

using Entry = PictureCache::Picture;

class Cache {
 public:
  bool enabled = true;
  PictureCache::Tile* recording = nullptr;
  uint64_t hits = 0;

  Entry* Find(const PictureKey& k) {
    auto it = map_.find(k);
    if (it == map_.end()) return nullptr;
    lru_.splice(lru_.end(), lru_, it->second);
    return &*it->second;
  }
  Entry* Insert(const PictureKey& k) {
    lru_.push_back(Entry{});
    lru_.back().key = k;
    map_[k] = std::prev(lru_.end());
    bytes_ += lru_.back().Bytes();
    Trim();
    return &lru_.back();
  }
  void Grew(size_t before, const Entry& e) {
    bytes_ += e.Bytes() - before;
    Trim();
  }
  void Clear() {
    map_.clear();
    lru_.clear();
    bytes_ = 0;
  }
  int size() const { return int(lru_.size()); }
  size_t bytes() const { return bytes_; }

 private:
  void Trim() {
    // The newest entry stays: it is about to be drawn; so do those this frame shows (a window
    // may still show them as textures).
    while (lru_.size() > 1 && (lru_.size() > kMaxEntries || bytes_ > kMaxBytes) &&
           lru_.front().usedFrame != Display::frameSerial()) {
      bytes_ -= lru_.front().Bytes();
      map_.erase(lru_.front().key);
      lru_.pop_front();
    }
  }
  std::list<Entry> lru_;
  std::unordered_map<PictureKey, std::list<Entry>::iterator, KeyHash> map_;
  size_t bytes_ = 0;
};

Cache& C() {
  static Cache c;
  return c;
}

// Drawn once into transparent pixels with alpha kept: each pixel ends as colour k scaled by
// its coverage a, so over a frame colour d it shows d * (1 - a) + k.
bool PaintInto(std::vector<uint32_t>* out, int w, int h, int ox, int oy, float frameHeight, PaintFn paint,
               bool* blitted = nullptr) {
  out->assign(size_t(w) * size_t(h), 0u);
  PictureCache::Tile tile;
  tile.target.pixels = out->data();
  tile.target.width = w;
  tile.target.height = h;
  tile.target.pitch = w;
  tile.target.clipX1 = w;
  tile.target.clipY1 = h;
  tile.target.premultiplied = true;
  tile.ox = ox;
  tile.oy = oy;
  tile.frameHeight = frameHeight;
  Cache& c = C();
  c.recording = &tile;
  paint();
  c.recording = nullptr;
  if (blitted) *blitted = tile.blitted;
  return !tile.tainted;
}

// The columns of each row where anything shows and its longest stretch that hides the frame.
void Spans(Entry& e, bool clamp) {
  e.spans.assign(size_t(e.h) * 4, 0);
  for (int y = 0; y < e.h; ++y) {
    int x0 = e.w, x1 = 0, o0 = 0, o1 = 0, run = 0;
    uint32_t* row = e.pixels.data() + size_t(y) * size_t(e.w);
    for (int x = 0; x < e.w; ++x) {
      const uint32_t a = row[x] >> 24;
      // SDL's blits may leave a channel a hair above its alpha; blending relies on it not being.
      if (clamp) {
        uint32_t p = a << 24;
        for (int sh = 0; sh <= 16; sh += 8) p |= std::min((row[x] >> sh) & 0xff, a) << sh;
        row[x] = p;
      }
      if (a) {
        x0 = std::min(x0, x);
        x1 = x + 1;
      }
      run = a == 255 ? run + 1 : 0;
      if (run > o1 - o0) {
        o0 = x + 1 - run;
        o1 = x + 1;
      }
    }
    uint16_t* sp = e.spans.data() + size_t(y) * 4;
    if (x0 < x1) {
      sp[0] = uint16_t(x0);
      sp[1] = uint16_t(o1 > o0 ? o0 : x1);
      sp[2] = uint16_t(o1 > o0 ? o1 : x1);
      sp[3] = uint16_t(x1);
    }
  }
}

bool Make(Entry& e, int ox, int oy, float frameHeight, PaintFn paint) {
  bool blitted = false;
  if (!PaintInto(&e.pixels, e.w, e.h, ox, oy, frameHeight, paint, &blitted)) return false;
  Spans(e, blitted);
  return true;
}

// d * (1 - a) + k per channel, the frame's channel scaled by 256 - a' (a' = a + a / 128, so an
// alpha of 255 replaces it outright and 0 keeps it), floored.
inline uint32_t BlendPixel(uint32_t p, uint32_t d) {
  const uint32_t ia = 255 - (p >> 24);
  const uint32_t m = ia + (ia >> 7);
  const uint32_t rb = (((d & 0xff00ffu) * m) >> 8) & 0xff00ffu;
  const uint32_t g = (((d & 0x00ff00u) * m) >> 8) & 0x00ff00u;
  return 0xff000000u | (rb + (p & 0xff00ffu)) | (g + (p & 0x00ff00u));
}

void BlendRow(const uint32_t* src, uint32_t* dst, int n) {
  int x = 0;
#if defined(__SSE2__)
  // Four pixels at once, the same bits as BlendPixel: channels widened to 16 bits.
  const __m128i zero = _mm_setzero_si128(), c255 = _mm_set1_epi32(255);
  const __m128i rgb = _mm_set1_epi32(0x00ffffff), opaque = _mm_set1_epi32(int(0xff000000u));
  for (; x + 4 <= n; x += 4) {
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + x));
    const __m128i ia = _mm_sub_epi32(c255, _mm_srli_epi32(p, 24));
    __m128i m = _mm_add_epi32(ia, _mm_srli_epi32(ia, 7));
    m = _mm_or_si128(m, _mm_slli_epi32(m, 16));
    const __m128i mlo = _mm_unpacklo_epi32(m, m), mhi = _mm_unpackhi_epi32(m, m);
    const __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), mlo), 8);
    const __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), mhi), 8);
    const __m128i out = _mm_add_epi8(_mm_packus_epi16(lo, hi), _mm_and_si128(p, rgb));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_or_si128(out, opaque));
  }
#endif
  for (; x < n; ++x) dst[x] = BlendPixel(src[x], dst[x]);
}

void Blend(const Entry& e, int ox, int oy) {
  const PixelTarget t = Display::target();
  if (!t.pixels) return;
  const int y0 = std::max(oy, t.clipY0), y1 = std::min(oy + e.h, t.clipY1);
  const int cx0 = t.clipX0 - ox, cx1 = t.clipX1 - ox;
  for (int y = y0; y < y1; ++y) {
    const int ty = y - oy;
    const uint16_t* sp = e.spans.data() + size_t(ty) * 4;
    const uint32_t* src = e.pixels.data() + size_t(ty) * size_t(e.w);
    uint32_t* dst = t.pixels + size_t(y) * size_t(t.pitch) + ox;
    // Blended edge, copied middle, blended edge; each cut to the clip.
    const int cuts[4] = {sp[0], sp[1], sp[2], sp[3]};
    for (int k = 0; k < 3; ++k) {
      const int a = std::max(cuts[k], cx0), b = std::min(cuts[k + 1], cx1);
      if (a >= b) continue;
      if (k == 1)
        std::memcpy(dst + a, src + a, size_t(b - a) * 4);
      else
        BlendRow(src + a, dst + a, b - a);
    }
  }
}

// Pictures placed turned are at most this large; a larger drawing costs less drawn directly.
constexpr int kMaxPlacedPixels = 320 * 320;

inline int Pad(float half) { return int(std::ceil(half)) + 2; }

// (1 - f) * a + f * b per channel of two premultiplied pixels, f in 256ths.
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t f) {
  const uint32_t g = 256 - f;
  const uint32_t rb = ((((a & 0xff00ffu) * g + (b & 0xff00ffu) * f)) >> 8) & 0xff00ffu;
  const uint32_t ag = (((a >> 8) & 0xff00ffu) * g + ((b >> 8) & 0xff00ffu) * f) & 0xff00ff00u;
  return rb | ag;
}

inline uint32_t Sample(const uint32_t* px, int w, int x, int y, uint32_t fx, uint32_t fy) {
  const uint32_t* r = px + size_t(y) * size_t(w) + x;
  return Mix(Mix(r[0], r[1], fx), Mix(r[w], r[w + 1], fx), fy);
}

// The upright picture turned about `center` into the frame, each frame pixel taking the picture
// at its centre's place by bilinear filtering.
struct Layers {
  // Paired: each pixel of the top-colour layer followed by the same of the bottom-colour one,
  // so one read fetches both; else one layer.
  const uint32_t* pixels;
  bool paired;
  int w, h;
};

void BlitTurned(const Layers& e, Vector2 center, float rotation, float shade) {
  const PixelTarget t = Display::target();
  if (!t.pixels) return;
  const double a = double(rotation) * double(kDeg2Rad), c = std::cos(a), s = std::sin(a);
  const double cx = center.x, cy = double(Display::height()) - center.y;  // frame rows from the top
  const double ex = e.w / 2.0, ey = e.h / 2.0;
  const double hx = std::fabs(c) * ex + std::fabs(s) * ey, hy = std::fabs(s) * ex + std::fabs(c) * ey;
  const int x0 = std::max(t.clipX0, int(std::floor(cx - hx))), x1 = std::min(t.clipX1, int(std::ceil(cx + hx)));
  const int y0 = std::max(t.clipY0, int(std::floor(cy - hy))), y1 = std::min(t.clipY1, int(std::ceil(cy + hy)));
  if (x0 >= x1 || y0 >= y1) return;
  const bool shaded = e.paired && shade > 0;
  // Sample places stay within [0, size - 1) so the 2 x 2 neighbourhood is inside; the picture's
  // border is transparent, so nothing is lost.
  const double uMax = e.w - 1.001, vMax = e.h - 1.001;
  const int32_t du = int32_t(std::lround(c * 65536)), dv = int32_t(std::lround(s * 65536));
  // Steps are taken in 16.16 fixed point; each row runs over the pixels whose place falls inside.
  const double su = du / 65536.0, sv = dv / 65536.0;
  auto range = [](double p0, double dp, double hi, int* lo, int* up) {
    const double m = 0.01;
    if (dp == 0) {
      if (p0 < m || p0 > hi - m) *up = *lo - 1;
      return;
    }
    double k0 = (m - p0) / dp, k1 = (hi - m - p0) / dp;
    if (k0 > k1) std::swap(k0, k1);
    k0 = std::max(k0, double(*lo));
    k1 = std::min(k1, double(*up));
    if (k0 > k1) {
      *up = *lo - 1;
      return;
    }
    *lo = int(std::ceil(k0));
    *up = int(std::floor(k1));
  };
  for (int y = y0; y < y1; ++y) {
    const double dy = y + 0.5 - cy, dx = x0 + 0.5 - cx;
    // The picture's place under this row's first pixel, less half a pixel (the filter's corner).
    const double u0 = ex - 0.5 + dx * c - dy * s, v0 = ey - 0.5 + dx * s + dy * c;
    int lo = 0, up = x1 - x0 - 1;
    range(u0, su, uMax, &lo, &up);
    range(v0, sv, vMax, &lo, &up);
    if (lo > up) continue;
    uint32_t wt = 0;
    if (shaded) {
      const double k = (y + 0.5 - (cy - shade)) / (2.0 * shade);
      wt = uint32_t(std::lround(std::clamp(k, 0.0, 1.0) * 256));
    }
    int32_t u = int32_t(std::lround((u0 + lo * su) * 65536)), v = int32_t(std::lround((v0 + lo * sv) * 65536));
    uint32_t* dst = t.pixels + size_t(y) * size_t(t.pitch) + x0;
#if defined(__SSE2__)
    // One pixel per step in 16-bit lanes: the two picture rows under it, mixed down, then across.
    const __m128i zero = _mm_setzero_si128(), c256 = _mm_set1_epi16(256), c255 = _mm_set1_epi16(255);
    const __m128i wl = _mm_unpacklo_epi64(_mm_set1_epi16(int16_t(256 - wt)), _mm_set1_epi16(int16_t(wt)));
    const size_t w = size_t(e.w);
    // Unturned (a part at rest, the level's pieces): the same weights all along the row, two
    // pixels a step.
    if (du == 65536 && dv == 0 && !e.paired && unsigned(v >> 16) < unsigned(e.h - 1) && (u >> 16) >= 0 &&
        (u >> 16) + (up - lo) + 1 <= e.w - 1) {
      const uint32_t* r0 = e.pixels + size_t(v >> 16) * w + size_t(u >> 16);
      const uint32_t* r1 = r0 + w;
      const __m128i fxv = _mm_set1_epi16(int16_t((u >> 8) & 0xff)), gxv = _mm_sub_epi16(c256, fxv);
      const __m128i fyv = _mm_set1_epi16(int16_t((v >> 8) & 0xff)), gyv = _mm_sub_epi16(c256, fyv);
      const __m128i opaque = _mm_set1_epi32(int(0xff000000u));
      auto mix = [&](__m128i a, __m128i b, __m128i c2, __m128i d2) {
        const __m128i top = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), gxv),
                                                         _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), fxv)), 8);
        const __m128i bot = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(c2, zero), gxv),
                                                         _mm_mullo_epi16(_mm_unpacklo_epi8(d2, zero), fxv)), 8);
        return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(top, gyv), _mm_mullo_epi16(bot, fyv)), 8);
      };
      auto over = [&](__m128i p, __m128i d) {
        const __m128i ia = _mm_sub_epi16(c255, _mm_shufflehi_epi16(_mm_shufflelo_epi16(p, 0xff), 0xff));
        const __m128i mm = _mm_add_epi16(ia, _mm_srli_epi16(ia, 7));
        const __m128i out = _mm_add_epi16(p, _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), mm), 8));
        return _mm_or_si128(_mm_packus_epi16(out, zero), opaque);
      };
      int k = lo;
      for (; k + 1 <= up; k += 2) {
        const int j = k - lo;
        const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0 + j));
        const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0 + j + 1));
        const __m128i c2 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r1 + j));
        const __m128i d2 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r1 + j + 1));
        const __m128i any = _mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c2, d2));
        if ((_mm_movemask_epi8(_mm_cmpeq_epi8(any, zero)) & 0xff) == 0xff) continue;
        const __m128i d = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(dst + k));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + k), over(mix(a, b, c2, d2), d));
      }
      if (k == up) {
        const int j = k - lo;
        const __m128i p = mix(_mm_cvtsi32_si128(int(r0[j])), _mm_cvtsi32_si128(int(r0[j + 1])),
                              _mm_cvtsi32_si128(int(r1[j])), _mm_cvtsi32_si128(int(r1[j + 1])));
        dst[k] = uint32_t(_mm_cvtsi128_si32(over(p, _mm_cvtsi32_si128(int(dst[k])))));
      }
      continue;
    }
    for (int k = lo; k <= up; ++k, u += du, v += dv) {
      const int xi = u >> 16, yi = v >> 16;
      if (unsigned(xi) >= unsigned(e.w - 1) || unsigned(yi) >= unsigned(e.h - 1)) continue;
      const size_t at = size_t(yi) * w + size_t(xi);
      const int fx = (u >> 8) & 0xff, fy = (v >> 8) & 0xff;
      const __m128i fyv = _mm_set1_epi16(int16_t(fy)), gyv = _mm_sub_epi16(c256, fyv);
      const __m128i fxv = _mm_set1_epi16(int16_t(fx)), gxv = _mm_sub_epi16(c256, fxv);
      __m128i p;
      if (shaded) {
        const uint32_t* q = e.pixels + 2 * at;
        // Nothing under this pixel (a turned picture's corners): the frame stays.
        if ((q[0] | q[2] | q[2 * w] | q[2 * w + 2]) == 0) continue;
        const __m128i r0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
        const __m128i r1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + 2 * w));
        // Both layers at once: lanes 0-3 the top colour's, 4-7 the bottom colour's.
        const __m128i v0 = _mm_srli_epi16(
            _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(r0, zero), gyv), _mm_mullo_epi16(_mm_unpacklo_epi8(r1, zero), fyv)), 8);
        const __m128i v1 = _mm_srli_epi16(
            _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(r0, zero), gyv), _mm_mullo_epi16(_mm_unpackhi_epi8(r1, zero), fyv)), 8);
        const __m128i hv = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(v0, gxv), _mm_mullo_epi16(v1, fxv)), 8);
        const __m128i m = _mm_mullo_epi16(hv, wl);
        p = _mm_srli_epi16(_mm_add_epi16(m, _mm_srli_si128(m, 8)), 8);
      } else {
        const uint32_t* q = e.pixels + at;
        if ((q[0] | q[1] | q[w] | q[w + 1]) == 0) continue;
        const __m128i r0 = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(q)), zero);
        const __m128i r1 = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(q + w)), zero);
        const __m128i vv = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(r0, gyv), _mm_mullo_epi16(r1, fyv)), 8);
        const __m128i m = _mm_mullo_epi16(vv, _mm_unpacklo_epi64(gxv, fxv));
        p = _mm_srli_epi16(_mm_add_epi16(m, _mm_srli_si128(m, 8)), 8);
      }
      // Over the frame: d * (255 - a) / 255 + p, as BlendPixel.
      const __m128i ia = _mm_sub_epi16(c255, _mm_shufflelo_epi16(p, 0xff));
      const __m128i mm = _mm_add_epi16(ia, _mm_srli_epi16(ia, 7));
      const __m128i d = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(dst[k])), zero);
      const __m128i out = _mm_add_epi16(p, _mm_srli_epi16(_mm_mullo_epi16(d, mm), 8));
      dst[k] = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(out, zero))) | 0xff000000u;
    }
#else
    for (int k = lo; k <= up; ++k, u += du, v += dv) {
      const int xi = u >> 16, yi = v >> 16;
      if (unsigned(xi) >= unsigned(e.w - 1) || unsigned(yi) >= unsigned(e.h - 1)) continue;
      const uint32_t fx = uint32_t(u >> 8) & 0xff, fy = uint32_t(v >> 8) & 0xff;
      uint32_t p;
      if (e.paired) {
        const uint32_t* q = e.pixels + 2 * (size_t(yi) * size_t(e.w) + size_t(xi));
        const size_t r = 2 * size_t(e.w);
        const uint32_t top = Mix(Mix(q[0], q[2], fx), Mix(q[r], q[r + 2], fx), fy);
        p = shaded ? Mix(top, Mix(Mix(q[1], q[3], fx), Mix(q[r + 1], q[r + 3], fx), fy), wt) : top;
      } else {
        p = Sample(e.pixels, e.w, xi, yi, fx, fy);
      }
      const uint32_t al = p >> 24;
      if (al == 0) continue;
      dst[k] = al == 255 ? (p | 0xff000000u) : BlendPixel(p, dst[k]);
    }
#endif
  }
}

}  // namespace

size_t PictureKey::Hash() const {
  uint64_t h = 1469598103934665603ull;
  for (int i = 0; i < n; ++i) {
    h ^= w[size_t(i)];
    h *= 1099511628211ull;
  }
  return size_t(h ^ (h >> 29));
}

bool PictureCache::enabled() { return C().enabled; }
void PictureCache::SetEnabled(bool on) { C().enabled = on; }
void PictureCache::Clear() { C().Clear(); }
int PictureCache::size() { return C().size(); }
size_t PictureCache::bytes() { return C().bytes(); }
uint64_t PictureCache::hits() { return C().hits; }
PictureCache::Tile* PictureCache::recording() { return C().recording; }

void PictureCache::Draw(PictureKey key, Vector2 anchor, Vector2 halfExtent, PaintFn paint) {
  Cache& c = C();
  // Inside a picture being made, nested drawings go into that picture.
  if (!c.enabled || c.recording || !key.ok || !Display::isOpen()) return paint();
  const float H = float(Display::height());
  const float ax = anchor.x, ay = H - anchor.y;  // frame rows run from the top
  if (!std::isfinite(ax) || !std::isfinite(ay) || !(halfExtent.x >= 0) || !(halfExtent.y >= 0) ||
      halfExtent.x > 4096 || halfExtent.y > 4096)
    return paint();
  const int ex = int(std::ceil(halfExtent.x)) + 2, ey = int(std::ceil(halfExtent.y)) + 2;
  const int w = 2 * ex + 1, h = 2 * ey + 1;
  if (w * h > kMaxPixels || std::fabs(ax) > 1e6f || std::fabs(ay) > 1e6f) return paint();
  const float fx = std::floor(ax), fy = std::floor(ay);
  const int ox = int(fx) - ex, oy = int(fy) - ey;
  // Wholly off the frame: nothing to draw either way.
  if (ox >= Display::width() || oy >= Display::height() || ox + w <= 0 || oy + h <= 0) return;
  // The same drawing at another sub-pixel offset covers other pixels: a picture of its own.
  key.Add(ax - fx);
  key.Add(ay - fy);
  key.Add(ex);
  key.Add(ey);
  if (!key.ok) return paint();
  Entry* e = c.Find(key);
  // Seen once: drawn straight in, as a drawing that changes every frame is; from the second time
  // on its picture is made (one pass) and blended.
  if (!e) {
    c.Insert(key);
    return paint();
  }
  if (e->never) return paint();
  if (!e->made) {
    const size_t before = e->Bytes();
    e->w = w;
    e->h = h;
    e->made = true;
    if (!Make(*e, ox, oy, H, paint)) {
      e->never = true;
      e->pixels = {};
      e->spans = {};
      c.Grew(before, *e);
      return paint();
    }
    c.Grew(before, *e);
    // Trimming never drops the newest entry, so `e` still stands.
  }
  e->usedFrame = Display::frameSerial();
  // A window that shows pictures as textures takes it as one; else it is blended in now.
  if (!Display::ShowPicture(e, ox, oy)) Blend(*e, ox, oy);
  ++c.hits;
}

void PictureCache::BlendPicture(const Picture* p, int ox, int oy) {
  if (p && p->made && !p->never) Blend(*p, ox, oy);
}

SDL_Texture* PictureCache::TextureOf(const Picture* p, SDL_Renderer* r, int* w, int* h) {
  if (!p || !p->made || p->never || !r) return nullptr;
  auto* pic = const_cast<Picture*>(p);
  if (!pic->texture) {
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, p->w, p->h);
    if (!t) return nullptr;
    // Textures blend straight alpha: colour = k / a.
    std::vector<uint32_t> straight(p->pixels.size());
    for (size_t i = 0; i < straight.size(); ++i) {
      const uint32_t px = p->pixels[i], a = px >> 24;
      if (a == 0 || a == 255) {
        straight[i] = a ? px : 0;
        continue;
      }
      uint32_t out = a << 24;
      for (int sh = 0; sh <= 16; sh += 8) out |= std::min(255u, (((px >> sh) & 0xff) * 255 + a / 2) / a) << sh;
      straight[i] = out;
    }
    SDL_UpdateTexture(t, nullptr, straight.data(), p->w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    pic->texture.reset(t);
  }
  if (w) *w = p->w;
  if (h) *h = p->h;
  return pic->texture.get();
}

Vector2 PictureCache::UprightCenter(Vector2 half) { return {float(Pad(half.x)), float(Pad(half.y))}; }

bool PictureCache::Place(PictureKey key, Vector2 half, Vector2 center, float rotation, float shade, LayerPaintFn paint) {
  Cache& c = C();
  if (!c.enabled || c.recording || !key.ok || !Display::isOpen()) return false;
  if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(rotation) || !std::isfinite(shade) ||
      !(half.x >= 0) || !(half.y >= 0) || half.x > 4096 || half.y > 4096)
    return false;
  const int ex = Pad(half.x), ey = Pad(half.y);
  const int w = 2 * ex, h = 2 * ey;
  if (w * h > kMaxPlacedPixels) return false;
  key.Add(0x706c6163u);  // placed: never the same picture as a drawing blended in place
  key.Add(ex);
  key.Add(ey);
  if (!key.ok) return false;
  Entry* e = c.Find(key);
  if (!e) e = c.Insert(key);
  if (e->never) return false;
  if (!e->made) {
    const size_t before = e->Bytes();
    e->w = w;
    e->h = h;
    e->made = true;
    int layers = 0;
    const bool ok = PaintInto(&e->pixels, w, h, 0, 0, float(h), [&] { layers = paint(0); }) &&
                    (!(layers & 1) || PaintInto(&e->lower, w, h, 0, 0, float(h), [&] { paint(1); })) &&
                    (!(layers & 2) || PaintInto(&e->fixed, w, h, 0, 0, float(h), [&] { paint(2); }));
    if (!ok) {
      e->never = true;
      e->pixels = {};
      e->lower = {};
      e->fixed = {};
      c.Grew(before, *e);
      return false;
    }
    for (std::vector<uint32_t>* v : {&e->pixels, &e->lower, &e->fixed}) {
      if (v->empty()) continue;
      Entry one;
      one.w = w;
      one.h = h;
      one.pixels = std::move(*v);
      Spans(one, false);
      *v = std::move(one.pixels);
    }
    if (!e->lower.empty()) {
      std::vector<uint32_t> both(e->pixels.size() * 2);
      for (size_t i = 0; i < e->pixels.size(); ++i) {
        both[2 * i] = e->pixels[i];
        both[2 * i + 1] = e->lower[i];
      }
      e->pixels = std::move(both);
      e->lower = {};
      e->paired = true;
    }
    c.Grew(before, *e);
  }
  e->usedFrame = Display::frameSerial();
  BlitTurned({e->pixels.data(), e->paired, w, h}, center, rotation, shade);
  if (!e->fixed.empty()) BlitTurned({e->fixed.data(), false, w, h}, center, 0, 0);
  ++c.hits;
  return true;
}

}  // namespace cw
