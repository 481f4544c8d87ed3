#pragma once
// The recorder's own view of a recording: the video in a panel over the screen with play/pause,
// a scrub bar, the time, a button that shows the file in the file manager, and close.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/video/VideoDecoder.h"

namespace cw {

class Image;
class UIImage;
class UIText;
class RectTransform;

class RecordingPlayer : public Component {
 public:
  /// Opens the view on the current screen (one at a time: an open one shows `path` instead).
  /// With `waitForFile` the view says it is preparing and opens `path` (or the next finished
  /// recording) once the recorder has written it.
  static RecordingPlayer* Open(const std::string& path, bool waitForFile = false);
  /// The open view of the current screen, or null.
  static RecordingPlayer* Current();

  void Play();
  void Pause();
  void TogglePlay();
  /// Moves to a fraction 0..1 of the video and shows that frame.
  void SeekTo(float fraction);
  void OpenFolder();
  void Close();

  bool playing() const { return playing_; }
  double position() const { return position_; }
  double duration() const { return decoder_.Duration(); }
  /// Frames shown since the video was opened (tests).
  int framesShown() const { return framesShown_; }
  const std::string& path() const { return path_; }
  /// What the view says instead of the video ("Preparing the video...", an error), or empty.
  const std::string& message() const { return message_; }

  void Update() override;

 private:
  void Load(const std::string& path);
  bool ShowNextFrame();
  void Refresh();

  std::string path_;
  bool waiting_ = false;
  bool playing_ = false;
  double position_ = 0;
  double framePts_ = -1;
  int framesShown_ = 0;
  std::string message_;
  VideoDecoder decoder_;
  std::vector<uint8_t> rgba_;
  std::shared_ptr<Image> frame_;
  Ref<UIImage> video_;
  Ref<UIText> status_, time_, playLabel_;
  Ref<RectTransform> fill_, bar_;
};

}  // namespace cw
