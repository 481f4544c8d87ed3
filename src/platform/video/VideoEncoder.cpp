/*
 * Turns RGBA frames into an MP4: each is scaled and converted to YUV 4:2:0, encoded, and its
 * packets handed to the muxer. Open builds the whole chain and writes the header, AddFrame pushes
 * one picture through it, and Close drains what the codec still holds, writes the trailer and
 * frees everything. The first failure stays in error_; after it AddFrame refuses frames, and Close
 * skips the flush and returns false. A non-null fmt_ is what counts as open, so Release has to
 * null it.
 */
#include "platform/video/VideoEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include "platform/log/Log.h"
#include "platform/video/Libav.h"

namespace cw {

namespace {

// libavformat reads "name:rest" as a protocol; a path is always a file.
std::string FileUrl(const std::string& path) { return "file:" + path; }

}  // namespace

VideoEncoder::~VideoEncoder() {
  if (IsOpen()) Close();
}

// Keeps only the first failure, since later ones tend to follow from it and Close should report
// the cause. An `averr` of 0 means there is no libav code to append.
void VideoEncoder::Fail(const std::string& what, int averr) {
  if (!error_.empty()) return;
  error_ = averr ? what + ": " + AvErrorText(averr) : what;
  Log::Warn("VideoEncoder: %s", error_.c_str());
}

bool VideoEncoder::Open(const std::string& path, int width, int height, int fps, std::string& error) {
  if (IsOpen()) Close();
  RouteLibavLog();
  error_.clear();
  frames_ = 0;
  headerWritten_ = false;
  // Copies the error out and frees whatever was built so far, so a failure at any stage leaves
  // IsOpen() false.
  auto fail = [&](const std::string& what, int averr) {
    Fail(what, averr);
    error = error_;
    Release();
    return false;
  };
  // A side of 1 would become 0 in the rounding below, hence the minimum of 2.
  if (width < 2 || height < 2 || fps < 1) return fail("bad video size or frame rate", 0);
  inW_ = width;
  inH_ = height;
  // Clearing the lowest bit rounds down to even: 641x481 is written as 640x480, while inW_ and
  // inH_ keep the size the caller's frames have.
  outW_ = width & ~1;
  outH_ = height & ~1;

  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_H264);
  if (!codec) {
    codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (codec) Log::Info("VideoEncoder: no H.264 encoder in libavcodec, writing MPEG-4 Part 2");
  }
  if (!codec) return fail("libavcodec has no H.264 or MPEG-4 encoder", 0);
  codecName_ = codec->name;

  int r = avformat_alloc_output_context2(&fmt_, nullptr, "mp4", nullptr);
  if (r < 0 || !fmt_) return fail("no MP4 muxer", r);
  stream_ = avformat_new_stream(fmt_, nullptr);
  ctx_ = avcodec_alloc_context3(codec);
  frame_ = av_frame_alloc();
  packet_ = av_packet_alloc();
  if (!stream_ || !ctx_ || !frame_ || !packet_) return fail("out of memory", 0);

  ctx_->width = outW_;
  ctx_->height = outH_;
  ctx_->pix_fmt = AV_PIX_FMT_YUV420P;
  // One tick is one frame, so AddFrame can use the plain frame counter as pts: at 30 fps, frame 45
  // falls at 1.5 s.
  ctx_->time_base = AVRational{1, fps};
  ctx_->framerate = AVRational{fps, 1};
  ctx_->gop_size = fps * 2;  // a key frame every two seconds keeps seeking cheap
  ctx_->max_b_frames = 0;
  ctx_->thread_count = 2;
  // Must be set before avcodec_open2: the muxer wants the codec's headers once, in the stream
  // parameters, which are copied from the opened context below.
  if (fmt_->oformat->flags & AVFMT_GLOBALHEADER) ctx_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (codec->id == AV_CODEC_ID_H264) {
    av_opt_set(ctx_->priv_data, "preset", "veryfast", 0);
    av_opt_set(ctx_->priv_data, "crf", "23", 0);
  } else {
    // An eighth of a bit per pixel: 640x480 at 30 fps gives 1,152,000 bits per second. The cast
    // makes the product 64-bit.
    ctx_->bit_rate = int64_t(outW_) * outH_ * fps / 8;
  }
  r = avcodec_open2(ctx_, codec, nullptr);
  if (r < 0) return fail(std::string("cannot open encoder ") + codec->name, r);
  r = avcodec_parameters_from_context(stream_->codecpar, ctx_);
  if (r < 0) return fail("stream parameters", r);
  stream_->time_base = ctx_->time_base;
  stream_->avg_frame_rate = ctx_->framerate;

  frame_->format = ctx_->pix_fmt;
  frame_->width = outW_;
  frame_->height = outH_;
  r = av_frame_get_buffer(frame_, 0);
  if (r < 0) return fail("frame buffer", r);
  sws_ = sws_getContext(inW_, inH_, AV_PIX_FMT_RGBA, outW_, outH_, AV_PIX_FMT_YUV420P, SWS_BILINEAR,
                        nullptr, nullptr, nullptr);
  if (!sws_) return fail("no RGBA to YUV converter", 0);

  // The file is created or truncated only now, so a failure in the codec or converter setup leaves
  // an existing file at `path` as it was.
  r = avio_open(&fmt_->pb, FileUrl(path).c_str(), AVIO_FLAG_WRITE);
  if (r < 0) return fail("cannot write " + path, r);
  r = avformat_write_header(fmt_, nullptr);
  if (r < 0) return fail("MP4 header", r);
  headerWritten_ = true;
  return true;
}

// Sends one frame, or null to mark the end of the stream, then collects packets until the codec
// wants more input (EAGAIN) or is finished (EOF). One frame may yield no packet or several, so the
// loop must run dry each time.
bool VideoEncoder::Drain(bool flush) {
  int r = avcodec_send_frame(ctx_, flush ? nullptr : frame_);
  if (r < 0) {
    Fail("encode", r);
    return false;
  }
  for (;;) {
    r = avcodec_receive_packet(ctx_, packet_);
    if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
    if (r < 0) {
      Fail("encode", r);
      return false;
    }
    // avformat_write_header may replace the stream's time base, so codec ticks are converted: from
    // 1/30 to 1/15360, pts 3 becomes 1536.
    av_packet_rescale_ts(packet_, ctx_->time_base, stream_->time_base);
    packet_->stream_index = stream_->index;
    r = av_interleaved_write_frame(fmt_, packet_);  // takes the packet's data
    if (r < 0) {
      Fail("write", r);
      return false;
    }
  }
}

bool VideoEncoder::AddFrame(const uint8_t* rgba, int pitch) {
  if (!IsOpen() || !error_.empty() || !rgba || pitch < inW_ * 4) return false;
  // The encoder may still hold a reference to the last picture's buffer; this gives the frame its
  // own one before sws_scale overwrites it.
  int r = av_frame_make_writable(frame_);
  if (r < 0) {
    Fail("frame buffer", r);
    return false;
  }
  const uint8_t* src[1] = {rgba};
  const int srcPitch[1] = {pitch};
  sws_scale(sws_, src, srcPitch, 0, inH_, frame_->data, frame_->linesize);
  frame_->pts = frames_;
  if (!Drain(false)) return false;
  ++frames_;
  return true;
}

bool VideoEncoder::Close(std::string* error) {
  if (!IsOpen()) {
    if (error) *error = error_.empty() ? "not open" : error_;
    return false;
  }
  if (error_.empty()) Drain(true);
  // A trailer is only valid after a header, and it is attempted even when an earlier frame failed.
  if (headerWritten_) {
    int r = av_write_trailer(fmt_);
    if (r < 0) Fail("MP4 trailer", r);
  }
  bool ok = error_.empty();
  if (error) *error = error_;
  Release();
  return ok;
}

// Also runs on a half-built encoder, as the free functions accept null. The output is closed first
// because its handle lives in fmt_, which also owns stream_.
void VideoEncoder::Release() {
  if (fmt_ && fmt_->pb) avio_closep(&fmt_->pb);
  if (fmt_) avformat_free_context(fmt_);
  fmt_ = nullptr;
  stream_ = nullptr;
  avcodec_free_context(&ctx_);
  av_frame_free(&frame_);
  av_packet_free(&packet_);
  sws_freeContext(sws_);
  sws_ = nullptr;
  headerWritten_ = false;
}

}  // namespace cw
