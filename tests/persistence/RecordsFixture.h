#pragma once
// The real PlayScene with a preference store of its own, for records, solution strings and undo:
// parts placed as the tools panel places them, touched and released over frames, connectors
// dropped where they lie, buttons pressed.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "build/MainIcon.h"
#include "content/PlaySceneFixture.h"
#include "game/GameManager.h"
#include "game/LevelsPackManager.h"
#include "mechanisms/Joint.h"
#include "mechanisms/MotorLinks.h"
#include "persistence/SolutionStorage.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/ScopedTempDir.h"
#include "platform/ui/Button.h"

namespace cw {

class RecordsFixture : public PlaySceneFixture {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    PlaySceneFixture::SetUp();
  }
  void TearDown() override {
    PlaySceneFixture::TearDown();
    pack.reset();
    PreferenceStore::Close();
    Log::SetQuiet(false);
  }

  /// Makes a pack of 60 levels current, read from this test's store, as the level selection does.
  void WithAPack() {
    pack = std::make_unique<LevelsPackManager>("Pack 1", 60, 3, 0, 60);
    GameManager::curLevelsPack = pack.get();
  }

  /// Loads the play screen again, as the level selection would (its level and pack go with
  /// it), and runs its first frame.
  void ReloadScene() {
    PlayState::HandOff({GameController::curLevel, GameManager::curLevelsPack});
    ASSERT_TRUE(SceneManager::LoadNow("PlayScene"));
    scene = SceneManager::Current();
    Frames(1);
  }

  static SceneObject* BodyOf(BuildObject* b) { return b->GetComponent<MainIcon>()->icon->gameObject(); }
  static Vector3 BodyAt(BuildObject* b) { return BodyOf(b)->transform()->position(); }

  /// A player's touch on the object's body: press, a short drag, release, one frame each. (Only
  /// presses on empty space count towards a double tap, so touches may follow each other.)
  void Touch(BuildObject* b) {
    const Vector3 at = BodyAt(b);
    const Vector2 p = Px({at.x, at.y});
    Frames(1, [p] { Input::SetMousePosition(p); });
    Frames(1, [] { Input::SetMouseButton(0, true); });
    Frames(1, [p] { Input::SetMousePosition(p + Vector2{6, 4}); });
    Frames(1, [] { Input::SetMouseButton(0, false); });
    Frames(1);
  }

  /// Taps the canvas button of that name over frames.
  void PressButton(const char* name) {
    SceneObject* o = scene->Find(name);
    ASSERT_NE(o, nullptr) << name;
    Tap(o->GetComponent<RectTransform>()->screenCenter());
    Frames(1);
  }
  bool Interactable(const char* name) const {
    SceneObject* o = scene->Find(name);
    return o && o->GetComponent<Button>()->interactable;
  }

  /// A connector dropped where it stands: it joins the two bodies under its centre.
  BuildObject* Drop(BuildObjectType type, Vector2 at) {
    BuildObject* c = Place(type, at);
    if (c) c->GetComponent<Joint>()->Connect();
    return c;
  }

  std::vector<BuildObject*> All() const { return scene->FindObjectsOfType<BuildObject>(); }
  std::vector<BuildObject*> AllOf(BuildObjectType type) const {
    std::vector<BuildObject*> out;
    for (BuildObject* b : All())
      if (b->type == type) out.push_back(b);
    return out;
  }

  /// The build object owning a body, or null for the background panel.
  static BuildObject* OwnerOf(SceneObject* body) {
    Transform* p = body ? body->transform()->parent() : nullptr;
    return p ? p->gameObject()->GetComponent<BuildObject>() : nullptr;
  }

  /// What a machine is, independent of the order objects were made in: each part by kind with
  /// its body position and layer, each connector with the parts it joins (by those same
  /// descriptions, "panel" for the background) and its motor number.
  static std::string Describe(BuildObject* b) {
    if (!b) return "panel";
    const Vector3 p = BodyAt(b);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s(%.3f,%.3f,%.3f)L%d", BuildObjectTypeName(b->type).c_str(), p.x, p.y, p.z,
                  b->gameObject()->layer());
    std::string out = buf;
    if (const Joint* j = b->GetComponent<Joint>()) {
      if (!j->IsConnected()) return out + " unjoined";
      out += " " + Describe(OwnerOf(j->connectedFrom.get())) + "+" + Describe(OwnerOf(j->connectedTo.get()));
      if (j->fixedJoint) out += " fixed";
      if (j->hinge) out += " hinge";
    }
    if (const MotorLinks* m = b->GetComponent<MotorLinks>()) out += " switch" + std::to_string(m->indx);
    return out;
  }
  std::vector<std::string> Machine() const {
    std::vector<std::string> out;
    for (BuildObject* b : All()) out.push_back(Describe(b));
    std::sort(out.begin(), out.end());
    return out;
  }

  std::string StoreFile() const override { return dir / "prefs.db"; }

  ScopedTempDir dir;
  std::unique_ptr<LevelsPackManager> pack;
};

}  // namespace cw
