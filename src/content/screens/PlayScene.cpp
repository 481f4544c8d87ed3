#include "content/screens/PlayScene.h"

#include "build/BackPanel.h"
#include "build/Layers.h"
#include "build/ObjectBuilder.h"
#include "camera/CameraController.h"
#include "content/screens/PlayDialogs.h"
#include "core/InputSystem.h"
#include "core/TouchController.h"
#include "game/GameController.h"
#include "game/ObjectsHolder.h"
#include "game/PlayTimer.h"
#include "platform/engine/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

namespace cw {

namespace {

// The ground fills the panel below its top, so no panel shows under it.
constexpr float kGroundHeight = PlayScene::kGroundTop + PlayScene::kPanelSize.y / 2;

BoxCollider2D* MakeBackPanel(Scene& s) {
  SceneObject* o = s.CreateObject("BackgroundPanel");
  o->SetTag(BackPanel::kTag);
  // Never an overlap for the placement check, never a contact for the parts.
  o->SetLayer(Layers::NonOverlap);
  o->transform()->SetPosition({0, 0, 50});
  o->AddComponent<BackPanel>();
  auto* sr = o->AddComponent<SpriteRenderer>(SpriteShape::Box, Color::Hex(0x3d5a73), PlayScene::kPanelSize);
  sr->borderWidth = 0;
  sr->sortingOrder = -100;
  auto* bc = o->AddComponent<BoxCollider2D>();
  bc->SetSize(PlayScene::kPanelSize);
  bc->SetTrigger(true);
  return bc;
}

void MakeCamera(Scene& s, BoxCollider2D* backCollider) {
  SceneObject* o = s.CreateObject("Main Camera");
  o->SetTag("MainCamera");
  o->transform()->SetPosition({0, 0, -100});
  auto* cam = o->AddComponent<Camera>();
  cam->orthographicSize = 10;
  cam->backgroundColor = Color::Hex(0x2b3a4a);
  auto* cc = o->AddComponent<CameraController>();
  cc->backCollider = backCollider;
}

void MakeGround(Scene& s) {
  SceneObject* o = s.CreateObject("Ground");
  o->transform()->SetPosition({0, PlayScene::kGroundTop - kGroundHeight / 2, 0});
  const Vector2 size{PlayScene::kPanelSize.x, kGroundHeight};
  auto* sr = o->AddComponent<SpriteRenderer>(SpriteShape::Box, Color::Hex(0x6b5540), size);
  sr->sortingOrder = -10;
  o->AddComponent<BoxCollider2D>()->SetSize(size);
}

SceneObject* MakeCanvas(Scene& s) {
  SceneObject* canvas = s.CreateObject("GUICanvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<RectTransform>();

  // Until the toolbars exist, one button switches the mode.
  SceneObject* play = s.CreateObject("PlayButton", canvas->transform());
  play->AddComponent<RectTransform>()->Place({1, 0}, {-100, 60}, {160, 80});
  auto* image = play->AddComponent<UIImage>();
  image->shape = ImageShape::Rounded;
  image->color = Color::Hex(0x4caf50);
  image->shadowColor = Color(0, 0, 0, 0.35f);
  auto* button = play->AddComponent<Button>();

  SceneObject* label = s.CreateObject("Text", play->transform());
  label->AddComponent<RectTransform>()->Stretch();
  auto* text = label->AddComponent<UIText>();
  text->text = "Play";
  text->fontSize = 34;
  text->bold = true;
  text->raycastTarget = false;

  Ref<UIText> textRef = text;
  Ref<UIImage> imageRef = image;
  button->onClick.AddListener([textRef, imageRef]() {
    GameController* gc = GameController::instance();
    if (!gc) return;
    gc->OnGameModeButton();
    if (textRef) textRef->text = gc->isBuildMode ? "Play" : "Build";
    if (imageRef) imageRef->color = gc->isBuildMode ? Color::Hex(0x4caf50) : Color::Hex(0xe0803a);
  });
  // The run clock, top centre; hidden until a run starts.
  SceneObject* clock = s.CreateObject("PlayTimer", canvas->transform());
  clock->AddComponent<RectTransform>()->Place({0.5f, 1}, {0, -50}, {320, 70});
  auto* clockText = clock->AddComponent<UIText>();
  clockText->text = PlayTimer::FormatTime(0);
  clockText->fontSize = 52;
  clockText->bold = true;
  clockText->raycastTarget = false;
  clock->AddComponent<PlayTimer>()->text = clockText;
  return canvas;
}

}  // namespace

void PlayScene::Build(Scene& s) {
  BuildScope build(&s);
  BoxCollider2D* backCollider = MakeBackPanel(s);
  MakeCamera(s, backCollider);

  SceneObject* controller = s.CreateObject("GameController");
  controller->AddComponent<GameController>();
  controller->AddComponent<InputSystem>();
  s.CreateObject("ObjectBuilder")->AddComponent<ObjectBuilder>();
  s.CreateObject("ObjectsHolder")->AddComponent<ObjectsHolder>();

  SceneObject* canvas = MakeCanvas(s);
  s.CreateObject("TouchController")->AddComponent<TouchController>()->GUICanvas = canvas;
  PlayDialogs::Build(s);

  MakeGround(s);
}

}  // namespace cw
