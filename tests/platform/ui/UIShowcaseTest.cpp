// Draws a settings-style panel with buttons, toggles, text and a scrolling strip into
// ui_showcase.png, for a look; checks the parts landed where the layout put them.
#include <string>

#include "platform/render/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UITestScene.h"
#include "platform/ui/UIText.h"

namespace cw {
namespace {

using UIShowcaseTest = UITestScene;

// Everything is checked through colours read from one rendered frame, at points taken from the
// controls' own screen rectangles, so a control that moves takes its check with it.
TEST_F(UIShowcaseTest, ATestCanvasDrawsReadably) {
  Canvas* canvas = UIFactory::CreateCanvas(scene, "Canvas");
  Transform* root = canvas->transform();

  UIImage* backdrop = UIFactory::CreatePanel(root, "Backdrop", {0, 0}, Color::Hex(0x1d6fa5));
  backdrop->GetComponent<RectTransform>()->Stretch();
  backdrop->cornerRadius = 0;
  backdrop->outlineWidth = 0;
  backdrop->shadowColor = Color::clear();
  backdrop->gradientTop = Color::Hex(0x58b4e8);

  UIImage* panel = UIFactory::CreatePanel(root, "Panel", {620, 470});
  panel->GetComponent<RectTransform>()->anchoredPosition = {0, 60};
  Transform* p = panel->transform();

  UIImage* header = UIFactory::CreatePanel(p, "Header", {620, 78}, Color::Hex(0xf39c32));
  // The first argument is the anchor as a fraction of the parent, here top centre, and the second
  // is the offset from it. Y grows upwards, so everything hung below a top anchor, such as the
  // body text at -100, has a negative offset.
  header->GetComponent<RectTransform>()->Place({0.5f, 1}, {0, 0}, {620, 78});
  header->shadowColor = Color(0, 0, 0, 0.25f);
  header->shadowOffset = {0, -3};
  header->shadowSoftness = 3;
  UIText* title = UIFactory::CreateText(header->transform(), "Title", "Settings", 40, {600, 78});
  title->GetComponent<RectTransform>()->Stretch();
  title->bold = true;
  title->shadowColor = Color(0, 0, 0, 0.35f);
  title->shadowOffset = {0, -2};

  UIText* body = UIFactory::CreateText(p, "Body",
                                       "Build a machine from blocks, wheels and motors, then press play and "
                                       "watch it roll to the goal.",
                                       24, {540, 90}, Color::Hex(0xdfe6f2));
  body->GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -100}, {540, 90});
  body->verticalAlignment = VerticalAlign::Top;

  Toggle* music = UIFactory::CreateToggle(p, "Music", "Music", true);
  music->GetComponent<RectTransform>()->Place({0, 1}, {50, -210}, {250, 56});
  Toggle* sound = UIFactory::CreateToggle(p, "Sound", "Sound effects", false);
  sound->GetComponent<RectTransform>()->Place({0, 1}, {320, -210}, {260, 56});

  Button* play = UIFactory::CreateButton(p, "Play", "Play", {220, 84}, Color::Hex(0x3cb371));
  // Play and Back have the same size and anchor, with offsets 250 apart. At 220 wide, that leaves
  // a gap of 30 between them.
  play->GetComponent<RectTransform>()->Place({0.5f, 0}, {-125, 40}, {220, 84});
  Button* back = UIFactory::CreateButton(p, "Back", "Back", {220, 84});
  back->GetComponent<RectTransform>()->Place({0.5f, 0}, {125, 40}, {220, 84});
  Button* locked = UIFactory::CreateButton(p, "Locked", "Locked", {160, 56}, Color::Hex(0x8e7cc3));
  locked->GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 150}, {160, 56});
  locked->interactable = false;

  // The content width is ten steps of 110 plus a margin of 10, which makes 1110. That is wider
  // than the 900 of the strip, so there is something to scroll and to clip.
  ScrollRect* strip = UIFactory::CreateScrollView(root, "Strip", {900, 120}, 10 * 110 + 10);
  strip->GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 24}, {900, 120});
  for (int i = 0; i < 10; ++i) {
    Button* b = UIFactory::CreateButton(strip->content->transform(), "Tile" + std::to_string(i + 1),
                                        std::to_string(i + 1), {96, 96}, Color::Hex(i < 6 ? 0x4a90d9 : 0x7f8c9d));
    // Tile offsets run from 10 for the first to 10 + 110 * 9 = 1000 for the last. A step of 110
    // with 96-wide tiles leaves gaps of 14.
    b->GetComponent<RectTransform>()->Place({0, 0.5f}, {10.0f + 110.0f * float(i), 2}, {96, 96});
    // The same limit picks the colour above, so the last four tiles are both grey and disabled.
    b->interactable = i < 6;
  }
  strip->SetHorizontalNormalizedPosition(0.15f);

  // Hold the Back button down so its pressed tint shows.
  const Vector2 backCentre = back->GetComponent<RectTransform>()->screenCenter();
  // One frame passes with the button up, so the press that follows is a change of state and not
  // the starting state.
  Frame();
  MouseDown(backCentre);
  // No MouseUp follows, so the button stays down. Eight frames give the tint about 0.13 seconds to
  // develop.
  for (int i = 0; i < 8; ++i) Frame();

  // The frame that is read back is run by hand: clear the surface, let the engine draw, then read
  // the pixels. Frame() does no clearing, and the read has to come after the drawing.
  Display::BeginFrame(Color::black());
  Engine::Frame(1.0f / 60);
  Image img = Display::ReadPixels();
  // This must stop the test, because the lambda below indexes into the image.
  ASSERT_FALSE(img.empty());
  EXPECT_TRUE(img.SavePng("ui_showcase.png"));

  auto px = [&img](Vector2 at) {
    // Image rows count from the top while screen y counts from the bottom, hence the flip: in a
    // 720-high image y = 0 reads row 719. Coordinates are truncated and not range-checked, so
    // callers must stay on the surface.
    const uint8_t* q = img.at(int(at.x), img.height() - 1 - int(at.y));
    return Color(q[0] / 255.0f, q[1] / 255.0f, q[2] / 255.0f);
  };
  // The play button's face is green, the held back button darker than an orange at rest.
  const Color playFace = px(play->GetComponent<RectTransform>()->screenCenter() + Vector2{60, 20});
  // The sample is taken off centre to miss the label. The base colour has green near 0.70 and red
  // near 0.24, so a margin of 0.2 leaves room for shading.
  EXPECT_GT(playFace.g, playFace.r + 0.2f);
  const Color backFace = px(backCentre + Vector2{70, 20});
  // The two checks work together: red below 0.9 shows the darkening, and red well above blue shows
  // the face is still orange, not grey or backdrop.
  EXPECT_LT(backFace.r, 0.9f);
  EXPECT_GT(backFace.r, backFace.b + 0.3f);
  // Tiles scrolled out of the strip's viewport are not drawn past its edge.
  const Rect view = strip->viewport->screenRect();
  const Color beyond = px({view.x + view.width + 30, view.y + view.height / 2});
  const Color backdropAt = px({view.x + view.width + 30, view.y + view.height + 40});
  // The two samples lie at different heights of a backdrop with a vertical gradient, so their
  // blues are close but not equal.
  EXPECT_NEAR(beyond.b, backdropAt.b, 0.15f);
  // The title's letters are there: a bright pixel inside the header.
  const Rect head = header->GetComponent<RectTransform>()->screenRect();
  bool bright = false;
  // Both loops test the flag, so the scan ends at the first hit. Blue is the telling channel: the
  // header's orange has only about 0.2 of it, while near-white lettering has almost all.
  for (int x = int(head.x); x < int(head.x + head.width) && !bright; ++x)
    for (int y = int(head.y); y < int(head.y + head.height) && !bright; ++y)
      if (px({float(x), float(y)}).b > 0.95f) bright = true;
  EXPECT_TRUE(bright);
}

}  // namespace
}  // namespace cw
