#pragma once
// Keeps an X error from ending the process. Xlib's own handler exits at once, before the game
// can save; a window the window manager destroyed while a frame was drawn gives BadDrawable on
// the next call that touches it. The error is logged and the window counts as lost instead.

struct SDL_Window;

namespace cw {

class XErrorGuard {
 public:
  /// Installs the handler when the video driver is X11 (call once the video system is up);
  /// clears the lost mark.
  static void Watch();
  /// Installs the handler again, keeping the lost mark: the window's own teardown (renderer,
  /// window, video system) may have put another handler in place.
  static void Rearm();
  /// Destroys the window under the handler and waits for the server's answers, so that an
  /// error about a window already gone is caught here and not after the video system has put
  /// Xlib's exiting handler back.
  static void DestroyWindow(SDL_Window* window);
  /// An X error has been seen since Watch: the window is gone.
  static bool lost();
};

}  // namespace cw
