// Natively the game decodes its videos itself: no page to show one.
#include "platform/video/PageVideo.h"

namespace cw {

bool PageVideo::Supported() { return false; }
void PageVideo::Show(const std::string&, const Rect&) {}
void PageVideo::Place(const Rect&) {}
void PageVideo::Hide() {}
bool PageVideo::Ready() { return false; }
bool PageVideo::Ended() { return false; }

}  // namespace cw
