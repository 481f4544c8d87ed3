#include "online/GPSGameCloud.h"

#include "game/ProgressRecord.h"
#include "online/GPSDialog.h"
#include "persistence/FileHelper.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Log.h"

namespace cw {

namespace {
GPS* Client() { return GPS::instance(); }
}  // namespace

rwStatus GPSGameCloud::loadState() const { return Client() ? Client()->loadState : rwStatus::error; }
void GPSGameCloud::setLoadState(rwStatus s) {
  if (GPS* g = Client()) g->loadState = s;
}
rwStatus GPSGameCloud::saveState() const { return Client() ? Client()->saveState : rwStatus::error; }
void GPSGameCloud::setSaveState(rwStatus s) {
  if (GPS* g = Client()) g->saveState = s;
}
std::string GPSGameCloud::cloudData() const { return Client() ? Client()->cloudData : std::string(); }

void GPSGameCloud::WaitPanel(bool show) {
  if (GPSDialog* d = GPSDialog::instance())
    if (SceneObject* w = d->waitPanel.get()) w->SetActive(show);
}

void GPSGameCloud::LoadGame() { StartRoutine(coLoadFullGame()); }
void GPSGameCloud::SaveGame() { StartRoutine(coSaveFullGame()); }
void GPSGameCloud::SaveToFileGame() { StartRoutine(coSaveToFileFullGame()); }

Routine GPSGameCloud::coLoadFullGame() {
  if (busy_) co_return;
  busy_ = true;
  lastMessage.clear();
  WaitPanel(true);
  GPS* gps = Client();
  if (fileExchange) {
    const std::string text = FileHelper::LoadFile(CloudDataFileName());
    if (gps) {
      gps->cloudData = text;
      gps->loadState = text.empty() ? rwStatus::error : rwStatus::success;
    }
  } else if (gps) {
    gps->loadState = rwStatus::wait;
    gps->isWrite = false;
    gps->OpenSavedGame(CloudDataFileName());
  }
  // A named wait: GCC 12 destroys a temporary in a co_await twice.
  Until until1{[this] { return loadState() != rwStatus::wait; }};
  co_await std::move(until1);
  std::vector<std::string> copies = Client() && !fileExchange ? Client()->cloudCopies : std::vector<std::string>{};
  if (copies.empty() && !cloudData().empty()) copies.push_back(cloudData());
  if (loadState() == rwStatus::success && !copies.empty()) {
    // Every device's copy merges level by level; one that is not a progress record changes nothing.
    if (ProgressRecord::DeserializeAll(copies) > 0) {
      lastMessage = "Progress loaded.";
    } else {
      lastMessage = "The cloud copy could not be read; nothing was changed.";
    }
  } else {
    lastMessage = "No readable cloud copy; nothing was changed.";
  }
  Log::Info("GPSGameCloud: %s", lastMessage.c_str());
  co_await Seconds{0.3f};
  WaitPanel(false);
  busy_ = false;
}

Routine GPSGameCloud::coSaveFullGame() {
  if (busy_) co_return;
  busy_ = true;
  lastMessage.clear();
  WaitPanel(true);
  const std::string text = ProgressRecord::Serialize();
  FileHelper::SaveFile(CloudDataFileName(), text);
  if (GPS* gps = Client()) {
    gps->saveState = rwStatus::wait;
    gps->isWrite = true;
    gps->cloudData = text;
    gps->OpenSavedGame(CloudDataFileName());
  }
  // A named wait: GCC 12 destroys a temporary in a co_await twice.
  Until until2{[this] { return saveState() != rwStatus::wait; }};
  co_await std::move(until2);
  lastMessage = saveState() == rwStatus::success ? "Progress saved." : "The cloud save failed.";
  co_await Seconds{0.3f};
  WaitPanel(false);
  busy_ = false;
}

Routine GPSGameCloud::coSaveToFileFullGame() {
  if (busy_) co_return;
  busy_ = true;
  WaitPanel(true);
  FileHelper::SaveFile(CloudDataFileName(), ProgressRecord::Serialize());
  lastMessage = "Progress written to the local file.";
  co_await Seconds{0.3f};
  WaitPanel(false);
  busy_ = false;
}

}  // namespace cw
