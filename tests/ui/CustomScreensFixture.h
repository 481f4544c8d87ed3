#pragma once
// The sandbox, the level editor and the play screen of a custom level, driven from the main menu
// as a player drives them: parts pulled from the strips, pieces placed, screens changed.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "MenusFixture.h"
#include "build/BuildObject.h"
#include "build/ObjectBuilder.h"
#include "persistence/LevelFiles.h"
#include "platform/render/Camera.h"
#include "platform/store/DataPaths.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIText.h"
#include "ui/Dialog.h"
#include "ui/ErrorMessage.h"

namespace cw {

class CustomScreensFixture : public MenusFixture {
 protected:
  using T = BuildObjectType;

  // Pictures need a frame; longer frames keep the drawing quick (physics steps at its own rate).
  CustomScreensFixture() {
    frame = {1280, 720};
    dt = 1.0f / 12;
  }
  void SetUp() override {
    MenusFixture::SetUp();
    DataPaths::SetDataDir(tmp.path().string());
    GameManager::curCustomLevel.reset();
  }
  void TearDown() override {
    MenusFixture::TearDown();
    DataPaths::SetDataDir("");
    GameManager::curCustomLevel.reset();
  }

  void Go(const std::string& button, const std::string& screen) {
    Press(button);
    Wait(0.6f);
    ASSERT_EQ(Current(), screen);
  }

  static std::vector<BuildObject*> Objects() { return SceneManager::Current()->FindObjectsOfType<BuildObject>(); }
  static int Count(T type) {
    int n = 0;
    for (BuildObject* b : Objects()) n += b->type == type;
    return n;
  }
  static Vector2 Screen(Vector2 world) {
    const Vector3 s = Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
    return {s.x, s.y};
  }
  /// Presses a strip's button, pulls sideways out of the strip and drops the new part at `world`.
  void Pull(T type, Vector2 world) {
    const Vector2 from = Where("Tool_" + BuildObjectTypeName(type));
    Move(from);
    Down(from);
    for (int i = 1; i <= 6; ++i) Move(from + Vector2{30.0f * float(i), 0});
    const Vector2 to = Screen(world);
    for (int i = 1; i <= 8; ++i) Move(from + Vector2{180, 0} + (to - from - Vector2{180, 0}) * (float(i) / 8));
    Up(to);
    Frames(2);
  }
  /// A level piece or part placed by the editor's own factory, as a drop from the strip leaves it.
  static BuildObject* Place(T type, Vector2 pos) {
    BuildObject* b = ObjectBuilder::instance()->Build(type);
    if (!b) return nullptr;
    b->transform()->SetPosition({pos.x, pos.y, b->transform()->position().z});
    b->gameObject()->SendMessage("UnselectedView");
    return b;
  }
  static std::string ErrorText() {
    ErrorMessage* e = ErrorMessage::instance();
    return e && e->text ? e->text->text : "";
  }
  static bool Shown(const char* dialogName) {
    SceneObject* o = SceneManager::Current()->Find(dialogName);
    Dialog* d = o ? o->GetComponent<Dialog>() : nullptr;
    return d && d->rt && std::abs(d->rt->anchoredPosition.y - d->showPosition) < 1;
  }
};

}  // namespace cw
