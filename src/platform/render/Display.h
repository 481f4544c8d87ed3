#pragma once
// The frame target: a real window, or an off-screen software surface (headless).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Image.h"
#include "platform/render/PictureCache.h"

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
  /// A window sleeps out the rest of the display's refresh period (60 Hz when the display does
  /// not say), so a running game draws no more frames than the screen shows, whether or not the
  /// renderer's vsync really waits. No-op headless.
  static void PaceFrame();
  /// The window's presents wait for the display's refresh.
  static bool vsync();
  /// The window went away under the game (destroyed by the window manager): nothing more is
  /// shown, and the game should save and stop.
  static bool lost();
  /// Counts frames begun (pictures shown in a frame are kept until it is shown).
  static uint64_t frameSerial();
  /// A window with an accelerated renderer shows what does not change as textures: while a frame
  /// is only the kept back and cached pictures, they are kept as a list and drawn by the GPU;
  /// the first drawing of any other kind puts them into the frame and the frame is shown whole.
  static bool gpu();
  /// Headless: frames are shown through SDL's software renderer into a surface of their own, by
  /// the same path a GPU window takes (tests compare the two); false switches it off.
  static bool UseSoftwarePresenter(bool on);
  /// The last Present showed the frame as textures (the kept back and pictures), not whole.
  static bool presentedAsTextures();
  /// What the presenter showed last (the software presenter's surface) as an RGB image.
  static Image ReadPresented();
  /// For PictureCache: takes a picture into the list when the frame is still a list; false when
  /// it must be blended into the frame now.
  static bool ShowPicture(const PictureCache::Picture* p, int ox, int oy);
  /// The frame surface for setting its clip; draws nothing, so the list stays a list.
  static SDL_Surface* clipSurface();
  /// Copies the frame's pixels out (rows top to bottom, XRGB8888); false when closed.
  static bool CopyFrame(std::vector<uint32_t>* out);
  /// Puts pixels that CopyFrame gave back into the frame, in place of this frame's clear; false
  /// (and nothing changes) when their count is not the frame's. `version` names the pixels (a
  /// GPU window uploads them again only when it changes).
  static bool RestoreFrame(const std::vector<uint32_t>& pixels, uint64_t version = 0);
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
