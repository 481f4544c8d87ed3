#include "platform/render/Display.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "platform/log/Log.h"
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
  bool vsync = false;
  double period = 1.0 / 60;  // seconds per display refresh
  Uint64 lastPace = 0;
  // The frame is cleared when first drawn into, so a clear that a later one replaces costs nothing.
  bool clearPending = false;
  Color clear;
};
State g;

void FlushClear() {
  if (!g.frame || !g.clearPending) return;
  g.clearPending = false;
  SDL_Rect clip;
  SDL_GetClipRect(g.frame, &clip);
  SDL_SetClipRect(g.frame, nullptr);
  auto c8 = [](float v) { return Uint8(Mathf::Clamp01(v) * 255.0f + 0.5f); };
  SDL_FillRect(g.frame, nullptr, SDL_MapRGB(g.frame->format, c8(g.clear.r), c8(g.clear.g), c8(g.clear.b)));
  SDL_SetClipRect(g.frame, &clip);
}

constexpr int kMaxSide = 16384;

SDL_Surface* MakeFrame(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
  if (!s) Log::Error("Display: no %dx%d frame: %s", w, h, SDL_GetError());
  return s;
}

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
    g.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                SDL_WINDOW_RESIZABLE);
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
    if (!MakeTexture(w, h)) return fail(std::string("no texture: ") + SDL_GetError());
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
  if (g.texture) SDL_DestroyTexture(g.texture);
  if (g.renderer) SDL_DestroyRenderer(g.renderer);
  XErrorGuard::DestroyWindow(g.window);
  if (g.frame) SDL_FreeSurface(g.frame);
  if (g.videoInited) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  g = State{};
}

bool Display::isOpen() { return g.frame != nullptr; }
bool Display::headless() { return g.headless; }
int Display::width() { return g.frame ? g.frame->w : 0; }
int Display::height() { return g.frame ? g.frame->h : 0; }
SDL_Surface* Display::surface() {
  FlushClear();
  return g.frame;
}

bool Display::SetFullscreen(bool on) {
  if (!g.window) {
    g.fullscreen = on;
    return false;
  }
  if (SDL_SetWindowFullscreen(g.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warn("Display: cannot %s full screen: %s", on ? "enter" : "leave", SDL_GetError());
    return false;
  }
  g.fullscreen = on;
  return true;
}

void Display::Resize(int w, int h) {
  if (!g.frame) return;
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
  SDL_FreeSurface(g.frame);
  g.frame = s;
}

void Display::BeginFrame(Color clear) {
  if (!g.frame) return;
  SDL_SetClipRect(g.frame, nullptr);
  g.clearPending = true;
  g.clear = clear;
}

bool Display::lost() { return XErrorGuard::lost(); }

SDL_Window* Display::window() { return g.window; }

void Display::Present() {
  FlushClear();
  if (g.frame && g.window && presenter) {
    presenter(static_cast<const uint32_t*>(g.frame->pixels), g.frame->w, g.frame->h, g.frame->pitch / 4);
    return;
  }
  if (!g.frame || !g.renderer || !g.texture || XErrorGuard::lost()) return;
  SDL_UpdateTexture(g.texture, nullptr, g.frame->pixels, g.frame->pitch);
  SDL_RenderClear(g.renderer);
  SDL_RenderCopy(g.renderer, g.texture, nullptr, nullptr);
  SDL_RenderPresent(g.renderer);
}

bool Display::vsync() { return g.vsync; }

void Display::PaceFrame() {
  if (!g.window || g.vsync) return;
  const double freq = double(SDL_GetPerformanceFrequency());
  const Uint64 now = SDL_GetPerformanceCounter();
  const double since = g.lastPace ? double(now - g.lastPace) / freq : g.period;
  if (since < g.period) SDL_Delay(Uint32((g.period - since) * 1000.0));
  g.lastPace = SDL_GetPerformanceCounter();
}

Image Display::ReadPixels() {
  FlushClear();
  if (!g.frame) return {};
  Image img(g.frame->w, g.frame->h, 3);
  uint8_t* out = img.pixels().data();
  for (int y = 0; y < g.frame->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(g.frame->pixels) +
                                                        size_t(y) * g.frame->pitch);
    for (int x = 0; x < g.frame->w; ++x) {
      const uint32_t p = row[x];
      *out++ = uint8_t(p >> 16);
      *out++ = uint8_t(p >> 8);
      *out++ = uint8_t(p);
    }
  }
  return img;
}

PixelTarget Display::target() {
  PixelTarget t;
  FlushClear();
  if (!g.frame) return t;
  t.pixels = static_cast<uint32_t*>(g.frame->pixels);
  t.width = g.frame->w;
  t.height = g.frame->h;
  t.pitch = g.frame->pitch / 4;
  SDL_Rect clip;
  SDL_GetClipRect(g.frame, &clip);
  t.clipX0 = clip.x;
  t.clipY0 = clip.y;
  t.clipX1 = clip.x + clip.w;
  t.clipY1 = clip.y + clip.h;
  return t;
}

bool Display::ParseSize(const std::string& text, int* w, int* h) {
  int a = 0, b = 0;
  char x = 0, rest = 0;
  if (std::sscanf(text.c_str(), "%d%c%d%c", &a, &x, &b, &rest) != 3 || (x != 'x' && x != 'X')) return false;
  if (a <= 0 || b <= 0 || a > kMaxSide || b > kMaxSide) return false;
  if (w) *w = a;
  if (h) *h = b;
  return true;
}

}  // namespace cw
