// The page's video element over the canvas (see web/pre.js): the help videos are files beside
// the page (Videos/), fetched when one is played.
#include <emscripten.h>

#include <algorithm>

#include "platform/render/Display.h"
#include "platform/video/PageVideo.h"

namespace {

EM_JS(void, cw_video_show, (const char* src, double x, double y, double w, double h), {
  Module.cogworkShowVideo(UTF8ToString(src), { x: x, y: y, w: w, h: h }, false);
});
EM_JS(void, cw_video_place, (double x, double y, double w, double h), {
  Module.cogworkPlaceVideo({ x: x, y: y, w: w, h: h });
});
EM_JS(void, cw_video_hide, (), { Module.cogworkCloseVideo(); });
EM_JS(int, cw_video_state, (), { return Module.cogworkVideoState(); });
EM_JS(double, cw_video_scale, (), { return Module.cogworkScale || 1; });

// Frame pixels (origin bottom-left) to CSS pixels from the top-left.
// Kept on the page: a view reaching past its edge shows the video within it.
void Css(const cw::Rect& box, double* x, double* y, double* w, double* h) {
  const double k = cw_video_scale();
  const double W = cw::Display::width(), H = cw::Display::height();
  const double x0 = std::clamp(double(box.x), 0.0, W), x1 = std::clamp(double(box.x + box.width), 0.0, W);
  const double y0 = std::clamp(double(box.y), 0.0, H), y1 = std::clamp(double(box.y + box.height), 0.0, H);
  *x = x0 / k;
  *y = (H - y1) / k;
  *w = (x1 - x0) / k;
  *h = (y1 - y0) / k;
}

}  // namespace

namespace cw {

bool PageVideo::Supported() { return true; }

void PageVideo::Show(const std::string& assetPath, const Rect& box) {
  double x, y, w, h;
  Css(box, &x, &y, &w, &h);
  cw_video_show(assetPath.c_str(), x, y, w, h);
}

void PageVideo::Place(const Rect& box) {
  double x, y, w, h;
  Css(box, &x, &y, &w, &h);
  cw_video_place(x, y, w, h);
}

void PageVideo::Hide() { cw_video_hide(); }
bool PageVideo::Ready() { return cw_video_state() >= 1; }
bool PageVideo::Ended() { return cw_video_state() == 2; }

}  // namespace cw
