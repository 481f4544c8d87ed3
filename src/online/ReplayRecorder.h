#pragma once
// Starts and stops recordings of the play screen, keeps the last video's path and its thumbnail.
#include <memory>
#include <string>

#include "core/Singleton.h"
#include "platform/engine/Routine.h"
#include "platform/services/ScreenRecorder.h"

namespace cw {

class Image;
class RecordButton;
class UIImage;

class ReplayRecorder : public Singleton<ReplayRecorder>, public ScreenRecorder::Listener {
 public:
  Ref<RecordButton> recButton;
  /// The recorder draws thumbnails into it; made when the component is created.
  std::shared_ptr<Image> myThumbnailTexture;
  Ref<UIImage> thumbnailImage;
  std::string lastVideoPath;
  int thumbnailWidth = 128;
  int thumbnailHeight = 128;
  /// Open the recording's player as soon as a recording stops.
  bool showDialog = false;

  /// The thumbnail height for a screen: width x screen height / screen width, to the nearest
  /// whole number, a half going to the even neighbour.
  static int ThumbnailHeight(int screenWidth, int screenHeight, int thumbnailWidth);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  /// A recording running at the win ends there, without the replay dialog.
  void OnWin();

  void ThumbnailTextureReady(const std::shared_ptr<Image>& texture, bool portrait) override;
  void OnReadyForRecording(bool enabled) override;
  void OnFileReady(const std::string& path) override;
  void OnRecordingStopped() override;

  void StartRecord();
  Routine coRecord();
  void StopRecord(bool showDialog);
  void ShowRecorded();
  void Show();
  void OnRecordButton();

 private:
  Routine coThumbnail();
};

}  // namespace cw
