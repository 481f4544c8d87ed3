#pragma once
// The build-object play field of BuildFixture with the depth order beside the factory, and the
// reads the editing tests share: an object's body, its sprite and its handles.
#include <string>
#include <vector>

#include "BuildFixture.h"
#include "build/MainIcon.h"
#include "build/ZOrder.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace cw {

class EditFixture : public BuildFixture {
 protected:
  void SetUp() override {
    BuildFixture::SetUp();
    {
      BuildScope build(scene);
      zOrder = scene->CreateObject("ZOrder")->AddComponent<ZOrder>();
    }
    Frame();
  }

  static SceneObject* BodyOf(BuildObject* b) { return b->GetComponent<MainIcon>()->icon->gameObject(); }
  static SpriteRenderer* SpriteOf(BuildObject* b) { return b->GetComponent<MainIcon>()->icon.get(); }
  static Vector2 BodyAt(BuildObject* b) { return BodyOf(b)->transform()->position(); }
  static Vector2 RootAt(BuildObject* b) { return b->transform()->position(); }
  static float MassOf(BuildObject* b) { return BodyOf(b)->GetComponent<Rigidbody2D>()->mass(); }
  static Vector2 HandleAt(BuildObject* b, const char* name) {
    Transform* t = b->transform()->Find(name);
    EXPECT_NE(t, nullptr) << name;
    return t ? Vector2(t->position()) : Vector2{};
  }

  /// Press, one drag frame per point, release at the last point.
  void Stroke(Vector2 from, const std::vector<Vector2>& through) {
    Press(from);
    for (Vector2 p : through) Drag(p);
    Release(through.empty() ? from : through.back());
  }
  /// A tap on the object's body: it ends selected, its handles shown.
  void Select(BuildObject* b) {
    const Vector2 at = BodyAt(b);
    Press(at);
    Release(at);
  }

  ZOrder* zOrder = nullptr;
};

inline void ExpectNear(Vector2 got, Vector2 want, float eps, const std::string& what = "") {
  EXPECT_NEAR(got.x, want.x, eps) << what;
  EXPECT_NEAR(got.y, want.y, eps) << what;
}

}  // namespace cw
