#include "platform/render/Display.h"

#include <cmath>

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <cstring>

#include "platform/log/Log.h"
#include "platform/render/PictureCache.h"
#include "platform/render/Rasterizer.h"
#include "platform/render/XErrorGuard.h"

namespace cw {

namespace {
// Every frame is drawn into this surface, window or not; a window just shows it.
struct State {
  SDL_Surface* frame = nullptr;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  bool headless = true;
  bool videoInited = false;
  bool fullscreen = false;
  int windowedW = 0, windowedH = 0;  // the window's size before it went full screen
  bool vsync = false;
  double period = 1.0 / 60;  // seconds per display refresh
  // Zero means no frame has been paced yet.
  Uint64 lastPace = 0;
  // The frame is cleared when first drawn into, so a clear that a later one replaces costs nothing.
  bool clearPending = false;
  Color clear;
  uint64_t frameSerial = 0;
  // Showing pictures as textures: `listing` while this frame is only the clear, the kept back
  // and pictures, which `shown` lists in drawing order.
  bool gpu = false;
  bool listing = false;
  struct Shown {
    // Only the pointer is kept, so the picture must live until the frame is shown or the list is
    // replayed.
    const PictureCache::Picture* picture;  // null: the kept back
    int ox, oy;
    // The clip in force when the entry was added; the frame's own clip may have changed by the
    // time it is drawn.
    SDL_Rect clip;
  };
  std::vector<Shown> shown;
  // The kept back shown this frame, copied once per version (its owner may go before the show).
  std::vector<uint32_t> back;
  // The back texture is current while these two are equal; zero in backUploaded means nothing was
  // uploaded.
  uint64_t backVersion = 0, backUploaded = 0;
  SDL_Texture* backTexture = nullptr;
  // Headless, the software presenter draws into this surface.
  SDL_Surface* presented = nullptr;
  bool presentedList = false;
};
State g;

// Declared early because Unlist and FlushClear call each other.
void FlushClear();

// An XRGB surface as an RGB image.
Image ToImage(const SDL_Surface* s) {
  if (!s) return {};
  Image img(s->w, s->h, 3);
  uint8_t* out = img.pixels().data();
  for (int y = 0; y < s->h; ++y) {
    // Rows are found by pitch, which counts bytes and may be more than width * 4.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + size_t(y) * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      *out++ = uint8_t(row[x] >> 16);
      *out++ = uint8_t(row[x] >> 8);
      *out++ = uint8_t(row[x]);
    }
  }
  return img;
}

// The list goes into the frame: from here on this frame is drawn by the CPU.
void Unlist() {
  if (!g.listing) return;
  // Must go false before FlushClear, which calls back into Unlist; the inner call then returns at
  // once and the recursion ends.
  g.listing = false;
  // The clear has to be in the frame before the entries, or it would wipe them out later.
  FlushClear();
  SDL_Rect keep;
  SDL_GetClipRect(g.frame, &keep);
  for (const State::Shown& s : g.shown) {
    SDL_SetClipRect(g.frame, &s.clip);
    if (!s.picture) {
      for (int y = 0; y < g.frame->h; ++y)
        std::memcpy(static_cast<uint8_t*>(g.frame->pixels) + size_t(y) * g.frame->pitch,
                    g.back.data() + size_t(y) * size_t(g.frame->w), size_t(g.frame->w) * 4);
    } else {
      PictureCache::BlendPicture(s.picture, s.ox, s.oy);
    }
  }
  // The caller's clip comes back, since the replay set one for each entry.
  SDL_SetClipRect(g.frame, &keep);
  g.shown.clear();
}

void FlushClear() {
  // With a list open, the nested call made by Unlist paints the clear and resets clearPending.
  // Back here the test below then returns, so the replayed pictures are not cleared away.
  Unlist();
  if (!g.frame || !g.clearPending) return;
  g.clearPending = false;
  SDL_Rect clip;
  SDL_GetClipRect(g.frame, &clip);
  // SDL_FillRect obeys the clip, so it is lifted for the fill; otherwise old pixels would stay
  // outside it.
  SDL_SetClipRect(g.frame, nullptr);
  // Rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives 255.5, cut to 255.
  auto c8 = [](float v) { return Uint8(Mathf::Clamp01(v) * 255.0f + 0.5f); };
  SDL_FillRect(g.frame, nullptr, SDL_MapRGB(g.frame->format, c8(g.clear.r), c8(g.clear.g), c8(g.clear.b)));
  SDL_SetClipRect(g.frame, &clip);
}

// Limit for each side in Open, Resize and ParseSize. At the limit a frame takes 16384 * 16384 * 4
// bytes, which is 2^30 and still fits an int.
constexpr int kMaxSide = 16384;

SDL_Surface* MakeFrame(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
  if (!s) Log::Error("Display: no %dx%d frame: %s", w, h, SDL_GetError());
  return s;
}

// A size in the window's points made its size in pixels (the renderer's over the window's);
// without a window it stays as given.
void PixelSize(int* w, int* h) {
  int pw = 0, ph = 0, ww = 0, wh = 0;
  if (!g.window || !g.renderer || SDL_GetRendererOutputSize(g.renderer, &pw, &ph) != 0) return;
  SDL_GetWindowSize(g.window, &ww, &wh);
  if (pw <= 0 || ph <= 0 || ww <= 0 || wh <= 0 || (pw == ww && ph == wh)) return;
  const long sw = std::lround(double(*w) * pw / ww), sh = std::lround(double(*h) * ph / wh);
  if (sw > 0 && sh > 0 && sw <= kMaxSide && sh <= kMaxSide) {
    *w = int(sw);
    *h = int(sh);
  }
}

// The old texture is destroyed first, so after a failure there is none; a caller that wants to go
// on must make another.
bool MakeTexture(int w, int h) {
  if (g.texture) SDL_DestroyTexture(g.texture);
  g.texture = SDL_CreateTexture(g.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, w, h);
  return g.texture != nullptr;
}
}  // namespace

bool Display::Open(int w, int h, bool headless, const std::string& title, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    Log::Error("Display: %s", why.c_str());
    Close();
    return false;
  };
  // A bad size is refused before anything is touched: an open frame stays as it is.
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
    if (error) *error = "bad frame size " + std::to_string(w) + "x" + std::to_string(h);
    Log::Error("Display: bad frame size %dx%d", w, h);
    return false;
  }
  Close();
  g.headless = headless;
  if (!headless) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("no video: ") + SDL_GetError());
    g.videoInited = true;
    XErrorGuard::Watch();
    // On a high-density display the window's pixels outnumber its points: the frame is drawn at
    // the pixels (see PixelSize), so text and edges stay sharp.
    g.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!g.window) return fail(std::string("no window: ") + SDL_GetError());
  }
  if (!headless && !presenter) {
    g.renderer = SDL_CreateRenderer(g.window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!g.renderer) g.renderer = SDL_CreateRenderer(g.window, -1, SDL_RENDERER_SOFTWARE);
    if (!g.renderer) return fail(std::string("no renderer: ") + SDL_GetError());
    SDL_RendererInfo info;
    g.vsync = SDL_GetRendererInfo(g.renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(g.window, &mode) == 0 && mode.refresh_rate > 0) g.period = 1.0 / mode.refresh_rate;
    PixelSize(&w, &h);
    if (!MakeTexture(w, h)) return fail(std::string("no texture: ") + SDL_GetError());
    g.gpu = SDL_GetRendererInfo(g.renderer, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED);
  }
  g.frame = MakeFrame(w, h);
  if (!g.frame) return fail(std::string("no frame: ") + SDL_GetError());
  SDL_FillRect(g.frame, nullptr, 0);
  return true;
}

bool Display::fullscreen() { return g.fullscreen; }

void Display::Close() {
  // Destroying a window that is already gone is an X error too.
  if (g.videoInited) XErrorGuard::Rearm();
  // Pictures may hold textures of the renderer: they go first.
  PictureCache::Clear();
  // Destroying a renderer frees its textures too, so they go before it, the renderer goes before
  // its window, and the surface it may draw into is freed later.
  if (g.backTexture) SDL_DestroyTexture(g.backTexture);
  if (g.texture) SDL_DestroyTexture(g.texture);
  if (g.renderer) SDL_DestroyRenderer(g.renderer);
  XErrorGuard::DestroyWindow(g.window);
  if (g.frame) SDL_FreeSurface(g.frame);
  if (g.presented) SDL_FreeSurface(g.presented);
  if (g.videoInited) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // Back to the defaults, so a second Close finds no handles to free twice.
  g = State{};
}

bool Display::isOpen() { return g.frame != nullptr; }
bool Display::headless() { return g.headless; }
int Display::width() { return g.frame ? g.frame->w : 0; }
int Display::height() { return g.frame ? g.frame->h : 0; }
SDL_Surface* Display::surface() {
  // Handing out the surface ends the list for this frame, as the caller may draw into it;
  // clipSurface avoids that.
  FlushClear();
  return g.frame;
}

bool Display::SetFullscreen(bool on) {
  if (!g.window) {
    g.fullscreen = on;
    return false;
  }
  if (on && !g.fullscreen) SDL_GetWindowSize(g.window, &g.windowedW, &g.windowedH);
  if (SDL_SetWindowFullscreen(g.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warn("Display: cannot %s full screen: %s", on ? "enter" : "leave", SDL_GetError());
    return false;
  }
  g.fullscreen = on;
  // A page's canvas follows the page's own resize events (and the request only acts later).
  if (std::strcmp(SDL_GetPlatform(), "Emscripten") == 0) return true;
  // Without a window manager no resize event comes: the window takes its old size back itself,
  // and the frame follows the window at once.
  if (!on && g.windowedW > 0 && g.windowedH > 0) SDL_SetWindowSize(g.window, g.windowedW, g.windowedH);
  int w = 0, h = 0;
  SDL_GetWindowSize(g.window, &w, &h);
  if (w > 0 && h > 0) Resize(w, h);
  return true;
}

void Display::Resize(int w, int h) {
  if (!g.frame) return;
  // A window says its new size in points; its renderer knows the pixels.
  PixelSize(&w, &h);
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
    Log::Warn("Display: ignoring resize to %dx%d", w, h);
    return;
  }
  if (w == g.frame->w && h == g.frame->h) return;
  SDL_Surface* s = MakeFrame(w, h);
  if (!s) return;  // keep drawing into the old frame
  if (g.renderer && !MakeTexture(w, h)) {
    Log::Error("Display: no %dx%d texture: %s", w, h, SDL_GetError());
    SDL_FreeSurface(s);
    MakeTexture(g.frame->w, g.frame->h);
    return;
  }
  SDL_FillRect(s, nullptr, 0);
  Unlist();
  SDL_FreeSurface(g.frame);
  g.frame = s;
  if (g.presented) UseSoftwarePresenter(true);
}

void Display::BeginFrame(Color clear) {
  if (!g.frame) return;
  // A clip left from the previous frame would otherwise limit this one.
  SDL_SetClipRect(g.frame, nullptr);
  g.clearPending = true;
  g.clear = clear;
  ++g.frameSerial;
  // Entries that were not shown are dropped, since the new clear would cover them.
  g.shown.clear();
  g.listing = g.gpu;
}

uint64_t Display::frameSerial() { return g.frameSerial; }
bool Display::gpu() { return g.gpu; }
SDL_Surface* Display::clipSurface() { return g.frame; }

bool Display::ShowPicture(const PictureCache::Picture* p, int ox, int oy) {
  // Once anything has been drawn by the CPU the list stays closed until the next BeginFrame; a
  // picture listed after that would lose its place in the drawing order.
  if (!g.listing || !p) return false;
  SDL_Rect clip;
  SDL_GetClipRect(g.frame, &clip);
  g.shown.push_back({p, ox, oy, clip});
  return true;
}

bool Display::UseSoftwarePresenter(bool on) {
  // Only for an open frame without a window, whose renderer is then free to be replaced.
  if (!g.frame || g.window) return false;
  PictureCache::Clear();  // their textures belong to the presenter going away
  g.listing = false;
  g.shown.clear();
  if (g.backTexture) SDL_DestroyTexture(g.backTexture);
  if (g.texture) SDL_DestroyTexture(g.texture);
  if (g.renderer) SDL_DestroyRenderer(g.renderer);
  if (g.presented) SDL_FreeSurface(g.presented);
  g.backTexture = g.texture = nullptr;
  g.renderer = nullptr;
  g.presented = nullptr;
  // The texture is gone, so the kept back has to be uploaded again even if its version is
  // unchanged.
  g.backUploaded = 0;
  g.gpu = false;
  if (!on) return true;
  g.presented = MakeFrame(g.frame->w, g.frame->h);
  if (g.presented) g.renderer = SDL_CreateSoftwareRenderer(g.presented);
  // A failed surface also ends up here, because the renderer is then still null.
  if (!g.renderer || !MakeTexture(g.frame->w, g.frame->h)) {
    Log::Error("Display: no software presenter: %s", SDL_GetError());
    // Calling itself with false frees whichever parts were made.
    UseSoftwarePresenter(false);
    return false;
  }
  g.gpu = true;
  return true;
}

Image Display::ReadPresented() { return ToImage(g.presented); }

namespace {
// The list drawn by the renderer: the clear, the kept back as one texture, each picture as its
// own. False (nothing shown) when a texture cannot be had: the frame is then shown whole.
bool PresentList() {
  const int w = g.frame->w, h = g.frame->h;
  bool hasBack = false;
  for (const State::Shown& s : g.shown) hasBack = hasBack || !s.picture;
  // An unchanged back costs no upload: its texture is filled again only when missing or of another
  // version.
  if (hasBack && (!g.backTexture || g.backUploaded != g.backVersion)) {
    int tw = 0, th = 0;
    if (g.backTexture) SDL_QueryTexture(g.backTexture, nullptr, nullptr, &tw, &th);
    // The size can differ after a resize, so an old texture is reused only if it matches the
    // frame.
    if (!g.backTexture || tw != w || th != h) {
      if (g.backTexture) SDL_DestroyTexture(g.backTexture);
      g.backTexture = SDL_CreateTexture(g.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, w, h);
      if (!g.backTexture) return false;
    }
    // The kept back is packed without row padding, hence w * 4 bytes per row.
    SDL_UpdateTexture(g.backTexture, nullptr, g.back.data(), w * 4);
    g.backUploaded = g.backVersion;
  }
  // Every texture is fetched before anything is drawn, so a failure returns with nothing half
  // shown and Present can fall back to the whole frame.
  for (const State::Shown& s : g.shown)
    if (s.picture && !PictureCache::TextureOf(s.picture, g.renderer, nullptr, nullptr)) return false;
  auto c8 = [](float v) { return Uint8(Mathf::Clamp01(v) * 255.0f + 0.5f); };
  SDL_RenderSetClipRect(g.renderer, nullptr);
  SDL_SetRenderDrawColor(g.renderer, c8(g.clear.r), c8(g.clear.g), c8(g.clear.b), 255);
  SDL_RenderClear(g.renderer);
  for (const State::Shown& s : g.shown) {
    SDL_RenderSetClipRect(g.renderer, &s.clip);
    if (!s.picture) {
      // The back fills the whole target, limited by the clip set above.
      SDL_RenderCopy(g.renderer, g.backTexture, nullptr, nullptr);
      continue;
    }
    int pw = 0, ph = 0;
    SDL_Texture* t = PictureCache::TextureOf(s.picture, g.renderer, &pw, &ph);
    // The size comes from the texture, so a picture is drawn unscaled at its offset.
    const SDL_Rect dst{s.ox, s.oy, pw, ph};
    SDL_RenderCopy(g.renderer, t, nullptr, &dst);
  }
  SDL_RenderSetClipRect(g.renderer, nullptr);
  SDL_RenderPresent(g.renderer);
  return true;
}
}  // namespace

bool Display::lost() { return XErrorGuard::lost(); }

SDL_Window* Display::window() { return g.window; }
bool Display::presentedAsTextures() { return g.presentedList; }

void Display::Present() {
  g.presentedList = g.listing && g.frame && g.renderer && !XErrorGuard::lost() && PresentList();
  // The list stays open after this, so a later ReadPixels or CopyFrame can still replay it into
  // the frame.
  if (g.presentedList) return;
  // If PresentList failed, the list is still open and is drawn into the frame here, so nothing is
  // missing from the picture.
  FlushClear();
  if (g.frame && g.window && presenter) {
    // SDL counts pitch in bytes, the presenter in 32-bit pixels.
    presenter(static_cast<const uint32_t*>(g.frame->pixels), g.frame->w, g.frame->h, g.frame->pitch / 4);
    return;
  }
  // A headless frame without the software presenter stops here; its pixels are already in the
  // surface.
  if (!g.frame || !g.renderer || !g.texture || XErrorGuard::lost()) return;
  SDL_UpdateTexture(g.texture, nullptr, g.frame->pixels, g.frame->pitch);
  SDL_RenderClear(g.renderer);
  SDL_RenderCopy(g.renderer, g.texture, nullptr, nullptr);
  SDL_RenderPresent(g.renderer);
}

bool Display::vsync() { return g.vsync; }

void Display::PaceFrame() {
  if (!g.window) return;
  // A vsync flag is a promise the driver may not keep: each present is timed instead, and the
  // loop sleeps until the next refresh is due. A present that really waited is already there.
  const double freq = double(SDL_GetPerformanceFrequency());
  const Uint64 now = SDL_GetPerformanceCounter();
  const Uint64 period = Uint64(g.period * freq);
  if (!g.lastPace || now > g.lastPace + 4 * period) {
    g.lastPace = now;  // the first frame, or after a stall: start the beat again
    return;
  }
  g.lastPace += period;
  if (g.lastPace > now) {
    const double wait = double(g.lastPace - now) / freq;
    if (wait >= 0.001) SDL_Delay(Uint32(wait * 1000.0));
  } else if (now > g.lastPace + period) {
    g.lastPace = now;  // late by more than a refresh: do not rush to catch up
  }
}

bool Display::CopyFrame(std::vector<uint32_t>* out) {
  FlushClear();
  if (!g.frame || !out) return false;
  const int w = g.frame->w, h = g.frame->h;
  out->resize(size_t(w) * size_t(h));
  // Copied row by row because the surface may pad its rows while the output is packed.
  for (int y = 0; y < h; ++y)
    std::memcpy(out->data() + size_t(y) * size_t(w), static_cast<const uint8_t*>(g.frame->pixels) + size_t(y) * g.frame->pitch,
                size_t(w) * 4);
  return true;
}

bool Display::RestoreFrame(const std::vector<uint32_t>& pixels, uint64_t version) {
  if (!g.frame) return false;
  const int w = g.frame->w, h = g.frame->h;
  if (pixels.size() != size_t(w) * size_t(h)) return false;
  // Version 0 stands for unnamed pixels; they go straight into the frame, as no later call could
  // recognise them.
  if (g.listing && version != 0) {
    // An equal version skips the copy, so a caller must give changed pixels a new version or the
    // old ones are shown.
    if (version != g.backVersion || g.back.size() != pixels.size()) {
      g.back = pixels;
      g.backVersion = version;
    }
    SDL_Rect clip;
    SDL_GetClipRect(g.frame, &clip);
    g.shown.push_back({nullptr, 0, 0, clip});
    return true;
  }
  // Ends the list first, so its entries end up under the restored pixels and are not replayed over
  // them.
  Unlist();
  // The copy below fills the whole frame; a clear left pending would erase it at the next flush.
  g.clearPending = false;
  for (int y = 0; y < h; ++y)
    std::memcpy(static_cast<uint8_t*>(g.frame->pixels) + size_t(y) * g.frame->pitch, pixels.data() + size_t(y) * size_t(w),
                size_t(w) * 4);
  return true;
}

Image Display::ReadPixels() {
  FlushClear();
  return ToImage(g.frame);
}

PixelTarget Display::target() {
  PixelTarget t;
  FlushClear();
  // A closed display gives the target as constructed, without the frame's pixels.
  if (!g.frame) return t;
  t.pixels = static_cast<uint32_t*>(g.frame->pixels);
  t.width = g.frame->w;
  t.height = g.frame->h;
  t.pitch = g.frame->pitch / 4;
  SDL_Rect clip;
  SDL_GetClipRect(g.frame, &clip);
  t.clipX0 = clip.x;
  t.clipY0 = clip.y;
  // The right and bottom ends are exclusive: x 10 with width 20 gives 10 and 30.
  t.clipX1 = clip.x + clip.w;
  t.clipY1 = clip.y + clip.h;
  return t;
}

bool Display::ParseSize(const std::string& text, int* w, int* h) {
  int a = 0, b = 0;
  char x = 0, rest = 0;
  // The fourth field catches trailing text: "640x480" reads three items, "640x480p" four and
  // "640x" two, and only three is accepted.
  if (std::sscanf(text.c_str(), "%d%c%d%c", &a, &x, &b, &rest) != 3 || (x != 'x' && x != 'X')) return false;
  if (a <= 0 || b <= 0 || a > kMaxSide || b > kMaxSide) return false;
  // Written only after every check has passed; either pointer may be null.
  if (w) *w = a;
  if (h) *h = b;
  return true;
}

}  // namespace cw
