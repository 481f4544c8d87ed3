// Renders every sprite shape in a few colours plus text into render_showcase.png, for a look.
#include <string>

#include "platform/render/Graphics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "RenderFixture.h"

namespace cw {
namespace {

// The fixture opens nothing by itself, so each test calls Open with its own frame size.
class RenderShowcaseTest : public RenderFixture {};

TEST_F(RenderShowcaseTest, EveryShapeDrawsInsideItsCell) {
  const Color background = Color::Hex(0x34495e);
  // Seven units above and below the centre make 14 units over 560 pixels, or 40 pixels per unit,
  // and a world 26 units wide.
  Open(1040, 560, 7, background);
  const Color colours[] = {Color::Hex(0xe8a33d), Color::Hex(0x4fa3e0), Color::Hex(0x6cc24a), Color::Hex(0xd9534f)};
  // Also the number of entries read from kAllSpriteShapes, which must hold at least this many;
  // shapes beyond it are not drawn.
  const int cols = 13;
  // 26 units over 13 columns gives cells 2 units wide, the first centred at x = -13 + 1 = -12.
  const float cell = 14.0f * 1040 / 560 / cols;  // world width / columns
  const float left = -7.0f * 1040 / 560;
  int row = 0;
  for (Color c : colours) {
    for (int i = 0; i < cols; ++i) {
      const SpriteShape shape = kAllSpriteShapes[i];
      SceneObject* o = scene->CreateObject("shape");
      o->transform()->SetPosition({left + cell * (float(i) + 0.5f), 4.2f - 2.3f * float(row)});
      Vector2 size{1.7f, 1.7f};
      if (shape == SpriteShape::RoundedBox || shape == SpriteShape::Box) size = {1.8f, 1.1f};
      if (shape == SpriteShape::Jet) size = {2.0f, 0.95f};
      if (shape == SpriteShape::Figure) size = {1.1f, 1.8f};
      if (shape == SpriteShape::Finger) size = {1.1f, 1.7f};
      if (shape == SpriteShape::Figure) c = row == 0 ? Color::Hex(0x5ccf3a) : c;
      if (shape == SpriteShape::Star && row == 0) c = Color::Hex(0xffd23f);
      if (shape == SpriteShape::Finger && row == 0) c = Color::Hex(0xf2c29b);
      auto* sr = o->AddComponent<SpriteRenderer>(shape, c, size);
      // The last row is mirrored and the third is turned, so both variants are drawn for every
      // column.
      sr->flipX = row == 3;
      if (row == 2) o->transform()->SetRotation(20);
      // Some shapes take a colour of their own above; this puts the row's colour back before the
      // next shape.
      c = colours[row];
    }
    ++row;
  }
  // A glass piece over the last row.
  SceneObject* glass = scene->CreateObject("glass");
  glass->transform()->SetPosition({left + 0.7f, -5.6f});
  auto* mesh = glass->AddComponent<MeshRenderer>();
  // With the object at y -5.6 the outline spans y -5.9 to -4.7, clear of the areas sampled below,
  // so the glass cannot help a shape pass.
  mesh->SetPolygon({{0, 0}, {1.6f, -0.3f}, {1.2f, 0.9f}, {0.5f, 0.6f}});
  mesh->color = Color(0.75f, 0.9f, 1.0f, 0.45f);
  mesh->edgeColor = Color(1, 1, 1, 0.8f);
  mesh->sortingOrder = 5;

  // The steps of DrawFrame are written out so that the caption can go over the scene before the
  // pixels are read.
  Display::BeginFrame(Color::black());
  Engine::Frame(1.0f / 60);
  Graphics::Text("Cogwork: every part, four colours", Rect{300, 6, 700, 40}, 26, Color::white(), TextAlign::Right,
                 false, true);
  Image img = Display::ReadPixels();
  // The path is relative, so the picture lands in the working directory of the test run.
  EXPECT_TRUE(img.SavePng("render_showcase.png"));

  // Each cell's centre region holds pixels that are not the background.
  const uint8_t bg[3] = {0x34, 0x49, 0x5e};
  for (int r = 0; r < 4; ++r)
    for (int i = 0; i < cols; ++i) {
      const Vector3 centre = cam->WorldToScreenPoint({left + cell * (float(i) + 0.5f), 4.2f - 2.3f * float(r)});
      int drawn = 0;
      // Samples 11 x 11 = 121 points, 3 pixels apart, within 15 pixels of the centre. That stays
      // inside a cell 80 pixels wide, so a neighbouring cell's centre is never sampled.
      for (int dy = -15; dy <= 15; dy += 3)
        for (int dx = -15; dx <= 15; dx += 3) {
          const uint8_t* p = Px(img, int(centre.x) + dx, int(centre.y) + dy);
          drawn += (p[0] != bg[0] || p[1] != bg[1] || p[2] != bg[2]) ? 1 : 0;
        }
      EXPECT_GT(drawn, 10) << "row " << r << " shape " << i;
    }
}

// A level as the player sees it: ground, a cart on wheels, the figure riding it, the end zone.
TEST_F(RenderShowcaseTest, PlayFieldScene) {
  const Color sky = Color::Hex(0x3d5a73);
  // Nine units each way over 720 pixels again gives 40 pixels per unit.
  Open(1280, 720, 9, sky);
  // Returns the renderer so that the zone and the figure can be found again when their pixels are
  // checked.
  auto part = [&](SpriteShape shape, Color c, Vector3 pos, Vector2 size, float rot = 0, int order = 0) {
    SceneObject* o = scene->CreateObject("part");
    o->transform()->SetPosition(pos);
    o->transform()->SetRotation(rot);
    auto* sr = o->AddComponent<SpriteRenderer>(shape, c, size);
    sr->sortingOrder = order;
    return sr;
  };
  const Color ground = Color::Hex(0x8a6a4f), wood = Color::Hex(0xe8a33d), steel = Color::Hex(0xa9b4c2);
  // The camera stands at z -10, so a larger z is farther away: the zone at 6, the ground at 5, the
  // cart body at 0 and its bolt at -2.
  part(SpriteShape::Box, ground, {-6, -7.5f, 5}, {14, 3});
  part(SpriteShape::Box, ground, {9, -6.5f, 5}, {8, 5}, 0);
  part(SpriteShape::Box, ground, {3.5f, -5.8f, 5}, {6, 0.6f}, 14);
  SpriteRenderer* zone = part(SpriteShape::Zone, Color::Hex(0x6cc24a), {10, -1.5f, 6}, {5, 5});
  part(SpriteShape::RoundedBox, wood, {-6, -4.3f, 0}, {5, 0.8f});
  part(SpriteShape::RoundedBox, wood, {-7.6f, -3.2f, -0.5f}, {0.7f, 2.4f}, 0);
  part(SpriteShape::Wheel, Color::Hex(0xd9534f), {-8, -5, -1}, {2.2f, 2.2f}, 33, 1);
  part(SpriteShape::Wheel, Color::Hex(0xd9534f), {-4, -5, -1}, {2.2f, 2.2f}, 71, 1);
  part(SpriteShape::Bolt, steel, {-8, -5, -2}, {0.55f, 0.55f}, 0, 2);
  part(SpriteShape::Motor, Color::Hex(0x4fa3e0), {-4, -5, -2}, {0.9f, 0.9f}, 20, 2);
  part(SpriteShape::Rivet, steel, {-7.6f, -4.3f, -2}, {0.4f, 0.4f}, 0, 2);
  part(SpriteShape::Jet, Color::Hex(0xc0c8d4), {-9.2f, -2.6f, -1}, {2.4f, 1.1f}, 0, 1);
  SpriteRenderer* figure = part(SpriteShape::Figure, Color::Hex(0x5ccf3a), {-5.5f, -3.0f, -1}, {1.0f, 1.6f});
  part(SpriteShape::Star, Color::Hex(0xffd23f), {1, 1, 0}, {1.2f, 1.2f}, 0);
  part(SpriteShape::Star, Color::Hex(0xffd23f), {4, 2.5f, 0}, {1.2f, 1.2f}, 15);
  part(SpriteShape::Finger, Color::Hex(0xf2c29b), {-2.2f, -7.0f, -3}, {1.2f, 1.9f}, 0, 10);
  // Selection frame: the corner shape turned to each corner of the cart.
  const struct {
    float x, y, rot;
  } corners[] = {{-3.2f, 2.4f, 0}, {-3.2f, -2.4f, 90}, {3.2f, -2.4f, 180}, {3.2f, 2.4f, 270}};
  // Offsets are from the cart's middle at {-6, -4}. The corners run counterclockwise from the top
  // left, each turned 90 degrees more than the one before.
  for (auto& c : corners) part(SpriteShape::FrameCorner, Color::white(), {-6 + c.x, -4 + c.y, -3}, {0.6f, 0.6f}, c.rot, 5);

  Display::BeginFrame(Color::black());
  Engine::Frame(1.0f / 60);
  // Drawn after the scene, so it lies on top, and in pixels instead of world units. The panel is
  // given by its centre and spans x 490 to 790 and y 652 to 708, the same box the title below
  // gives by its corner.
  Graphics::FillRoundedRect({640, 680}, {300, 56}, 16, 0, Color(0, 0, 0, 0.35f));
  Graphics::Text("Level 7", Rect{490, 652, 300, 56}, 30, Color::white(), TextAlign::Center, false, true);
  Graphics::Text("Build a cart that carries the figure into the green zone.", Rect{340, 560, 600, 60}, 18,
                 Color(1, 1, 1, 0.9f));
  const Image img = Display::ReadPixels();
  EXPECT_TRUE(img.SavePng("render_scene.png"));

  // The figure shows its green; the zone lets the sky through its fill.
  const Vector3 f = cam->WorldToScreenPoint(figure->transform()->position());
  // The figure is 1.6 units or 64 pixels tall, so 10 pixels below its centre is still well inside
  // it.
  const uint8_t* fp = Px(img, int(f.x), int(f.y) - 10);
  // Its colour has green 0xcf against red 0x5c, a gap of 115; asking for 60 leaves room for
  // shading.
  EXPECT_GT(fp[1], fp[0] + 60);
  const Vector3 z = cam->WorldToScreenPoint(zone->transform()->position());
  const uint8_t* zp = Px(img, int(z.x), int(z.y));
  // Blue is 0x73 in the sky but 0x4a in the zone's colour, so a value above 0x5a needs sky showing
  // through. Green goes from 0x5a in the sky to 0xc2 in the zone, and lying strictly between them
  // means a blend of both.
  EXPECT_GT(zp[2], 0x5a);  // sky blue still there
  EXPECT_GT(zp[1], 0x5a);  // tinted green
  EXPECT_LT(zp[1], 0xc2);
}

}  // namespace
}  // namespace cw
