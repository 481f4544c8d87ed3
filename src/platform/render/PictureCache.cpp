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
constexpr size_t kMaxBytes = size_t(96) << 20;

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
  int w = 0, h = 0;
  bool made = false;   // seen once only: no picture yet
  bool never = false;  // cannot be drawn into a picture
  uint64_t usedFrame = 0;
  std::unique_ptr<SDL_Texture, TextureFree> texture;  // of the window's renderer, made when first shown
  size_t Bytes() const { return pixels.capacity() * 4 + spans.capacity() * 2 + sizeof(Picture); }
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

// Drawn once over black and once over white, each pixel of a drawing is d * (1 - a) + k for
// the frame's colour d: over black it shows k, and the difference gives a.
bool Make(Entry& e, int ox, int oy, float frameHeight, PaintFn paint) {
  const size_t n = size_t(e.w) * size_t(e.h);
  std::vector<uint32_t> black(n, 0xff000000u), white(n, 0xffffffffu);
  PictureCache::Tile tile;
  tile.target.width = e.w;
  tile.target.height = e.h;
  tile.target.pitch = e.w;
  tile.target.clipX1 = e.w;
  tile.target.clipY1 = e.h;
  tile.ox = ox;
  tile.oy = oy;
  tile.frameHeight = frameHeight;
  Cache& c = C();
  c.recording = &tile;
  tile.target.pixels = black.data();
  paint();
  tile.target.pixels = white.data();
  if (!tile.tainted) paint();
  c.recording = nullptr;
  if (tile.tainted) return false;
  e.pixels.resize(n);
  e.spans.assign(size_t(e.h) * 4, 0);
  for (int y = 0; y < e.h; ++y) {
    int x0 = e.w, x1 = 0, o0 = 0, o1 = 0, run = 0;
    for (int x = 0; x < e.w; ++x) {
      const size_t i = size_t(y) * size_t(e.w) + size_t(x);
      const uint32_t b = black[i], wpx = white[i];
      int t = 0;
      for (int sh = 0; sh <= 16; sh += 8) t += std::clamp(int((wpx >> sh) & 0xff) - int((b >> sh) & 0xff), 0, 255);
      const uint32_t a = uint32_t(255 - (t + 1) / 3);
      uint32_t p = a << 24;
      for (int sh = 0; sh <= 16; sh += 8) p |= std::min((b >> sh) & 0xff, a) << sh;
      e.pixels[i] = p;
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

}  // namespace cw
