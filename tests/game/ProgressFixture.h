#pragma once
// A clean preference store in a temp file and a player's progress read afresh from it, on a
// screen of its own (the pack in play is a screen's).
#include <gtest/gtest.h>

#include <string>

#include "core/EventManager.h"
#include "game/GameManager.h"
#include "game/PlayerData.h"
#include "platform/engine/Scene.h"
#include "platform/log/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/ScopedTempDir.h"

namespace cw {

class ProgressFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    EventManager::Clear();
    PlayerData::Reset();
    SceneManager::SetEmpty("Progress");
    ASSERT_TRUE(PreferenceStore::Open(file));
  }
  void TearDown() override {
    SceneManager::Unload();
    PlayerData::Reset();
    PreferenceStore::Close();
    EventManager::Clear();
    Log::SetQuiet(false);
  }
  /// The process starts again on the same store: progress is read from disk.
  void Restart() {
    PlayerData::Reset();
    PreferenceStore::Close();
    ASSERT_TRUE(PreferenceStore::Open(file));
  }
  static LevelsPackManager& Pack() { return PlayerData::packs().front(); }
  /// The pack current and `level` chosen, as the level selection does.
  static LevelsPackManager& Play(int level) {
    GameManager::OnPack(0);
    GameManager::curLevelsPack->SetLastLevel(level);
    return *GameManager::curLevelsPack;
  }

  ScopedTempDir tmp;
  std::string file = tmp / "prefs.db";
};

}  // namespace cw
