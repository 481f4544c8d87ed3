// The browser build records no replays (no encoder, no threads): the recorder is never ready,
// so the record button is not shown.
#include <algorithm>

#include "platform/log/Log.h"
#include "platform/services/ScreenRecorder.h"
#include "platform/store/DataPaths.h"

namespace cw {

// Empty because no recording is started here. It stands ahead of the constructor and destructor so
// that both see a complete type.
struct ScreenRecorder::Job {};

ScreenRecorder& ScreenRecorder::Get() {
  // Built on the first call; every caller shares this one instance.
  static ScreenRecorder recorder;
  return recorder;
}

ScreenRecorder::ScreenRecorder() = default;
ScreenRecorder::~ScreenRecorder() = default;

void ScreenRecorder::AddListener(Listener* l) {
  // Null and repeated pointers are ignored, so a listener is held at most once.
  if (l && std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) listeners_.push_back(l);
}

void ScreenRecorder::RemoveListener(Listener* l) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), l), listeners_.end());
}

void ScreenRecorder::SetThumbnailTarget(std::shared_ptr<Image> texture) { thumbnail_ = std::move(texture); }
bool ScreenRecorder::IsReadyForRecording() const { return false; }
// Zero, negative and NaN factors all fail the comparison and become 1.
void ScreenRecorder::SetMotionFactor(float factor) { motionFactor_ = factor > 0 ? factor : 1; }
// Out-of-range rates go to the nearer bound: 0 becomes 1, 120 becomes 60.
void ScreenRecorder::SetTargetFrameRate(int fps) { fps_ = std::clamp(fps, 1, 60); }
void ScreenRecorder::StartRecording() { Log::Warn("ScreenRecorder: no recording in the browser"); }
void ScreenRecorder::StopRecording() {}
void ScreenRecorder::TakeThumbnail() {}
void ScreenRecorder::PlayLastRecording() {}
bool ScreenRecorder::IsFinishing() { return false; }
void ScreenRecorder::WaitIdle() {}
void ScreenRecorder::EndFrame() {}

std::string ScreenRecorder::Folder() const {
  // A folder already set wins. With no data directory the result stays empty, since appending
  // would give "/Replays" at the file system root.
  if (!folder_.empty()) return folder_;
  std::string data = DataPaths::DataDir();
  return data.empty() ? std::string() : data + "/Replays";
}

}  // namespace cw
