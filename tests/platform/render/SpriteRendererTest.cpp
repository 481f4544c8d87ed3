#include <gtest/gtest.h>

#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "RenderFixture.h"

namespace cw {
namespace {

const Color kRed{1, 0, 0}, kBlue{0, 0, 1};

class SpriteRendererTest : public RenderFixture {
 protected:
  void SetUp() override { Open(200, 200, 5); }  // 20 pixels per unit, world origin at (100, 100)
  SpriteRenderer* Sprite(Color c, Vector3 pos, Vector2 size, int order = 0, SpriteShape shape = SpriteShape::Box) {
    SceneObject* o = scene->CreateObject("sprite");
    o->transform()->SetPosition(pos);
    auto* sr = o->AddComponent<SpriteRenderer>(shape, c, size);
    sr->sortingOrder = order;
    return sr;
  }
  /// Which of red or blue covers the screen point.
  static char Top(const Image& img, int x, int y) {
    const uint8_t* p = Px(img, x, y);
    if (p[0] > 150 && p[2] < 60) return 'r';
    if (p[2] > 150 && p[0] < 60) return 'b';
    return '?';
  }
};

TEST_F(SpriteRendererTest, SortingOrderFirstThenFartherZFirst) {
  struct Case {
    int redOrder;
    float redZ;
    int blueOrder;
    float blueZ;
    char top;
  } cases[] = {
      {1, 0, 0, 0, 'r'},    // higher order on top
      {0, 0, 1, 0, 'b'},
      {0, 5, 0, 0, 'b'},    // same order: the farther red is behind
      {0, -1, 0, 2, 'r'},
      {0, -5, 1, 5, 'b'},   // order beats z
      {2, 9, 1, -9, 'r'},
  };
  for (const Case& c : cases) {
    Open(200, 200, 5);
    // Red is created first and blue second, so creation order never decides a case by accident
    // in one direction only: the cases cover both winners.
    Sprite(kRed, {0, 0, c.redZ}, {4, 4}, c.redOrder);
    Sprite(kBlue, {0.5f, 0, c.blueZ}, {4, 4}, c.blueOrder);
    const Image img = DrawFrame();
    EXPECT_EQ(Top(img, 105, 100), c.top) << c.redOrder << "/" << c.redZ << " vs " << c.blueOrder << "/" << c.blueZ;
  }
}

TEST_F(SpriteRendererTest, OnlyEnabledRenderersOfActiveObjectsDraw) {
  SpriteRenderer* sr = Sprite(kRed, {0, 0, 0}, {4, 4});
  auto* rs = scene->GetSystem<RenderSystem>();
  ASSERT_NE(rs, nullptr);
  EXPECT_EQ(rs->count(), 1);
  EXPECT_EQ(Top(DrawFrame(), 100, 100), 'r');

  sr->SetEnabled(false);
  EXPECT_EQ(rs->count(), 0);
  EXPECT_EQ(Px(DrawFrame(), 100, 100)[0], 0);

  sr->SetEnabled(true);
  sr->gameObject()->SetActive(false);
  EXPECT_EQ(Px(DrawFrame(), 100, 100)[0], 0);
  sr->gameObject()->SetActive(true);
  EXPECT_EQ(Top(DrawFrame(), 100, 100), 'r');

  scene->Destroy(sr->gameObject());
  Engine::Frame(1.0f / 60);
  EXPECT_EQ(rs->count(), 0);
  EXPECT_EQ(Px(DrawFrame(), 100, 100)[0], 0);
}

TEST_F(SpriteRendererTest, FillsTheBackgroundWithTheCameraColour) {
  cam->backgroundColor = Color(0, 1, 0);
  const Image img = DrawFrame();
  EXPECT_EQ(Px(img, 3, 3)[1], 255);
  EXPECT_EQ(Px(img, 3, 3)[0], 0);
}

// Border pixels along a row, from the left edge inwards: darker than the fill.
int BorderRun(const Image& img, int y) {
  auto Px = [](const Image& i, int x, int yy) { return i.at(x, i.height() - 1 - yy); };
  int x = 0;
  while (x < img.width() && Px(img, x, y)[0] < 20) ++x;  // background
  int run = 0;
  while (x < img.width() && Px(img, x, y)[0] < 200) ++x, ++run;
  return run;
}

TEST_F(SpriteRendererTest, BoxBorderKeepsItsWidthWhenStretched) {
  for (SpriteShape shape : {SpriteShape::Box, SpriteShape::RoundedBox}) {
    Open(400, 200, 5);  // 20 px per unit
    SpriteRenderer* sr = Sprite(kRed, {0, 0, 0}, {2, 2}, 0, shape);
    sr->borderWidth = 0.25f;  // 5 px
    const int narrow = BorderRun(DrawFrame(), 100);
    sr->size = {14, 6};
    const Image wide = DrawFrame();
    EXPECT_GE(narrow, 4);
    EXPECT_LE(narrow, 6);
    EXPECT_EQ(BorderRun(wide, 100), narrow);
    // The top border too, read down a column.
    int y = 199, run = 0;
    while (y > 0 && Px(wide, 200, y)[0] < 20) --y;
    while (y > 0 && Px(wide, 200, y)[0] < 200) --y, ++run;
    EXPECT_EQ(run, narrow);
  }
}

TEST_F(SpriteRendererTest, SizeFollowsTheObjectScale) {
  SpriteRenderer* sr = Sprite(kRed, {0, 0, 0}, {2, 2});  // 40 px wide
  sr->transform()->SetLocalScale({3, 1, 1});             // 120 px wide
  const Image img = DrawFrame();
  EXPECT_EQ(Top(img, 100 + 55, 100), 'r');
  EXPECT_EQ(Px(img, 100 + 65, 100)[0], 0);
  EXPECT_EQ(Px(img, 100, 100 + 25)[0], 0);
  EXPECT_NEAR(sr->worldSize().x, 6, 1e-5f);
  sr->transform()->SetRotation(90);
  const Rect b = sr->worldBounds();
  EXPECT_NEAR(b.width, 2, 1e-4f);
  EXPECT_NEAR(b.height, 6, 1e-4f);
  EXPECT_NEAR(b.center().x, 0, 1e-4f);
}

TEST_F(SpriteRendererTest, MeshPiecesDrawTheirPolygonAndTrianglesWithoutSeams) {
  SceneObject* o = scene->CreateObject("glass");
  o->transform()->SetPosition({-2, 0, 0});
  auto* poly = o->AddComponent<MeshRenderer>();
  poly->color = kBlue;
  poly->SetPolygon({{-1, -1}, {1, -1}, {0, 1.5f}});  // clockwise or not, it fills

  SceneObject* q = scene->CreateObject("quad");
  q->transform()->SetPosition({2, 0, 0});
  auto* mesh = q->AddComponent<MeshRenderer>();
  mesh->color = kRed;
  // Two triangles of opposite winding sharing the diagonal; one bad index is dropped.
  mesh->SetMesh({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, {0, 1, 2, 0, 3, 2, 0, 1, 7});
  EXPECT_EQ(mesh->triangleCount(), 2);
  const Image img = DrawFrame();
  EXPECT_EQ(Top(img, 60, 100), 'b');
  EXPECT_EQ(Px(img, 60, 135)[2], 0);  // above the apex
  // Along the shared diagonal the colour is solid.
  for (int k = -15; k <= 15; k += 5) {
    const uint8_t* p = Px(img, 140 + k, 100 + k);
    EXPECT_EQ(p[0], 255) << k;
  }
}

}  // namespace
}  // namespace cw
