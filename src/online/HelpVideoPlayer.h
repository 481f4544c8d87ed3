#pragma once
// The help-video player inside the tutorial's video view: a video id names a file under
// assets/Videos/ (MP4), which is decoded and shown at its own frame rate while the view is open;
// in a browser the page's video element plays it over the view.
#include <memory>
#include <string>

#include "core/Singleton.h"
#include "platform/engine/Routine.h"

namespace cw {

class Image;
class SceneObject;
class UIImage;
class VideoDecoder;

class HelpVideoPlayer : public Singleton<HelpVideoPlayer> {
 public:
  /// Where the videos are, under the assets folder.
  static inline const std::string kFolder = "Videos/";

  /// Shown while a video is being prepared, and for good when it cannot be played.
  Ref<SceneObject> waitingIndicator;
  /// Where the frames are drawn.
  Ref<UIImage> screen;
  /// Shown once a video has played to its end: plays it again.
  Ref<SceneObject> againButton;

  HelpVideoPlayer();
  ~HelpVideoPlayer() override;

  /// Waits 1 s, opens the video of `id`, waits 1 s more, then plays it.
  void PlayVideo(const std::string& id);
  /// The asset path of a video id ("Videos/<id>.mp4"); empty for an id that is not a plain name.
  static std::string PathOf(const std::string& id);
  /// The video for `id` is there to play.
  static bool Available(const std::string& id);

  /// Decodes the frames that are due.
  void Update() override;
  /// The view was closed: playback ends with it.
  void OnDisable() override;

  // What the state file shows of the player.
  const std::string& id() const { return id_; }
  bool playing() const { return playing_; }
  /// Seconds of video played.
  double clock() const { return clock_; }
  /// Frames shown since the video started.
  int framesShown() const { return framesShown_; }
  const std::string& error() const { return error_; }

 private:
  Routine coPlay(std::string id);
  void Stop();
  /// Where the view's screen is, in frame pixels.
  Rect ScreenBox() const;

  std::unique_ptr<VideoDecoder> decoder_;
  std::shared_ptr<Image> frame_;
  std::string id_, error_;
  bool playing_ = false;
  bool pageVideo_ = false;  // the page shows it (the browser)
  double clock_ = 0, nextPts_ = 0;
  int framesShown_ = 0;
  RoutineHandle preparing_;
};

}  // namespace cw
