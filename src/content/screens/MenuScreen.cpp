/*
 * Builds the parts a menu screen has around its own content. Begin makes the camera and a canvas
 * that already holds the orientation component and the backdrop, and returns it for the caller to
 * fill. End then closes the screen with the dimmer, the screen loader and the keyboard shortcuts,
 * so it has to follow the caller's ordinary controls.
 */
#include "content/screens/MenuScreen.h"

#include "platform/engine/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UIImage.h"
#include "ui/FadeScene.h"
#include "ui/KeyboardShortcuts.h"
#include "ui/MenuBackdrop.h"
#include "ui/ScreenOrientation.h"
#include "ui/MenuStyle.h"
#include "ui/ScreenLoader.h"

namespace cw {

Canvas* MenuScreen::Begin(Scene& s) {
  SceneObject* cam = s.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetPosition({0, 0, -10});
  cam->AddComponent<Camera>()->backgroundColor = MenuStyle::kSkyBottom;

  Canvas* canvas = UIFactory::CreateCanvas(&s, "Canvas");
  // Landscape phones differ in width, not in height: the layout keeps 720 units of height.
  canvas->matchWidthOrHeight = 1;
  // Held upright, the canvas keeps 720 units of width instead.
  canvas->gameObject()->AddComponent<ScreenOrientation>();
  // Created before the caller's controls, so that they draw over it.
  MenuBackdrop::Create(canvas);
  return canvas;
}

void MenuScreen::End(Scene& s, Canvas* canvas) {
  FadeScene::Create(canvas);
  s.CreateObject("ScreenLoader")->AddComponent<ScreenLoader>();
  s.CreateObject("KeyboardShortcuts")->AddComponent<KeyboardShortcuts>();
}

Button* MenuScreen::RoundButton(Transform* parent, const std::string& name, IconKind icon, float size) {
  Button* b = UIFactory::CreateButton(parent, name, "", {size, size}, MenuStyle::kRoundButton);
  if (!b) return nullptr;
  b->GetComponent<UIImage>()->shape = ImageShape::Circle;
  // The inset scales with the button, so the icon keeps 48% of its width: at size 150 it is 39 a
  // side, leaving 72.
  const float inset = size * 0.26f;
  UIIcon::Create(b->transform(), "Icon", icon, MenuStyle::kRoundIcon)
      ->GetComponent<RectTransform>()
      ->Stretch(inset, inset, inset, inset);
  return b;
}

}  // namespace cw
