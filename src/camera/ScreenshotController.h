#pragma once
// Pictures of the play field: a request is taken once the camera has drawn the next frame,
// scaled to the requested height and handed to an image element.
#include <functional>
#include <memory>
#include <string>

#include "core/Singleton.h"

namespace cw {

class Image;
class UIImage;

class ScreenshotController : public Singleton<ScreenshotController> {
 public:
  /// Height in pixels of the next picture.
  int targetHeigth = 160;
  /// A picture is requested for the end of the next drawn frame.
  bool grab = false;
  /// The last picture (RGB).
  std::shared_ptr<Image> targetTexture;
  /// Receives the next picture, if set.
  Ref<UIImage> targetImage;
  /// Called once the next picture is ready, then cleared.
  std::function<void()> fnAfterPicture;

  /// Requests a picture `size` pixels high (1..kMaxHeight) for the next drawn frame; a second
  /// request before then replaces the first. Without a controller in the scene nothing happens.
  static void TakePicture(int size, UIImage* image = nullptr, std::function<void()> cbfn = {});
  /// The last picture, or null.
  static std::shared_ptr<const Image> GetTexture();
  /// Shows the picture stored under preference key `name` in `image`; false (image untouched)
  /// when there is none or it is unreadable.
  static bool LoadScreenshot(UIImage* image, const std::string& name);
  /// Puts a picture into an image element (the whole picture, stretched to its rectangle).
  static void SetPicture(UIImage* image, std::shared_ptr<const Image> picture);

  static constexpr int kMaxHeight = 4096;

  /// Called after the camera has drawn the world and before the on-screen controls are drawn,
  /// so a picture shows the play field alone: takes a pending picture.
  void Capture();

  void Awake() override;
};

}  // namespace cw
