// The browser records the canvas itself: its MediaRecorder takes the canvas's stream and writes
// WebM, which lands as a file in the data folder (the receiver takes WebM beside MP4). The last
// recording plays in a video element over the canvas (see web/pre.js).
#include <emscripten.h>

#include <SDL.h>

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Display.h"
#include "platform/render/Image.h"
#include "platform/services/ScreenRecorder.h"
#include "platform/store/DataPaths.h"

namespace {

// Drives the page's recorder and tells listeners what happened, at the end of a frame rather than
// in the middle of a call. StartRecording and StopRecording switch the page's recording; stopping
// also picks the path and keeps it in writing until the page calls cogwork_recording_written.
// Events are queued with Post and run by EndFrame, which the engine calls through the hook set in
// the constructor. While a file is being written, no new recording starts.
EM_JS(int, cw_rec_supported, (), { return Module.cogworkRecorderSupported() ? 1 : 0; });
EM_JS(int, cw_rec_start, (int fps), { return Module.cogworkRecordStart(fps) ? 1 : 0; });
EM_JS(void, cw_rec_stop, (const char* path), { Module.cogworkRecordStop(UTF8ToString(path)); });
EM_JS(void, cw_play_file, (const char* path), { Module.cogworkPlayFile(UTF8ToString(path)); });

// The file the page is writing, until it says it is written.
std::string writing;

}  // namespace

namespace cw {

struct ScreenRecorder::Job {};

ScreenRecorder& ScreenRecorder::Get() {
  static ScreenRecorder recorder;
  return recorder;
}

ScreenRecorder::ScreenRecorder() {
  encoderAvailable_ = cw_rec_supported() != 0;
  Engine::SetHook(Engine::Hook::ScreenRecorder, [] { ScreenRecorder::Get().EndFrame(); });
}

ScreenRecorder::~ScreenRecorder() = default;

void ScreenRecorder::AddListener(Listener* l) {
  // Null and a listener already present are ignored, so nobody hears an event twice.
  if (l && std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) listeners_.push_back(l);
}

void ScreenRecorder::RemoveListener(Listener* l) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), l), listeners_.end());
}

void ScreenRecorder::Notify(const std::function<void(Listener*)>& fn) {
  // Walks a copy, since a callback may add or remove listeners. The second lookup skips one
  // removed during this same event, which may already be destroyed.
  for (Listener* l : std::vector<Listener*>(listeners_))
    if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) fn(l);
}

void ScreenRecorder::Post(std::function<void()> event) { events_.push_back(std::move(event)); }

void ScreenRecorder::SetThumbnailTarget(std::shared_ptr<Image> texture) { thumbnail_ = std::move(texture); }
bool ScreenRecorder::IsReadyForRecording() const { return encoderAvailable_ && Display::isOpen(); }
void ScreenRecorder::SetMotionFactor(float factor) { motionFactor_ = factor > 0 ? factor : 1; }
void ScreenRecorder::SetTargetFrameRate(int fps) { fps_ = std::clamp(fps, 1, 60); }

// A folder set in folder_ wins; without a data folder either, the result is empty.
std::string ScreenRecorder::Folder() const {
  if (!folder_.empty()) return folder_;
  std::string data = DataPaths::DataDir();
  return data.empty() ? std::string() : data + "/Replays";
}

void ScreenRecorder::StartRecording() {
  // The wait for writing matters because it holds a single path: a second recording would
  // overwrite the name the page has yet to report on.
  if (recording_ || !writing.empty()) return;
  if (!IsReadyForRecording()) {
    Log::Warn("ScreenRecorder: this browser cannot record the canvas");
    return;
  }
  if (!cw_rec_start(fps_)) {
    Log::Warn("ScreenRecorder: the browser refused to record");
    return;
  }
  recording_ = true;
  Engine::RequestDraw();
  Log::Info("ScreenRecorder: recording the canvas at %d fps", fps_);
}

void ScreenRecorder::StopRecording() {
  if (!recording_) return;
  recording_ = false;
  std::string dir = Folder();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  char stamp[32];
  std::time_t now = std::time(nullptr);
  // UTC, 15 characters and the ending zero, well within the 32 bytes.
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::gmtime(&now));
  std::string path = dir + "/replay-" + stamp + ".webm";
  // Two recordings stopped within one second get different names: the second ends in "-2". If the
  // check itself fails, exists returns false and the loop ends.
  for (int n = 2; std::filesystem::exists(path, ec); ++n) path = dir + "/replay-" + stamp + "-" + std::to_string(n) + ".webm";
  // Set before the page is told to stop, since RecordingWritten takes the path from here.
  writing = path;
  cw_rec_stop(path.c_str());
  // Tells only that recording stopped; the file can be used from OnFileReady on.
  Post([this] {
    Notify([&](Listener* l) { l->OnRecordingStopped(); });
  });
}

void ScreenRecorder::TakeThumbnail() { thumbnailWanted_ = true; }

void ScreenRecorder::PlayLastRecording() {
  if (lastPath_.empty()) {
    Log::Warn("ScreenRecorder: nothing recorded yet");
    return;
  }
  cw_play_file(lastPath_.c_str());
}

// Also true while events wait, so EndFrame keeps asking for frames until they are delivered.
bool ScreenRecorder::IsFinishing() { return !writing.empty() || !events_.empty(); }
// Returns at once, even if IsFinishing is still true: the page's answer comes on this same thread,
// so blocking here would hold it back.
void ScreenRecorder::WaitIdle() {}

void ScreenRecorder::EndFrame() {
  // Listeners hear of readiness only when it changes, for example when the display opens.
  if (const bool ready = IsReadyForRecording(); ready != ready_) {
    ready_ = ready;
    Post([this, ready] {
      Notify([&](Listener* l) { l->OnReadyForRecording(ready); });
    });
  }
  // The canvas's stream takes the frames the page shows: while recording, it shows every one.
  if (recording_ || IsFinishing()) Engine::RequestFrame();
  if (recording_) Engine::RequestDraw();
  // Comes before the queue is taken, so the thumbnail's event goes out in this same frame.
  if (thumbnailWanted_) DrawThumbnail();
  std::vector<std::function<void()>> events;
  // The queue is emptied before the events run: one that posts another adds to the fresh list, not
  // the one being walked, and it runs at the next EndFrame.
  events.swap(events_);
  for (auto& e : events) e();
}

void ScreenRecorder::DrawThumbnail() {
  // Cleared first, so a request that cannot be met (no surface, no target, not four channels) is
  // dropped without an event instead of tried again each frame.
  thumbnailWanted_ = false;
  SDL_Surface* s = Display::surface();
  Image* t = thumbnail_.get();
  if (!s || !t || t->empty() || t->channels() != 4) return;
  // Each thumbnail pixel takes the frame pixel at its centre: a picture 128 wide needs no more.
  const int tw = t->width(), th = t->height();
  for (int y = 0; y < th; ++y) {
    // With a frame 720 high and a thumbnail 128 high, row 0 reads frame row 720 / 256 = 2 and row
    // 127 reads 255 * 720 / 256 = 717. The pitch counts bytes, hence the byte pointer.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                        size_t((2 * y + 1) * s->h / (2 * th)) * s->pitch);
    for (int x = 0; x < tw; ++x) {
      const uint32_t px = row[(2 * x + 1) * s->w / (2 * tw)];
      uint8_t* p = t->at(x, y);
      // The frame holds red in bits 16 to 23 and the image wants bytes in RGBA order: 0x00112233
      // becomes 11 22 33 FF.
      p[0] = uint8_t(px >> 16);
      p[1] = uint8_t(px >> 8);
      p[2] = uint8_t(px);
      p[3] = 255;
    }
  }
  // The event holds its own reference, so the picture survives a change of target before delivery.
  std::shared_ptr<Image> texture = thumbnail_;
  const bool portrait = s->h > s->w;
  Post([this, texture, portrait] {
    Notify([&](Listener* l) { l->ThumbnailTextureReady(texture, portrait); });
  });
}

// The page wrote the recording (or could not): the listeners hear of the file.
void RecordingWritten(bool ok) {
  ScreenRecorder& r = ScreenRecorder::Get();
  const std::string path = writing;
  // Cleared on failure too, or no further recording could start. After a failure lastPath_ still
  // names the previous recording.
  writing.clear();
  if (!ok) {
    Log::Warn("ScreenRecorder: the recording could not be written to %s", path.c_str());
    return;
  }
  r.lastPath_ = path;
  Log::Info("ScreenRecorder: recording written to %s", path.c_str());
  r.Post([&r, path] {
    r.Notify([&](ScreenRecorder::Listener* l) { l->OnFileReady(path); });
  });
  // The answer can come while the game draws nothing; the frame asked for lets EndFrame deliver
  // the event.
  Engine::RequestFrame();
}

}  // namespace cw

extern "C" EMSCRIPTEN_KEEPALIVE void cogwork_recording_written(int ok) {
  cw::RecordingWritten(ok != 0);
}
