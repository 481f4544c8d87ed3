#pragma once
// The real PlayScene on a clean store, with the level pieces of the goals at hand.
#include <string>

#include "content/PlaySceneFixture.h"
#include "content/templates/LevelFigureTemplates.h"
#include "game/GameManager.h"
#include "game/PlayerData.h"
#include "game/SeededRandom.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/ScopedTempDir.h"

namespace cw {

class GoalsFixture : public PlaySceneFixture {
 protected:
  void SetUp() override {
    PlayerData::Reset();
    ASSERT_TRUE(PreferenceStore::Open(file));
    SeededRandom::Shared().Seed(11);
    PlaySceneFixture::SetUp();
  }
  void TearDown() override {
    PlaySceneFixture::TearDown();
    PlayerData::Reset();
    PreferenceStore::Close();
  }

  /// A layout piece, as the level loader places one (x and y from the record, z from the template).
  SceneObject* Piece(const std::string& templ, Vector2 at) {
    SceneObject* o = scene->Instantiate(templ);
    if (o) o->transform()->SetPosition({at.x, at.y, o->transform()->position().z});
    return o;
  }
  /// Frames until `done` holds; false when it still does not after `limit` frames.
  bool FramesUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }

  ScopedTempDir tmp;
  std::string file = tmp / "prefs.db";
};

}  // namespace cw
