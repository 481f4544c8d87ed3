// Renders every sprite shape in a few colours plus text into render_showcase.png, for a look.
#include <string>

#include "platform/render/Graphics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "RenderFixture.h"

namespace cw {
namespace {

class RenderShowcaseTest : public RenderFixture {};

TEST_F(RenderShowcaseTest, EveryShapeDrawsInsideItsCell) {
  const Color background = Color::Hex(0x34495e);
  Open(1040, 560, 7, background);
  const Color colours[] = {Color::Hex(0xe8a33d), Color::Hex(0x4fa3e0), Color::Hex(0x6cc24a), Color::Hex(0xd9534f)};
  const int cols = 13;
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
      sr->flipX = row == 3;
      if (row == 2) o->transform()->SetRotation(20);
      c = colours[row];
    }
    ++row;
  }
  // A glass piece over the last row.
  SceneObject* glass = scene->CreateObject("glass");
  glass->transform()->SetPosition({left + 0.7f, -5.6f});
  auto* mesh = glass->AddComponent<MeshRenderer>();
  mesh->SetPolygon({{0, 0}, {1.6f, -0.3f}, {1.2f, 0.9f}, {0.5f, 0.6f}});
  mesh->color = Color(0.75f, 0.9f, 1.0f, 0.45f);
  mesh->edgeColor = Color(1, 1, 1, 0.8f);
  mesh->sortingOrder = 5;

  Display::BeginFrame(Color::black());
  Engine::Frame(1.0f / 60);
  Graphics::Text("Cogwork: every part, four colours", Rect{300, 6, 700, 40}, 26, Color::white(), TextAlign::Right,
                 false, true);
  Image img = Display::ReadPixels();
  EXPECT_TRUE(img.SavePng("render_showcase.png"));

  // Each cell's centre region holds pixels that are not the background.
  const uint8_t bg[3] = {0x34, 0x49, 0x5e};
  for (int r = 0; r < 4; ++r)
    for (int i = 0; i < cols; ++i) {
      const Vector3 centre = cam->WorldToScreenPoint({left + cell * (float(i) + 0.5f), 4.2f - 2.3f * float(r)});
      int drawn = 0;
      for (int dy = -15; dy <= 15; dy += 3)
        for (int dx = -15; dx <= 15; dx += 3) {
          const uint8_t* p = Px(img, int(centre.x) + dx, int(centre.y) + dy);
          drawn += (p[0] != bg[0] || p[1] != bg[1] || p[2] != bg[2]) ? 1 : 0;
        }
      EXPECT_GT(drawn, 10) << "row " << r << " shape " << i;
    }
}

}  // namespace
}  // namespace cw
