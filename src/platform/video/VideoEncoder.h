#pragma once
// Writes RGBA frames as an MP4 video: H.264 (libx264) when libavcodec has it, else MPEG-4 Part 2.
// Single-threaded use: one caller opens, adds frames and closes.
#include <cstdint>
#include <string>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct SwsContext;

namespace cw {

class VideoEncoder {
 public:
  VideoEncoder() = default;
  ~VideoEncoder();
  VideoEncoder(const VideoEncoder&) = delete;
  VideoEncoder& operator=(const VideoEncoder&) = delete;

  /// Creates (or replaces) the file at `path`. Odd sizes are rounded down to even (4:2:0 video
  /// needs even sides); the frames given are scaled to that. False with `error` set on failure,
  /// and nothing stays open.
  bool Open(const std::string& path, int width, int height, int fps, std::string& error);
  /// One frame of the size given to Open, rows top to bottom, `pitch` bytes apart. Frames are
  /// 1/fps apart in the file.
  bool AddFrame(const uint8_t* rgba, int pitch);
  /// Flushes the encoder and finishes the file. False when anything failed since Open (the file
  /// is then not a playable video); `error` says what.
  bool Close(std::string* error = nullptr);

  bool IsOpen() const { return fmt_ != nullptr; }
  int FramesWritten() const { return frames_; }
  /// Size of the video in the file.
  int Width() const { return outW_; }
  int Height() const { return outH_; }
  /// The name of the codec in use ("libx264" or "mpeg4").
  const std::string& CodecName() const { return codecName_; }
  const std::string& Error() const { return error_; }

 private:
  bool Drain(bool flush);
  void Fail(const std::string& what, int averr);
  void Release();

  AVFormatContext* fmt_ = nullptr;
  AVCodecContext* ctx_ = nullptr;
  AVStream* stream_ = nullptr;
  AVFrame* frame_ = nullptr;
  AVPacket* packet_ = nullptr;
  SwsContext* sws_ = nullptr;
  bool headerWritten_ = false;
  int inW_ = 0, inH_ = 0, outW_ = 0, outH_ = 0;
  int frames_ = 0;
  std::string codecName_;
  std::string error_;
};

}  // namespace cw
