#pragma once
// Reads the video stream of a file (MP4 and whatever else libavformat opens) frame by frame as
// RGBA. Single-threaded use.
#include <cstdint>
#include <string>
#include <vector>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace cw {

class VideoDecoder {
 public:
  VideoDecoder() = default;
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  /// False with `error` set when the file is missing, not a video, or its codec is unknown.
  bool Open(const std::string& path, std::string& error);
  void Close();
  bool IsOpen() const { return fmt_ != nullptr; }

  int Width() const { return width_; }
  int Height() const { return height_; }
  /// Frames per second as the file states it (0 when it does not).
  double FrameRate() const { return fps_; }
  /// Length in seconds (0 when unknown).
  double Duration() const { return duration_; }
  /// Frame count the container states (0 when it does not).
  int64_t FrameCount() const { return frameCount_; }

  /// The next frame, Width() x Height() RGBA, tightly packed, rows top to bottom; `pts` its time
  /// in seconds from the start. False at the end of the video or on a read error (Error() says).
  bool NextFrame(std::vector<uint8_t>& rgba, double* pts);
  /// The next NextFrame returns the first frame at or after `seconds` (clamped to the video).
  bool Seek(double seconds);
  const std::string& Error() const { return error_; }

 private:
  bool Fail(const std::string& what, int averr);

  AVFormatContext* fmt_ = nullptr;
  AVCodecContext* ctx_ = nullptr;
  AVFrame* frame_ = nullptr;
  AVPacket* packet_ = nullptr;
  SwsContext* sws_ = nullptr;
  int stream_ = -1;
  int width_ = 0, height_ = 0;
  double fps_ = 0, duration_ = 0, timeBase_ = 0, startTime_ = 0;
  int64_t frameCount_ = 0;
  bool flushed_ = false;
  double skipUntil_ = -1;
  std::string error_;
};

}  // namespace cw
