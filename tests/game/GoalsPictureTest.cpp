// A picture of the goals on the play screen, written to goals.png for a look: the figure home in
// the end zone mid-celebration, stars (one being picked up), a red zone, a glass figure whole and
// one mid-shatter.
#include "game/CelebrationEffect.h"
#include "game/GameController.h"
#include "game/GlassFigure.h"
#include "game/Star.h"
#include "GoalsFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/SpriteRenderer.h"

namespace cw {
namespace {

using Figures = LevelFigureTemplates;

class GoalsPictureTest : public GoalsFixture {};

TEST_F(GoalsPictureTest, GoalsPng) {
  SceneObject* cam = scene->FindWithTag("MainCamera");
  ASSERT_NE(cam, nullptr);

  SceneObject* red = Piece(Figures::kRedZone, {-7.6f, -3});
  red->GetComponent<SpriteRenderer>()->size = {3, 6};
  Piece(Figures::kGlassFigure, {-5.2f, -4.8f});
  SceneObject* glass = Piece(Figures::kGlassFigure, {-2.8f, -4.8f});
  Piece(Figures::kStar, {-0.4f, -1.5f});
  Piece(Figures::kStar, {1.6f, 0.2f});
  SceneObject* picked = Piece(Figures::kStar, {3.4f, -3.4f});
  SceneObject* zone = Piece(Figures::kEndZone, {6.5f, -4.5f});
  SceneObject* figure = Piece(Figures::kGreenFigure, {4.5f, 3});
  Frames(2);
  cam->transform()->SetPosition({1.4f, -2.4f, -100});
  cam->GetComponent<Camera>()->orthographicSize = 6;

  // The glass breaks; a moment later the figure arrives, which freezes the scene, and a star is
  // picked up as the confetti flies.
  glass->GetComponent<GlassFigure>()->Shatter();
  Frames(30);
  figure->transform()->SetPosition({6.5f, -5.2f, 0});
  Frames(1);
  ASSERT_TRUE(GameController::instance()->isWin);
  picked->GetComponent<Star>()->StartRoutine(picked->GetComponent<Star>()->coStar());
  Frames(20);
  cam->transform()->SetPosition({1.4f, -2.4f, -100});
  cam->GetComponent<Camera>()->orthographicSize = 6;
  Frames(1);

  EXPECT_GT(zone->transform()->Find("effect")->childCount(), 10) << "confetti in the air";
  Image img = Display::ReadPixels();
  EXPECT_TRUE(img.SavePng("goals.png"));
}

}  // namespace
}  // namespace cw
