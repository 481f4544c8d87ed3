// Cached pictures and the kept back of the world give the frame the direct drawing gives, and
// are never used for a drawing that differs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "RenderFixture.h"
#include "platform/render/Graphics.h"
#include "platform/render/PictureCache.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpritePainter.h"
#include "platform/render/SpriteRenderer.h"

namespace cw {
namespace {

/// The largest difference of one channel between two pictures of the same size.
int MaxDiff(const Image& a, const Image& b) {
  if (a.width() != b.width() || a.height() != b.height() || a.channels() != b.channels()) return 256;
  int m = 0;
  for (size_t i = 0; i < a.pixels().size(); ++i) m = std::max(m, std::abs(int(a.pixels()[i]) - int(b.pixels()[i])));
  return m;
}

/// A world drawn from placed pictures against the same drawn shape by shape: the filtered blit
/// softens edges a little, so a channel may be off by up to `worst` at an edge, but few are
/// off by more than 16 and on average less than one level is.
void ExpectPlacedAlike(const Image& a, const Image& b, const char* what, int worst = 96) {
  ASSERT_EQ(a.pixels().size(), b.pixels().size()) << what;
  int most = 0;
  size_t off = 0;
  double sum = 0;
  for (size_t i = 0; i < a.pixels().size(); ++i) {
    const int d = std::abs(int(a.pixels()[i]) - int(b.pixels()[i]));
    most = std::max(most, d);
    off += d > 16 ? 1 : 0;
    sum += d;
  }
  EXPECT_LE(most, worst) << what;
  EXPECT_LT(off, a.pixels().size() / 50) << what;
  EXPECT_LT(sum / double(a.pixels().size()), 1.0) << what;
}

class PictureCacheTest : public RenderFixture {
 protected:
  void SetUp() override {
    Open(240, 160, 4, Color(0.2f, 0.3f, 0.4f));  // 20 pixels per unit, origin at (120, 80)
    PictureCache::Clear();
  }
  void TearDown() override {
    PictureCache::SetEnabled(true);
    RenderSystem::SetLayerEnabled(true);
    RenderFixture::TearDown();
  }
  SpriteRenderer* Sprite(SpriteShape shape, Color c, Vector3 pos, Vector2 size, float turn = 0) {
    SceneObject* o = scene->CreateObject("sprite");
    o->transform()->SetPosition(pos);
    o->transform()->SetRotation(turn);
    return o->AddComponent<SpriteRenderer>(shape, c, size);
  }
  /// A frame with the caches, warmed up, and the same scene drawn directly.
  void ExpectCachedDrawsAsDirect(const char* what) {
    DrawFrame();
    DrawFrame();
    const uint64_t hits = PictureCache::hits();
    const Image cached = DrawFrame();
    EXPECT_GT(PictureCache::hits(), hits) << what << ": nothing came from a picture";
    PictureCache::SetEnabled(false);
    const Image direct = DrawFrame();
    PictureCache::SetEnabled(true);
    ExpectPlacedAlike(cached, direct, what);
  }
};

TEST_F(PictureCacheTest, EveryShapeFromItsPictureLooksAsDrawnDirectly) {
  RenderSystem::SetLayerEnabled(false);  // each shape from its own picture, not the kept back
  // Each shape turned, mirrored and translucent, at an odd sub-pixel offset, over the background.
  float x = -5.3f;
  for (SpriteShape shape : kAllSpriteShapes) {
    SpriteRenderer* s = Sprite(shape, Color(0.9f, 0.55f, 0.2f, 0.8f), {x, 0.37f, 0}, {1.3f, 1.1f}, 23);
    s->flipX = int(shape) % 2 == 1;
    x += 0.71f;
  }
  ExpectCachedDrawsAsDirect("shapes");
}

TEST_F(PictureCacheTest, ADrawingThatChangesIsNeverTakenFromAnOldPicture) {
  SpriteRenderer* s = Sprite(SpriteShape::RoundedBox, Color(1, 0, 0), {0, 0, 0}, {2, 2});
  DrawFrame();
  DrawFrame();
  // Colour, turn, size and a shift under a pixel each make another drawing.
  struct Change {
    const char* what;
    void (*apply)(SpriteRenderer*);
  } changes[] = {
      {"colour", [](SpriteRenderer* r) { r->color = Color(0, 0, 1); }},
      {"turn", [](SpriteRenderer* r) { r->transform()->SetRotation(30); }},
      {"size", [](SpriteRenderer* r) { r->size = {3, 1}; }},
      {"sub-pixel shift", [](SpriteRenderer* r) { r->transform()->SetPosition({0.013f, 0.021f, 0}); }},
  };
  for (const Change& c : changes) {
    c.apply(s);
    const Image cached = DrawFrame();
    PictureCache::SetEnabled(false);
    const Image direct = DrawFrame();
    PictureCache::SetEnabled(true);
    ExpectPlacedAlike(cached, direct, c.what);
    DrawFrame();
  }
}

TEST_F(PictureCacheTest, APartTurnedMovedOrZoomedIsPlacedFromItsOnePicture) {
  RenderSystem::SetLayerEnabled(false);
  // A wheel, a block and a rivet (a highlight that keeps its place on screen), in the light.
  SpriteRenderer* parts[] = {Sprite(SpriteShape::Wheel, Color(0.25f, 0.65f, 0.85f), {-3.1f, 0.4f, 0}, {2.2f, 2.2f}),
                             Sprite(SpriteShape::RoundedBox, Color(0.95f, 0.64f, 0.25f), {0.3f, -0.2f, 0}, {3.1f, 1.4f}),
                             Sprite(SpriteShape::Rivet, Color(0.8f, 0.8f, 0.85f), {3.3f, 0.9f, 0}, {1.2f, 1.2f})};
  DrawFrame();
  const int pictures = PictureCache::size();
  struct Step {
    const char* what;
    float turn;
    Vector2 shift;
  } steps[] = {{"a quarter of a degree", 0.25f, {0, 0}},   {"turned", 37, {0.013f, 0.021f}},
               {"upside down", 180, {0.31f, -0.17f}},     {"nearly round", 359.5f, {-0.77f, 0.4f}},
               {"a right angle", 90, {0.5f, 0.5f}},       {"odd", 211.3f, {0.123f, -0.456f}}};
  for (const Step& st : steps) {
    for (SpriteRenderer* p : parts) {
      const Vector3 at = p->transform()->position();
      p->transform()->SetPosition({at.x + st.shift.x, at.y + st.shift.y, 0});
      p->transform()->SetRotation(st.turn);
    }
    const Image placed = DrawFrame();
    EXPECT_EQ(PictureCache::size(), pictures) << st.what << ": a turn or a shift made a picture of its own";
    PictureCache::SetEnabled(false);
    const Image direct = DrawFrame();
    PictureCache::SetEnabled(true);
    ExpectPlacedAlike(placed, direct, st.what);
  }
  // Zoomed: each zoom is one picture more per part, and looks as drawn.
  for (float size : {3.0f, 5.5f, 7.25f}) {
    cam->orthographicSize = size;
    const Image placed = DrawFrame();
    PictureCache::SetEnabled(false);
    const Image direct = DrawFrame();
    PictureCache::SetEnabled(true);
    ExpectPlacedAlike(placed, direct, "zoomed");
  }
}

TEST_F(PictureCacheTest, TheKeptBackFollowsWhatMovesInFrontAndBehind) {
  SpriteRenderer* back = Sprite(SpriteShape::Box, Color(0.3f, 0.6f, 0.3f), {0, -1, 5}, {10, 2});
  SpriteRenderer* front = Sprite(SpriteShape::Wheel, Color(0.8f, 0.8f, 0.2f), {-2, 0, 0}, {1.5f, 1.5f});
  RenderSystem* rs = scene->GetSystem<RenderSystem>();
  ASSERT_NE(rs, nullptr);
  DrawFrame();
  DrawFrame();
  DrawFrame();
  EXPECT_EQ(rs->layerReused(), 2);  // nothing moved: both come from the kept back
  for (int i = 1; i <= 4; ++i) {
    front->transform()->SetPosition({-2 + 0.37f * float(i), 0.1f * float(i), 0});
    const Image cached = DrawFrame();
    // The kept back held the wheel; from then on the ground alone is kept while the wheel rolls.
    EXPECT_EQ(rs->layerReused(), i == 1 ? 0 : 1) << i;
    PictureCache::SetEnabled(false);
    const Image direct = DrawFrame();
    PictureCache::SetEnabled(true);
    ExpectPlacedAlike(cached, direct, "rolling");
  }
  // The camera moves: nothing kept is right any more.
  back->color = Color(0.6f, 0.3f, 0.3f);
  cam->transform()->SetPosition({0.5f, 0, -10});
  const Image cached = DrawFrame();
  EXPECT_EQ(rs->layerReused(), 0);
  PictureCache::SetEnabled(false);
  ExpectPlacedAlike(cached, DrawFrame(), "camera moved");
  PictureCache::SetEnabled(true);
}

TEST_F(PictureCacheTest, APictureKeepsToTheClipAndTheFrameEdges) {
  ShapeStyle s;
  s.shape = SpriteShape::Motor;
  s.size = {60, 60};
  s.color = Color(0.9f, 0.3f, 0.3f);
  const Vector2 places[] = {{120, 80}, {-10, 5}, {235, 158}};
  for (int pass = 0; pass < 3; ++pass) {
    Display::BeginFrame(Color::black());
    Graphics::SetClip({100, 60, 40, 40});
    for (Vector2 p : places) {
      s.center = p;
      SpritePainter::Paint(s);
    }
    Graphics::ClearClip();
    const Image img = Display::ReadPixels();
    int outside = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const uint8_t* p = Px(img, x, y);
        const bool in = x >= 100 && x < 140 && y >= 60 && y < 100;
        if (!in && (p[0] | p[1] | p[2])) ++outside;
      }
    EXPECT_EQ(outside, 0) << "pass " << pass;
  }
  EXPECT_GT(PictureCache::hits(), 0u);
}

TEST_F(PictureCacheTest, LabelsFromTheirPicturesReadAsDrawnAndFollowTheirText) {
  // A button's face with its label, as the UI draws them: the label is a picture of its own.
  auto draw = [](const char* text) {
    Display::BeginFrame(Color::black());
    Graphics::FillRoundedRect({120, 80}, {160, 40}, 8, 0, Color(0.2f, 0.3f, 0.7f));
    Graphics::Text(text, {40, 60, 160, 40}, 22, Color(1, 0.9f, 0.6f, 0.9f));
    return Display::ReadPixels();
  };
  for (const char* text : {"Play", "Pause", "Play"}) {
    draw(text);
    const uint64_t hits = PictureCache::hits();
    const Image cached = draw(text);
    EXPECT_GT(PictureCache::hits(), hits) << text;
    PictureCache::SetEnabled(false);
    const Image direct = draw(text);
    PictureCache::SetEnabled(true);
    EXPECT_LE(MaxDiff(cached, direct), 3) << text;
  }
  // Drawing into a picture that cannot take it (an image) gives the picture up: drawn each time.
  Image img(4, 4, 3);
  std::fill(img.pixels().begin(), img.pixels().end(), uint8_t(255));
  for (int pass = 0; pass < 3; ++pass) {
    const uint64_t hits = PictureCache::hits();
    Display::BeginFrame(Color::black());
    PictureKey key;
    key.Add(7);
    PictureCache::Draw(key, {120, 80}, {20, 20}, [&img] { Graphics::DrawImage(img, {110, 70, 20, 20}); });
    EXPECT_EQ(PictureCache::hits(), hits) << pass;
    EXPECT_EQ(Px(Display::ReadPixels(), 120, 80)[0], 255) << pass;
  }
}

}  // namespace
}  // namespace cw
