#pragma once
// The game's screens (see MenusFixture) with the online services pointed at this test's folder:
// recordings, the cloud folder and the local copy; nothing opens a browser.
#include <chrono>
#include <thread>

#include "../ui/MenusFixture.h"
#include "platform/services/GameServices.h"
#include "platform/services/HttpPost.h"
#include "platform/services/ScreenRecorder.h"
#include "platform/services/SystemShell.h"
#include "platform/store/DataPaths.h"
#include "platform/ui/RectTransform.h"
#include "ui/Dialog.h"

namespace cw {

class OnlineFixture : public MenusFixture {
 protected:
  void SetUp() override {
    MenusFixture::SetUp();
    DataPaths::SetDataDir(tmp / "data");
    ScreenRecorder::Get().SetFolder(tmp / "Replays");
    GameServices::Get().Reset();
    opened.clear();
    SystemShell::opener = [this](const std::string& url) {
      opened.push_back(url);
      return true;
    };
    HttpPost::connectTimeout = 2;
    HttpPost::lowSpeedTime = 1;
    HttpPost::requestTimeout = 2;
  }
  void TearDown() override {
    SceneManager::Unload();
    // The worker must be done with this test's folder before it goes.
    ScreenRecorder::Get().WaitIdle();
    Engine::Frame(dt);
    SystemShell::opener = nullptr;
    GameServices::Get().Reset();
    DataPaths::SetDataDir("");
    MenusFixture::TearDown();
  }

  /// Frames until `done` holds, with a short sleep each, for work on other threads; at most
  /// `limit` frames.
  template <class F>
  bool FramesUntil(F done, int limit = 4000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }
  static bool Shown(const char* name) {
    SceneObject* o = SceneManager::Current()->Find(name);
    Dialog* d = o ? o->GetComponent<Dialog>() : nullptr;
    return d && d->rt->anchoredPosition.y == d->showPosition;
  }
  /// Signs the player in as `name` the way a returning player is: the name is in the store.
  static void SignedIn(const std::string& name) {
    PreferenceStore::SetString("gpsUserName", name);
    PreferenceStore::Save();
  }

  std::vector<std::string> opened;
};

}  // namespace cw
