#include "camera/ScreenshotController.h"

#include <algorithm>

#include "camera/TextureScale.h"
#include "camera/TextureStore.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Display.h"
#include "platform/render/Image.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/UIImage.h"

namespace cw {

namespace {

// Runs between the world (order 0) and the canvases (order 100): the picture is what the camera
// drew, without the buttons and dialogs laid over it.
class PictureGrab : public SceneSystem {
 public:
  int order() const override { return 50; }
  void Draw() override {
    if (ScreenshotController* s = ScreenshotController::instance()) s->Capture();
  }
};

}  // namespace

void ScreenshotController::Awake() { scene()->AddSystem<PictureGrab>(); }

void ScreenshotController::TakePicture(int size, UIImage* image, std::function<void()> cbfn) {
  if (size < 1 || size > kMaxHeight) {
    Log::Warn("ScreenshotController: refused picture height %d", size);
    return;
  }
  ScreenshotController* s = instance();
  if (!s) {
    Log::Warn("ScreenshotController: no controller in the scene; no picture taken");
    return;
  }
  s->grab = true;
  Engine::RequestDraw();  // a run that draws nothing draws the frame the picture is taken of
  s->targetImage = image;
  s->fnAfterPicture = std::move(cbfn);
  s->targetHeigth = size;
}

std::shared_ptr<const Image> ScreenshotController::GetTexture() {
  ScreenshotController* s = instance();
  return s ? s->targetTexture : nullptr;
}

void ScreenshotController::SetPicture(UIImage* image, std::shared_ptr<const Image> picture) {
  if (!image) return;
  image->shape = ImageShape::Texture;
  image->texture = std::move(picture);
}

bool ScreenshotController::LoadScreenshot(UIImage* image, const std::string& name) {
  if (!image) {
    Log::Warn("ScreenshotController: no image element for %s", name.c_str());
    return false;
  }
  if (!PreferenceStore::HasKey(name)) return false;
  std::shared_ptr<Image> tex = TextureStore::ReadTextureFromStore(name);
  if (!tex) return false;
  SetPicture(image, std::move(tex));
  return true;
}

void ScreenshotController::Capture() {
  if (!grab) return;
  grab = false;
  std::function<void()> done = std::move(fnAfterPicture);
  fnAfterPicture = nullptr;

  Image frame = Display::ReadPixels();
  if (frame.empty()) {
    Log::Warn("ScreenshotController: no drawn frame to take a picture of");
  } else {
    // Width: whole multiples of the height, as many as fit the frame's shape (at least one, so
    // a portrait frame still gives a square picture rather than none).
    const int factor = std::clamp(frame.width() / frame.height(), 1, TextureScale::kMaxSide / targetHeigth);
    TextureScale::Bilinear(frame, factor * targetHeigth, targetHeigth);
    targetTexture = std::make_shared<Image>(std::move(frame));
    if (targetImage) SetPicture(targetImage.get(), targetTexture);
  }
  // The flow waiting for the picture goes on even when none could be taken.
  if (done) done();
}

}  // namespace cw
