/*
 * Decodes the video stream of a file into RGBA frames, one per call. Open sets up the demuxer and
 * decoder, NextFrame feeds packets until a picture comes out, and Seek jumps to an earlier key
 * frame and leaves a skip mark for NextFrame. Times are in seconds from the start of the stream.
 * Close frees everything and resets the state, and also runs before each Open and on destruction.
 */
#include "platform/video/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/video/Libav.h"

namespace cw {

VideoDecoder::~VideoDecoder() { Close(); }

// Always returns false, so callers can record the error and leave in one statement. A zero code
// adds no libav text.
bool VideoDecoder::Fail(const std::string& what, int averr) {
  error_ = averr ? what + ": " + AvErrorText(averr) : what;
  return false;
}

bool VideoDecoder::Open(const std::string& path, std::string& error) {
  Close();
  RouteLibavLog();
  error_.clear();
  // Releases whatever was opened so far, so a failed Open leaves no half-built decoder behind.
  auto fail = [&](const std::string& what, int averr) {
    Fail(what, averr);
    error = error_;
    std::string keep = error_;
    Close();
    error_ = keep;
    return false;
  };
  // "file:" so that a path with a colon is never taken for a protocol.
  int r = avformat_open_input(&fmt_, ("file:" + path).c_str(), nullptr, nullptr);
  if (r < 0) {
    fmt_ = nullptr;
    return fail("cannot open " + path, r);
  }
  r = avformat_find_stream_info(fmt_, nullptr);
  if (r < 0) return fail("not a video: " + path, r);
  const AVCodec* codec = nullptr;
  stream_ = av_find_best_stream(fmt_, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
  if (stream_ < 0 || !codec) return fail("no video stream in " + path, stream_ < 0 ? stream_ : 0);
  AVStream* st = fmt_->streams[stream_];
  ctx_ = avcodec_alloc_context3(codec);
  frame_ = av_frame_alloc();
  packet_ = av_packet_alloc();
  if (!ctx_ || !frame_ || !packet_) return fail("out of memory", 0);
  r = avcodec_parameters_to_context(ctx_, st->codecpar);
  if (r < 0) return fail("stream parameters", r);
  // Must be set before avcodec_open2, which starts the decoder with it.
  ctx_->thread_count = 2;
  r = avcodec_open2(ctx_, codec, nullptr);
  if (r < 0) return fail(std::string("cannot open decoder ") + codec->name, r);
  width_ = ctx_->width;
  height_ = ctx_->height;
  if (width_ <= 0 || height_ <= 0) return fail("video without a size: " + path, 0);

  timeBase_ = av_q2d(st->time_base);
  // Streams need not start at zero; this offset is subtracted from frame times and added back when
  // seeking.
  startTime_ = st->start_time == AV_NOPTS_VALUE ? 0 : st->start_time * timeBase_;
  AVRational rate = st->avg_frame_rate.num ? st->avg_frame_rate : st->r_frame_rate;
  fps_ = rate.num && rate.den ? av_q2d(rate) : 0;
  // The stream's own length comes first, in its time base. The container's is the fallback, in
  // microseconds: 12500000 gives 12.5 seconds. With neither, the duration stays 0.
  if (st->duration != AV_NOPTS_VALUE && st->duration > 0)
    duration_ = st->duration * timeBase_;
  else if (fmt_->duration != AV_NOPTS_VALUE && fmt_->duration > 0)
    duration_ = double(fmt_->duration) / AV_TIME_BASE;
  // Zero means the container does not give a count.
  frameCount_ = st->nb_frames > 0 ? st->nb_frames : 0;
  return true;
}

// Can run on a decoder that is partly open or already closed, since the libav calls accept null
// and clear the pointers passed by address. The scaler is passed by value, so it is cleared by
// hand.
void VideoDecoder::Close() {
  avcodec_free_context(&ctx_);
  if (fmt_) avformat_close_input(&fmt_);
  av_frame_free(&frame_);
  av_packet_free(&packet_);
  sws_freeContext(sws_);
  sws_ = nullptr;
  stream_ = -1;
  width_ = height_ = 0;
  fps_ = duration_ = timeBase_ = startTime_ = 0;
  frameCount_ = 0;
  flushed_ = false;
  skipUntil_ = -1;
}

// Returns false both at the end and on failure; only a failure sets the error text. The buffer is
// resized to width x height x 4 bytes with no row padding, so 1280 pixels take 5120 bytes a row.
bool VideoDecoder::NextFrame(std::vector<uint8_t>& rgba, double* pts) {
  if (!IsOpen()) return false;
  for (;;) {
    int r = avcodec_receive_frame(ctx_, frame_);
    if (r == 0) {
      int64_t ts = frame_->best_effort_timestamp;
      double t = ts == AV_NOPTS_VALUE ? 0 : ts * timeBase_ - startTime_;
      if (t < skipUntil_) {
        av_frame_unref(frame_);
        continue;
      }
      // The target is reached, so later frames are no longer held against it.
      skipUntil_ = -1;
      // Reuses the scaler while the frame's size and format stay the same. Output keeps the size
      // found by Open even if the stream changes its own.
      sws_ = sws_getCachedContext(sws_, frame_->width, frame_->height, AVPixelFormat(frame_->format),
                                  width_, height_, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr,
                                  nullptr);
      if (!sws_) {
        av_frame_unref(frame_);
        return Fail("no converter to RGBA", 0);
      }
      rgba.resize(size_t(width_) * height_ * 4);
      uint8_t* dst[1] = {rgba.data()};
      int dstPitch[1] = {width_ * 4};
      sws_scale(sws_, frame_->data, frame_->linesize, 0, frame_->height, dst, dstPitch);
      av_frame_unref(frame_);
      if (pts) *pts = t;
      return true;
    }
    if (r == AVERROR_EOF) return false;
    if (r != AVERROR(EAGAIN)) return Fail("decode", r);
    // Nothing more can be fed after the drain began, so asking for input now means the end.
    if (flushed_) return false;
    r = av_read_frame(fmt_, packet_);
    if (r < 0) {
      if (r != AVERROR_EOF) Log::Warn("VideoDecoder: read: %s", AvErrorText(r).c_str());
      // The decoder may hold back frames for reordering, so the loop goes on receiving until it
      // reports the end. A read error ends the video the same way, after a warning.
      avcodec_send_packet(ctx_, nullptr);  // drain what the decoder holds
      flushed_ = true;
      continue;
    }
    if (packet_->stream_index == stream_) {
      r = avcodec_send_packet(ctx_, packet_);
      // A damaged packet costs its frame, not the rest of the video.
      if (r < 0 && r != AVERROR(EAGAIN)) Log::Warn("VideoDecoder: packet: %s", AvErrorText(r).c_str());
    }
    av_packet_unref(packet_);
  }
}

// Only positions the decoder; the next NextFrame call does the skipping and delivers the picture.
bool VideoDecoder::Seek(double seconds) {
  if (!IsOpen()) return false;
  // Past the end means the last frame, not none.
  if (duration_ > 0) seconds = std::min(seconds, duration_ - (fps_ > 0 ? 1 / fps_ : 0));
  seconds = std::max(0.0, seconds);
  int64_t ts = int64_t((seconds + startTime_) / timeBase_);
  int r = av_seek_frame(fmt_, stream_, ts, AVSEEK_FLAG_BACKWARD);
  if (r < 0) return Fail("seek", r);
  // Frames still held from the old position would otherwise come out first. It also ends a drain,
  // so reading can resume after the end was reached.
  avcodec_flush_buffers(ctx_);
  flushed_ = false;
  // Frames between the key frame and the target are decoded and dropped; half a frame of slack
  // keeps a frame whose time rounds just below the target.
  skipUntil_ = seconds - (fps_ > 0 ? 0.5 / fps_ : 0.02);
  return true;
}

}  // namespace cw
