#pragma once
// The screen recorder: captures the drawn frame at a target rate while recording and encodes it
// to an MP4 file on a worker thread. The main thread only copies frames into a bounded queue; a
// full queue drops the frame (and the log says so). Events reach listeners on the main thread,
// at the end of a frame.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace cw {

class Image;
void RecordingWritten(bool ok);

class ScreenRecorder {
 public:
  class Listener {
   public:
    virtual ~Listener() = default;
    /// The thumbnail target now holds a new picture.
    virtual void ThumbnailTextureReady(const std::shared_ptr<Image>& texture, bool portrait) {}
    virtual void OnReadyForRecording(bool enabled) {}
    /// The last recording is a finished MP4 file at `path`.
    virtual void OnFileReady(const std::string& path) {}
    virtual void OnRecordingStopped() {}
  };

  /// The one recorder of the process; hooks itself into the frame loop when first used.
  static ScreenRecorder& Get();
  ~ScreenRecorder();

  void AddListener(Listener* l);
  void RemoveListener(Listener* l);

  /// RGBA picture that thumbnails are drawn into (scaled to its size).
  void SetThumbnailTarget(std::shared_ptr<Image> texture);
  /// Ready when libavcodec can encode video and frames are drawn; a recording being finished
  /// does not make it unready (the next one waits its turn on the worker). Changes are reported
  /// to listeners at the end of the frame that sees them.
  bool IsReadyForRecording() const;
  /// This build can encode video at all (the browser build cannot).
  bool HasEncoder() const { return encoderAvailable_; }
  bool IsRecording() const { return recording_; }
  /// How fast the captured motion plays back (1: as played).
  void SetMotionFactor(float factor);
  void SetTargetFrameRate(int fps);
  int TargetFrameRate() const { return fps_; }
  /// Starts capturing from the next drawn frame into a new file in Folder().
  void StartRecording();
  /// Ends the capture; the file is finished on the worker, then OnFileReady arrives.
  void StopRecording();
  /// Draws the next drawn frame into the thumbnail target.
  void TakeThumbnail();
  /// Opens the recorder's own view of the last recording (the player) on the current screen.
  void PlayLastRecording();
  /// Path of the last finished recording; empty before the first.
  const std::string& LastRecordingPath() const { return lastPath_; }

  /// The worker still encodes or finishes a file.
  bool IsFinishing();
  /// Where recordings go: "Replays" in the data folder unless set.
  std::string Folder() const;
  void SetFolder(const std::string& dir) { folder_ = dir; }
  /// Frames the queue holds before the capture drops frames.
  size_t queueCapacity = 6;
  int DroppedFrames() const { return dropped_; }
  /// Blocks until the worker has finished everything queued (tests, shutdown).
  void WaitIdle();
  /// The capture and event step, run at the end of every frame.
  void EndFrame();

 private:
  // The browser's recorder tells of its file from the page.
  friend void RecordingWritten(bool ok);
  ScreenRecorder();
  struct Job;
  void Worker();
  void Post(std::function<void()> event);
  void Notify(const std::function<void(Listener*)>& fn);
  void Push(std::shared_ptr<Job> job, bool isFrame);
  void Capture();
  void DrawThumbnail();

  std::vector<Listener*> listeners_;
  std::shared_ptr<Image> thumbnail_;
  std::string folder_;
  std::string lastPath_;
  int fps_ = 15;
  float motionFactor_ = 1;
  bool recording_ = false;
  bool thumbnailWanted_ = false;
  bool encoderAvailable_ = false;
  bool ready_ = false;
  // Capture clock of the current recording (unscaled game time).
  double startTime_ = 0;
  int64_t slotsWritten_ = 0;
  int width_ = 0, height_ = 0;
  int dropped_ = 0;

  // Shared with the worker.
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<std::shared_ptr<Job>> jobs_;
  size_t framesQueued_ = 0;
  bool busy_ = false;
  bool quit_ = false;
  std::vector<std::function<void()>> events_;
  std::thread worker_;
};

}  // namespace cw
