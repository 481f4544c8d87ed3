// The browser build has no libav: no file opens, and the screens that show videos hide them.
#include "platform/video/VideoDecoder.h"

namespace cw {

VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::Open(const std::string& path, std::string& error) {
  error = "videos do not play in the browser";
  error_ = error;
  return false;
}

void VideoDecoder::Close() {}
bool VideoDecoder::NextFrame(std::vector<uint8_t>&, double*) { return false; }
bool VideoDecoder::Seek(double) { return false; }
bool VideoDecoder::Fail(const std::string& what, int) {
  error_ = what;
  return false;
}

}  // namespace cw
