#pragma once
// The frame target: a real window, or an off-screen software surface (headless).
#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Math.h"
#include "platform/render/Image.h"

struct SDL_Surface;
struct SDL_Window;

namespace cw {

struct PixelTarget;

class Display {
 public:
  /// Opens a window (or, headless, an off-screen surface) of w x h pixels. False with a
  /// message in `error` when no display is available.
  static bool Open(int w, int h, bool headless, const std::string& title, std::string* error);
  static void Close();
  static bool isOpen();
  static bool headless();
  static int width();
  static int height();
  static bool fullscreen();
  /// A window resize: the frame takes the new size.
  static void Resize(int w, int h);
  /// Switches the window to the desktop's full screen and back; false headless (only the flag
  /// changes there) or on failure. The frame follows through the window's resize event.
  static bool SetFullscreen(bool on);
  /// Starts a frame cleared to `clear`. The clear happens when the frame is first drawn into or
  /// read, so a second BeginFrame before any drawing replaces the first at no cost.
  static void BeginFrame(Color clear);
  /// Shows the frame in the window (no-op headless).
  static void Present();
  /// A window without vsync sleeps out the rest of the display's refresh period, so a running
  /// game draws no more frames than the screen shows. No-op headless or with vsync.
  static void PaceFrame();
  /// The window's presents wait for the display's refresh.
  static bool vsync();
  /// The window went away under the game (destroyed by the window manager): nothing more is
  /// shown, and the game should save and stop.
  static bool lost();
  /// The drawn frame as an RGB image.
  static Image ReadPixels();

  /// The frame being drawn (XRGB8888), null when closed. For the drawing code.
  static SDL_Surface* surface();
  /// The frame as a raster target, clipped to the current clip box.
  static PixelTarget target();
  /// The window, null headless or closed.
  static SDL_Window* window();
  /// Shows a frame (XRGB8888 rows, `pitch` pixels apart) some other way than SDL's renderer.
  /// Set before Open: the window then gets no renderer and Present hands each frame here.
  using Presenter = std::function<void(const uint32_t* xrgb, int w, int h, int pitch)>;
  static inline Presenter presenter;
  /// Parses "WxH" (the --size argument); false and no change for anything else.
  static bool ParseSize(const std::string& text, int* w, int* h);
};

}  // namespace cw
