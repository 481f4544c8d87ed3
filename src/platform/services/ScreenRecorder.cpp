/*
 * Turns drawn frames into a video file using two threads. On the main thread, EndFrame runs once
 * per frame: it captures, draws a requested thumbnail and then runs the queued events. Captured
 * frames travel as jobs between a Start and a Stop job to Worker, which alone owns the encoder.
 * Results come back through Post as events, so listeners and lastPath_ are touched only on the
 * main thread. mutex_ guards the job queue, the event list and the busy and quit flags.
 */
#include "platform/services/ScreenRecorder.h"

#include <SDL.h>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/render/Display.h"
#include "platform/render/Image.h"
#include "platform/services/RecordingPlayer.h"
#include "platform/store/DataPaths.h"
#include "platform/video/VideoEncoder.h"

namespace cw {

namespace {
// A long stall repeats the last frame at most this many times, so the video keeps real time
// without a pause flooding the encoder.
constexpr int kMaxRepeats = 30;
}  // namespace

// One message to the worker. Start uses path, size and fps; Frame uses size, pixels and repeats;
// Stop carries only its kind. The queue's order keeps a recording's frames between its own Start
// and Stop.
struct ScreenRecorder::Job {
  enum Kind { Start, Frame, Stop } kind = Frame;
  std::string path;
  int width = 0, height = 0, fps = 15;
  // A frame as the display holds it (XRGB8888, rows top to bottom, tightly packed).
  std::vector<uint32_t> pixels;
  int repeats = 1;
};

ScreenRecorder& ScreenRecorder::Get() {
  static ScreenRecorder recorder;
  return recorder;
}

ScreenRecorder::ScreenRecorder() {
  encoderAvailable_ = avcodec_find_encoder(AV_CODEC_ID_H264) || avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  // The thread uses the queue, mutex and conditions at once. worker_ is declared last in the
  // class, so those members already exist when it starts.
  worker_ = std::thread([this] { Worker(); });
  Engine::SetHook(Engine::Hook::ScreenRecorder, [] { ScreenRecorder::Get().EndFrame(); });
}

ScreenRecorder::~ScreenRecorder() {
  // A recording still running at exit is finished, so the player keeps what was captured.
  if (recording_) StopRecording();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the lock so the worker cannot check the flag, miss the change and then sleep
    // through the notification. It still empties the queue before it returns, so the join waits
    // for a queued Stop to finish its file.
    quit_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void ScreenRecorder::AddListener(Listener* l) {
  if (l && std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) listeners_.push_back(l);
}

void ScreenRecorder::RemoveListener(Listener* l) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), l), listeners_.end());
}

void ScreenRecorder::Notify(const std::function<void(Listener*)>& fn) {
  // A listener may go (or come) while others are told.
  for (Listener* l : std::vector<Listener*>(listeners_))
    if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) fn(l);
}

void ScreenRecorder::SetThumbnailTarget(std::shared_ptr<Image> texture) { thumbnail_ = std::move(texture); }

bool ScreenRecorder::IsReadyForRecording() const { return encoderAvailable_ && Display::isOpen(); }

// Zero and negative factors become 1, so the capture clock always moves forward.
void ScreenRecorder::SetMotionFactor(float factor) { motionFactor_ = factor > 0 ? factor : 1; }

void ScreenRecorder::SetTargetFrameRate(int fps) { fps_ = std::clamp(fps, 1, 60); }

std::string ScreenRecorder::Folder() const {
  if (!folder_.empty()) return folder_;
  std::string data = DataPaths::DataDir();
  return data.empty() ? std::string() : data + "/Replays";
}

void ScreenRecorder::StartRecording() {
  if (recording_) return;
  if (!encoderAvailable_) {
    Log::Warn("ScreenRecorder: no video encoder; not recording");
    return;
  }
  if (!Display::isOpen()) {
    Log::Warn("ScreenRecorder: nothing is drawn; not recording");
    return;
  }
  std::string dir = Folder();
  std::error_code ec;
  // The comma expression creates the folder and then tests ec, so a failure is logged here instead
  // of thrown. A folder that already exists is no error.
  if (dir.empty() || (std::filesystem::create_directories(dir, ec), ec)) {
    Log::Warn("ScreenRecorder: cannot create the folder %s", dir.c_str());
    return;
  }
  char stamp[32];
  std::time_t now = std::time(nullptr);
  // The stamp is in UTC with one-second resolution. A second recording within the same second gets
  // "-2" after the stamp, the next "-3".
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::gmtime(&now));
  std::string path = dir + "/replay-" + stamp + ".mp4";
  for (int n = 2; std::filesystem::exists(path, ec); ++n)
    path = dir + "/replay-" + stamp + "-" + std::to_string(n) + ".mp4";

  auto job = std::make_shared<Job>();
  job->kind = Job::Start;
  job->path = path;
  // The size is fixed here for the whole recording; Capture scales later frames to it if the
  // window changes.
  job->width = width_ = Display::width();
  job->height = height_ = Display::height();
  job->fps = fps_;
  // Start and Stop are pushed as non-frames, so they do not count against queueCapacity and cannot
  // be dropped.
  Push(job, false);
  recording_ = true;
  Engine::RequestDraw();  // a run that draws nothing draws while it records
  startTime_ = Time::wallTime;
  slotsWritten_ = 0;
  dropped_ = 0;
  Log::Info("ScreenRecorder: recording %dx%d at %d fps into %s", width_, height_, fps_, path.c_str());
}

void ScreenRecorder::StopRecording() {
  if (!recording_) return;
  recording_ = false;
  auto job = std::make_shared<Job>();
  job->kind = Job::Stop;
  Push(job, false);
  if (dropped_ > 0) Log::Warn("ScreenRecorder: %d frames dropped (the encoder fell behind)", dropped_);
  // Posted rather than called, so listeners hear of the stop from EndFrame and not from inside the
  // caller's StopRecording.
  Post([this] {
    Notify([&](Listener* l) { l->OnRecordingStopped(); });
  });
}

void ScreenRecorder::TakeThumbnail() { thumbnailWanted_ = true; }

bool ScreenRecorder::IsFinishing() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Events not yet handed out count too: the file-ready event may still be on its way.
  return busy_ || !jobs_.empty() || !events_.empty();
}

// While waiting, the path passed is that of the previous recording, or empty. The player
// recognises the new file when LastRecordingPath() differs from it.
void ScreenRecorder::PlayLastRecording() {
  // While the worker still finishes the file, the player waits for it.
  RecordingPlayer::Open(lastPath_, recording_ || IsFinishing());
}

void ScreenRecorder::Push(std::shared_ptr<Job> job, bool isFrame) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (isFrame) ++framesQueued_;
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void ScreenRecorder::Post(std::function<void()> event) {
  std::lock_guard<std::mutex> lock(mutex_);
  events_.push_back(std::move(event));
}

// Waits for the jobs only. Events they posted still need an EndFrame to reach the listeners.
void ScreenRecorder::WaitIdle() {
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void ScreenRecorder::EndFrame() {
  // Compares with the last reported state, so listeners hear only of changes.
  if (const bool ready = IsReadyForRecording(); ready != ready_) {
    ready_ = ready;
    Post([this, ready] {
      Notify([&](Listener* l) { l->OnReadyForRecording(ready); });
    });
  }
  // A running recording, or a file still being finished, is something that moves: the window
  // keeps making frames for it.
  if (recording_ || IsFinishing()) Engine::RequestFrame();
  // Capture comes before the events, so a recording started by a listener takes its first frame in
  // the next EndFrame.
  if (recording_) Capture();
  if (recording_) Engine::RequestDraw();
  if (thumbnailWanted_) DrawThumbnail();
  std::vector<std::function<void()>> events;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The list is taken out under the lock and run without it, because callbacks may call Post,
    // Push or IsFinishing, which lock the same mutex. Events posted meanwhile wait for the next
    // frame.
    events.swap(events_);
  }
  for (auto& e : events) e();
}

void ScreenRecorder::Capture() {
  SDL_Surface* s = Display::surface();
  if (!s) return;
  // Frames due by now on the recording's clock; the first frame is due at once.
  // Wall time: a frame the window did not draw is the last one again, so the video keeps real time.
  const double elapsed = (Time::wallTime - startTime_) * motionFactor_;
  // Counts the slots due so far. At 15 fps and 0.2 s, three intervals have passed and due is 4;
  // with one slot written, this picture is repeated 3 times. The 1e-6 keeps rounding from losing a
  // slot, and the + 1 makes the first due at time zero.
  const int64_t due = int64_t(elapsed * fps_ + 1e-6) + 1;
  if (due <= slotsWritten_) return;
  const int repeats = int(std::min<int64_t>(due - slotsWritten_, kMaxRepeats));
  slotsWritten_ = due;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The lock may be released between this check and Push: only the main thread adds frames and
    // the worker only removes them, so the queue cannot fill up in between.
    if (framesQueued_ >= queueCapacity) {
      ++dropped_;
      if (dropped_ == 1 || dropped_ % 15 == 0)
        Log::Warn("ScreenRecorder: encoder behind, frame dropped (%d so far)", dropped_);
      return;
    }
  }
  auto job = std::make_shared<Job>();
  job->repeats = repeats;
  job->width = width_;
  job->height = height_;
  job->pixels.resize(size_t(width_) * height_);
  // A resized window is sampled to the recording's size (nearest pixel): the video keeps one size.
  for (int y = 0; y < height_; ++y) {
    // The pitch is in bytes and may include padding, so rows are addressed through a byte pointer.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                        size_t(y * s->h / height_) * s->pitch);
    uint32_t* out = &job->pixels[size_t(y) * width_];
    if (s->w == width_) {
      std::copy(row, row + width_, out);
    } else {
      // With a window 640 wide and a recording 1280 wide, output column 100 reads window column
      // 50.
      for (int x = 0; x < width_; ++x) out[x] = row[x * s->w / width_];
    }
  }
  Push(std::move(job), true);
}

void ScreenRecorder::DrawThumbnail() {
  thumbnailWanted_ = false;
  SDL_Surface* s = Display::surface();
  Image* t = thumbnail_.get();
  if (!s || !t || t->empty() || t->channels() != 4) {
    Log::Warn("ScreenRecorder: no thumbnail target or nothing drawn");
    return;
  }
  // Each thumbnail pixel averages the block of frame pixels it covers.
  const int tw = t->width(), th = t->height();
  for (int y = 0; y < th; ++y) {
    // The max gives every thumbnail row at least one source row even when the thumbnail is larger
    // than the frame; columns work the same way. The sample count n is therefore never zero in the
    // divisions below.
    const int y0 = y * s->h / th, y1 = std::max(y0 + 1, (y + 1) * s->h / th);
    for (int x = 0; x < tw; ++x) {
      const int x0 = x * s->w / tw, x1 = std::max(x0 + 1, (x + 1) * s->w / tw);
      uint64_t r = 0, g = 0, b = 0, n = 0;
      // Steps of a quarter block limit the work on large frames: a block 40 rows high is read at 4
      // rows, while one under 8 rows is read in full.
      for (int yy = y0; yy < y1; yy += std::max(1, (y1 - y0) / 4)) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + size_t(yy) * s->pitch);
        for (int xx = x0; xx < x1; xx += std::max(1, (x1 - x0) / 4)) {
          r += (row[xx] >> 16) & 0xff;
          g += (row[xx] >> 8) & 0xff;
          b += row[xx] & 0xff;
          ++n;
        }
      }
      uint8_t* p = t->at(x, y);
      p[0] = uint8_t(r / n);
      p[1] = uint8_t(g / n);
      p[2] = uint8_t(b / n);
      p[3] = 255;
    }
  }
  // The event holds its own reference, so the picture lives until delivery even if the target is
  // replaced.
  std::shared_ptr<Image> texture = thumbnail_;
  const bool portrait = s->h > s->w;
  Post([this, texture, portrait] {
    Notify([&](Listener* l) { l->ThumbnailTextureReady(texture, portrait); });
  });
}

void ScreenRecorder::Worker() {
  VideoEncoder encoder;
  std::string path;
  std::vector<uint8_t> rgba;
  bool failed = false;
  for (;;) {
    std::shared_ptr<Job> job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return quit_ || !jobs_.empty(); });
      // With quit_ set but jobs left, the worker carries on; it returns only once the queue is
      // empty.
      if (jobs_.empty()) return;
      job = jobs_.front();
      jobs_.pop_front();
      if (job->kind == Job::Frame) --framesQueued_;
      // Set in the same locked section that removes the job, so IsFinishing and WaitIdle never see
      // an empty queue with the job still unaccounted for.
      busy_ = true;
    }
    if (job->kind == Job::Start) {
      std::string error;
      path = job->path;
      failed = !encoder.Open(path, job->width, job->height, job->fps, error);
      if (failed) Log::Error("ScreenRecorder: cannot record into %s: %s", path.c_str(), error.c_str());
    } else if (job->kind == Job::Frame && encoder.IsOpen()) {
      rgba.resize(job->pixels.size() * 4);
      for (size_t i = 0; i < job->pixels.size(); ++i) {
        const uint32_t p = job->pixels[i];
        // Unpacks XRGB into R, G, B, A bytes: 0x00336699 becomes 33 66 99 ff in hex.
        rgba[i * 4 + 0] = uint8_t(p >> 16);
        rgba[i * 4 + 1] = uint8_t(p >> 8);
        rgba[i * 4 + 2] = uint8_t(p);
        rgba[i * 4 + 3] = 255;
      }
      // Repeats are encoded from one job, so a stall takes a single place in the queue.
      for (int i = 0; i < job->repeats; ++i) encoder.AddFrame(rgba.data(), job->width * 4);
    } else if (job->kind == Job::Stop) {
      std::string error;
      const int frames = encoder.FramesWritten();
      const bool ok = !failed && encoder.Close(&error);
      if (ok) {
        Log::Info("ScreenRecorder: %s written (%d frames)", path.c_str(), frames);
        // Posted before busy_ is cleared, so IsFinishing stays true without a gap until the event
        // is picked up. path is copied because the worker reuses its own variable for the next
        // recording.
        Post([this, p = path] {
          lastPath_ = p;
          Notify([&](Listener* l) { l->OnFileReady(p); });
        });
      } else {
        Log::Error("ScreenRecorder: recording %s failed: %s", path.c_str(), error.c_str());
        std::error_code ec;
        // A failed recording leaves no partial file, and lastPath_ keeps naming the previous good
        // one.
        std::filesystem::remove(path, ec);
      }
      failed = false;
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      busy_ = false;
      if (jobs_.empty()) idle_.notify_all();
    }
  }
}

}  // namespace cw
