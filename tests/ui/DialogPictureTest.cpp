// Pictures of an open dialog, the error box and a toast over a play field, for a look:
// dialog.png, error_message.png and toast.png in the current folder.
#include "camera/ScreenshotController.h"
#include "platform/render/Image.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "ui/Dialog.h"
#include "ui/DialogFixture.h"
#include "ui/ErrorMessage.h"
#include "ui/FadeScene.h"
#include "ui/ShortMessage.h"
#include "ui/UIStyle.h"

namespace cw {
namespace {

// Each test puts its UI on the canvas from SetUp, runs frames until the piece is in view, then
// calls Save. Few pixels are asserted, so a wrong layout shows up just in the written picture.
class DialogPictureTest : public DialogFixture {
 protected:
  void SetUp() override {
    // Set before the base SetUp, so that anything built there from the frame size already sees
    // 1280 x 720.
    frame = {1280, 720};
    DialogFixture::SetUp();
    camera->backgroundColor = Color::Hex(0x3d5a73);
    camera->orthographicSize = 9;
    // The order defaults to 0; the wheels pass 1 because they overlap the plank (wheel tops at -5
    // + 1.1 = -3.9, plank from -4.7 to -3.9) and must be drawn over it.
    auto part = [&](SpriteShape shape, Color c, Vector3 pos, Vector2 size, float rot = 0, int order = 0) {
      SceneObject* o = scene->CreateObject("part");
      o->transform()->SetPosition(pos);
      o->transform()->SetRotation(rot);
      o->AddComponent<SpriteRenderer>(shape, c, size)->sortingOrder = order;
    };
    const Color ground = Color::Hex(0x8a6a4f), wood = Color::Hex(0xe8a33d);
    part(SpriteShape::Box, ground, {-6, -7.5f, 5}, {14, 3});
    part(SpriteShape::Box, ground, {9, -6.5f, 5}, {8, 5});
    part(SpriteShape::Zone, Color::Hex(0x6cc24a), {10, -1.5f, 6}, {5, 5});
    part(SpriteShape::RoundedBox, wood, {-6, -4.3f, 0}, {5, 0.8f});
    part(SpriteShape::Wheel, Color::Hex(0xd9534f), {-8, -5, -1}, {2.2f, 2.2f}, 33, 1);
    part(SpriteShape::Wheel, Color::Hex(0xd9534f), {-4, -5, -1}, {2.2f, 2.2f}, 71, 1);
    part(SpriteShape::Figure, Color::Hex(0x5ccf3a), {-5.5f, -3.0f, -1}, {1.0f, 1.6f});
    part(SpriteShape::Star, Color::Hex(0xffd23f), {1, 1, 0}, {1.2f, 1.2f});
    // Has to be in place before OpenDialog's static TakePicture call, which names neither a
    // controller nor a camera.
    camera->gameObject()->AddComponent<ScreenshotController>();

    // The play screen's own controls, which the dimmer covers.
    Button* play = UIFactory::CreateButton(canvas->transform(), "PlayButton", "Play", {150, 84},
                                           Color::Hex(0x3fae5a));
    // The offset counts from the anchor corner, so its sign turns with the side: {-24, -24} leads
    // inward from the top right, {24, -24} from the top left.
    play->GetComponent<RectTransform>()->Place({1, 1}, {-24, -24}, {150, 84});
    Button* undo = UIFactory::CreateButton(canvas->transform(), "UndoButton", "Undo", {150, 84});
    undo->GetComponent<RectTransform>()->Place({0, 1}, {24, -24}, {150, 84});
  }
  // Reads back what has been drawn, so run Frame or Wait first. A failed ASSERT here leaves just
  // this method; the calling test goes on.
  void Save(const char* file) {
    const Image img = Display::ReadPixels();
    ASSERT_FALSE(img.empty());
    EXPECT_TRUE(img.SavePng(file));
  }

  // Takes y from the bottom while image rows count from the top: in a 720-row image y = 60 is row
  // 659. The pointer leads into img, which must outlive it, and x and y must lie inside the image.
  static const uint8_t* Px(const Image& img, int x, int y) { return img.at(x, img.height() - 1 - y); }
};

TEST_F(DialogPictureTest, OpenDialog) {
  FadeScene::Create(canvas);
  Dialog* d = Dialog::Create(canvas, "WinDialog", "Level 7", {720, 470});
  Transform* content = d->transform()->Find("Content");
  ASSERT_NE(content, nullptr);
  // The solved machine's picture on the left, the run's numbers on the right.
  UIImage* frameBox = UIFactory::CreatePanel(content, "ScreenshotFrame", {300, 240}, Color::Hex(0x1a2438));
  frameBox->GetComponent<RectTransform>()->Place({0, 0.5f}, {0, 0}, {300, 240});
  UIImage* shot = UIFactory::CreatePanel(frameBox->transform(), "Screenshot", {280, 220}, Color::white());
  // Ten units in on each side gives 300 - 20 = 280 by 240 - 20 = 220, the size passed at creation,
  // and leaves the dark frame visible as a border.
  shot->GetComponent<RectTransform>()->Stretch(10, 10, 10, 10);
  UIText* time = UIFactory::CreateText(content, "CurTime", "Time  00:42:5", 34, {320, 60});
  time->GetComponent<RectTransform>()->Place({1, 0.5f}, {0, 40}, {320, 60});
  time->bold = true;
  UIText* best = UIFactory::CreateText(content, "BestTime", "Best  00:39:1", 28, {320, 50},
                                       UIStyle::kSoftText);
  best->GetComponent<RectTransform>()->Place({1, 0.5f}, {0, -30}, {320, 50});
  d->AddButton("RestartButton", "Restart", Color::Hex(0x4f7fc4));
  d->AddButton("NextButton", "Next", Color::Hex(0x3fae5a));

  // Taken before Show, while the dimmer is still off, so the picture holds the bright play field;
  // the frame that follows gives the capture time to land in the texture.
  ScreenshotController::TakePicture(480, shot);
  Frame();
  ASSERT_NE(shot->texture, nullptr);
  d->Show(true);
  // Longer than the slide and the dimming, so the panel is at rest in the picture.
  Wait(1.1f);
  Save("dialog.png");

  // The panel sits in the middle with its title plate; the play field behind it is dimmed.
  const Image img = Display::ReadPixels();
  const uint8_t* behind = Px(img, 60, 60);
  // The three channels are summed, so the limit is 180. Undimmed, neither the background (61 + 90
  // + 115 = 266) nor the ground (138 + 106 + 79 = 323) would pass.
  EXPECT_LT(behind[0] + behind[1] + behind[2], 3 * 60) << "dimmed";
}

TEST_F(DialogPictureTest, ErrorMessage) {
  ErrorMessage* e = ErrorMessage::Create(canvas);
  e->Message(ErrorMessage::kWrongPosition);
  Frame();
  Frame();
  ASSERT_TRUE(e->dialog->activeSelf());
  Save("error_message.png");
}

TEST_F(DialogPictureTest, Toast) {
  ShortMessage* m = ShortMessage::Create(canvas);
  m->Message("Simulation Mode");
  Wait(0.8f);
  // The toast must outlast the 0.8 s wait; checking first keeps a picture without it from being
  // saved.
  ASSERT_TRUE(m->window->activeSelf());
  Save("toast.png");
}

}  // namespace
}  // namespace cw
