/*
 * Builds a fixed scene with a camera, one sprite for each of several shapes, a title and a button,
 * and reports the button's clicks in the state file. Register hands the builder to SceneManager
 * and a provider to StateWriter. Both the button's listener and the provider use one process-wide
 * counter, which lets a scripted run press the button and check the result.
 */
#include "app/TestScene.h"

#include "app/StateWriter.h"
#include "platform/engine/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UIText.h"

namespace cw {

namespace {
// Building the scene again does not reset this, so a check should compare counts before and after.
int gClicks = 0;

// Makes one object with a SpriteRenderer; the scene creates the object, and nothing here keeps a
// pointer to it.
void Sprite(Scene& s, SpriteShape shape, Vector3 pos, Vector2 size, Color c, float rot = 0) {
  auto* o = s.CreateObject("shape");
  o->transform()->SetPosition(pos);
  o->transform()->SetRotation(rot);
  auto* r = o->AddComponent<SpriteRenderer>();
  r->shape = shape;
  r->size = size;
  r->color = c;
}

// The scene builder that Register hands over; it expects to fill a new scene, as it adds its own
// camera and canvas.
void Build(Scene& s) {
  auto* camObj = s.CreateObject("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->transform()->SetPosition({0, 0, -20});
  auto* cam = camObj->AddComponent<Camera>();
  cam->orthographicSize = 6;

  Sprite(s, SpriteShape::Box, {0, -5, 5}, {22, 2}, Color::Hex(0x8d6e52));
  Sprite(s, SpriteShape::RoundedBox, {-5, -2.5f, 0}, {4, 2}, Color::Hex(0xf0a040), 10);
  Sprite(s, SpriteShape::Wheel, {-1, -2.4f, 0}, {3.2f, 3.2f}, Color::Hex(0xd05050));
  Sprite(s, SpriteShape::Motor, {3, -2.6f, 0}, {1.2f, 1.2f}, Color::Hex(0x4f8fd8));
  Sprite(s, SpriteShape::Star, {6, 0, 0}, {1.4f, 1.4f}, Color::Hex(0xf5d142));
  Sprite(s, SpriteShape::Figure, {-7.5f, -3.2f, 0}, {1.2f, 1.6f}, Color::Hex(0x5cc05c));

  Canvas* canvas = UIFactory::CreateCanvas(&s, "Canvas");
  UIText* title = UIFactory::CreateText(canvas->transform(), "Title", "Cogwork engine check", 40, {800, 60});
  title->bold = true;
  title->rectTransform()->Place({0.5f, 1}, {0, -30}, {800, 60});
  Button* b = UIFactory::CreateButton(canvas->transform(), "TestButton", "Press me", {240, 72});
  b->GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -120}, {240, 72});
  // The listener captures nothing and touches only the global counter, so it holds no pointer into
  // the scene.
  b->onClick.AddListener([] { ++gClicks; });
}
}  // namespace

int TestScene::clicks() { return gClicks; }

void TestScene::Register() {
  SceneManager::Register("TestScene", Build);
  StateWriter::AddProvider("testScene", [] {
    Scene* s = SceneManager::Current();
    // The name must match the one registered above. In other scenes the null result makes
    // StateWriter leave the section out.
    if (!s || s->name() != "TestScene") return nlohmann::json();
    return nlohmann::json{{"clicks", gClicks}};
  });
}

}  // namespace cw
