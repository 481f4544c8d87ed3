/*
 * Moves the player's progress between this device and a cloud copy. A load reads the game server,
 * the local file or the game services and merges what it finds into the progress here; a save
 * writes the local file first and then sends the same text to the server or the game services. The
 * game-services path hands over to GPS and polls the states kept there. The routines exclude each
 * other through busy_, and each one that gets past that test must set lastMessage, hide the wait
 * panel and clear busy_ before it ends.
 */
#include "online/GPSGameCloud.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "game/PlayerData.h"
#include "game/ProgressRecord.h"
#include "online/CommunityAccount.h"
#include "core/OnlineSettings.h"
#include "platform/services/GameServices.h"
#include "platform/services/JsonRequest.h"
#include "online/GPSDialog.h"
#include "persistence/FileHelper.h"
#include "platform/engine/SceneObject.h"
#include "platform/log/Log.h"

namespace cw {

namespace {
// Null when the scene has no GPS component, so its users test it.
GPS* Client() { return GPS::instance(); }

// With a game server set and the player signed in there, the cloud copy is the server's.
bool ServerCloud(std::string* server, std::string* token) {
  *server = OnlineSettings::GameServer();
  *token = CommunityAccount::CurrentToken();
  // Both values are needed; with either one empty, loads and saves go by the game services
  // instead.
  return !server->empty() && !token->empty();
}

// The server takes a device as letters, digits, '-' and '_'.
std::string DeviceName() {
  // Other characters are dropped, not replaced: "ab:12_c" gives "ab12_c". The cast matters because
  // isalnum is undefined for negative char values.
  std::string out;
  for (char c : GameServices::Get().DeviceId())
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') out += c;
  // A name with nothing left becomes "device", so the request path never ends in an empty part;
  // longer names are cut to 64.
  return out.empty() ? "device" : out.substr(0, 64);
}
}  // namespace

// Without a client the state reads as error, not wait, so the routines' waits end at once instead
// of hanging. saveState below does the same.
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
  // Without a dialog, loads and saves still run, just with no panel.
  if (GPSDialog* d = GPSDialog::instance())
    if (SceneObject* w = d->waitPanel.get()) w->SetActive(show);
}

void GPSGameCloud::LoadGame() { StartRoutine(coLoadFullGame()); }
void GPSGameCloud::SaveGame() { StartRoutine(coSaveFullGame()); }
void GPSGameCloud::SaveToFileGame() { StartRoutine(coSaveToFileFullGame()); }

Routine GPSGameCloud::coLoadFullGame() {
  // A second call leaves before it touches the message, the panel or the client's state.
  if (busy_) co_return;
  busy_ = true;
  lastMessage.clear();
  WaitPanel(true);
  GPS* gps = Client();
  std::string server, token;
  // File-exchange mode goes before the server, even when one is set and the player is signed in.
  if (!fileExchange && ServerCloud(&server, &token)) {
    // The server merges the player's copies of every device level by level; ours merges in here.
    auto request = std::make_shared<JsonRequest>();
    request->Send("GET", server + "/api/saves", "", "application/json", token);
    Until answered{[request] { return request->done(); }};
    co_await std::move(answered);
    const nlohmann::json body = nlohmann::json::parse(request->body(), nullptr, false);
    // The order runs from no answer, to a refusal or a body that is not a JSON object, to missing
    // data, to the merge itself, so each message names the first step that failed. Only
    // DeserializeAll touches the progress.
    if (!request->answered()) {
      lastMessage = kServerUnreachable;
    } else if (!request->ok() || !body.is_object()) {
      lastMessage = kServerRefused;
    } else if (!body.contains("data") || !body["data"].is_string()) {
      lastMessage = "No readable cloud copy; nothing was changed.";
    } else if (ProgressRecord::DeserializeAll({body["data"].get<std::string>()}) > 0) {
      lastMessage = "Progress loaded.";
    } else {
      lastMessage = "The cloud copy could not be read; nothing was changed.";
    }
    Log::Info("GPSGameCloud: %s (%s)", lastMessage.c_str(),
              request->answered() ? ("answer " + std::to_string(request->status())).c_str() : request->error().c_str());
    // Keeps the panel up a little longer, so a very quick answer does not make it flash.
    co_await Seconds{0.3f};
    WaitPanel(false);
    busy_ = false;
    // This branch leaves before the common ending below, so it has to hide the panel and clear
    // busy_ itself.
    co_return;
  }
  if (fileExchange) {
    // The file's text is put where a cloud load would leave it, with a final state, so the wait
    // below passes at once. A missing client reads as error there.
    const std::string text = FileHelper::LoadFile(CloudDataFileName());
    if (gps) {
      gps->cloudData = text;
      gps->loadState = text.empty() ? rwStatus::error : rwStatus::success;
    }
  } else if (gps) {
    // Must come before OpenSavedGame, which can set error before it returns; setting wait
    // afterwards would wipe that out and the routine would never end.
    gps->loadState = rwStatus::wait;
    gps->isWrite = false;
    gps->OpenSavedGame(CloudDataFileName());
  }
  // A named wait: GCC 12 destroys a temporary in a co_await twice.
  Until until1{[this] { return loadState() != rwStatus::wait; }};
  co_await std::move(until1);
  // In file-exchange mode cloudCopies is passed over, as it may still hold an earlier cloud read;
  // the next line then takes the file's text from cloudData.
  std::vector<std::string> copies = Client() && !fileExchange ? Client()->cloudCopies : std::vector<std::string>{};
  if (copies.empty() && !cloudData().empty()) copies.push_back(cloudData());
  // The state is tested as well as the text, because cloudData can still hold what an earlier save
  // or load put there.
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
  // The local copy is written before any request, so a cloud save that fails does not hold it
  // back.
  FileHelper::SaveFile(CloudDataFileName(), text);
  std::string server, token;
  if (ServerCloud(&server, &token)) {
    auto request = std::make_shared<JsonRequest>();
    const nlohmann::json body{{"data", text}, {"playedTime", double(PlayerData::totalPlayTime().val())}};
    // The device name is part of the path, so each device writes under its own name and a load
    // gets them merged.
    request->Send("PUT", server + "/api/saves/" + DeviceName(), body.dump(), "application/json", token);
    Until answered{[request] { return request->done(); }};
    co_await std::move(answered);
    lastMessage = request->ok() ? "Progress saved." : request->answered() ? kServerRefused : kServerUnreachable;
    if (!request->ok())
      Log::Warn("GPSGameCloud: the save did not reach %s: %s", server.c_str(),
                request->answered() ? ("answer " + std::to_string(request->status())).c_str() : request->error().c_str());
    co_await Seconds{0.3f};
    WaitPanel(false);
    busy_ = false;
    co_return;
  }
  if (GPS* gps = Client()) {
    // Reset before the open for the same reason as in the load. Without a client this block is
    // skipped, saveState() reads error and the message is "The cloud save failed."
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

// Writes the local file only: neither the server nor the client's states are touched, but busy_
// still keeps it apart from a load that may read the same file.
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
