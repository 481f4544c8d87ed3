/*
 * Turns the callbacks of GameServices into states and text that a routine can poll. A load and a
 * save both go through OpenSavedGame; when the saved game is open, isWrite decides whether
 * OnSavedGameOpened commits cloudData or reads the copies. The results end in loadState,
 * saveState, cloudData and cloudCopies. Nothing here sets a state back to wait, so a caller that
 * polls must do that before its request, as GPSGameCloud does.
 */
#include "online/GPS.h"

#include <chrono>
#include <ctime>

#include "core/EventManager.h"
#include "game/PlayerData.h"
#include "online/CommunityAccount.h"
#include "platform/log/Log.h"
#include "platform/store/PreferenceStore.h"

namespace cw {

void GPS::ConfigureAndActivate() {
  GameServices& gs = GameServices::Get();
  gs.Configure(true, true);
  gs.Activate();
}

void GPS::SignIn() {
  ConfigureAndActivate();
  // The answer may come after this component is gone, so the callback tests the Ref before
  // JoinServer. The stored preference and the event do not need the component and go ahead without
  // it.
  Ref<GPS> self = this;
  GameServices::Get().Authenticate([self](bool success) {
    // A failed sign-in leaves the preference as it was and sends no event.
    if (!success) return;
    PlayerData::disableGPS().SetVal(false);
    PreferenceStore::Save();
    EventManager::SetEvent(eAuthenticated, true);
    if (self) self->JoinServer();
  });
}

// Reuses the account component on this object, so signing in again does not add a second one.
void GPS::JoinServer() {
  CommunityAccount* account = GetComponent<CommunityAccount>();
  if (!account) account = gameObject()->AddComponent<CommunityAccount>();
  account->SignIn(UserName());
}

void GPS::SignOut() {
  GameServices::Get().SignOut();
  PlayerData::disableGPS().SetVal(true);
  PreferenceStore::Save();
  EventManager::SetEvent(eAuthenticated, false);
}

// Unlike SignIn, this only waits for the answer and logs it: no event, no change of preference and
// no JoinServer.
Routine GPS::coAutanticate() {
  ConfigureAndActivate();
  // -1 means no answer yet, 0 refused, 1 accepted. The value is shared because the callback may
  // outlive the routine's frame.
  auto answered = std::make_shared<int>(-1);
  GameServices::Get().Authenticate([answered](bool ok) { *answered = ok ? 1 : 0; });
  // A named wait: GCC 12 destroys a temporary in a co_await twice.
  Until until1{[answered] { return *answered >= 0; }};
  co_await std::move(until1);
  Log::Info(*answered == 1 ? "Authenticate - OK" : "Authenticate - ERROR");
}

void GPS::OpenSavedGame(const std::string& filename) {
  Ref<GPS> self = this;
  try {
    GameServices::Get().OpenWithAutomaticConflictResolution(
        filename, GameServices::DataSource::ReadCacheOrNetwork, GameServices::ConflictStrategy::UseLongestPlaytime,
        [self](GameServices::Status st, GameServices::Handle game) {
          if (self) self->OnSavedGameOpened(st, game);
        });
  } catch (const std::exception& e) {
    // The request could not be made: the waits end with an error rather than never.
    Log::Warn("OpenSavedGame : %s", e.what());
    loadState = rwStatus::error;
    saveState = rwStatus::error;
  }
}

// A failed open ends both states, whichever of load or save was asked for.
void GPS::OnSavedGameOpened(GameServices::Status status, GameServices::Handle game) {
  if (status != GameServices::Status::Success) {
    loadState = rwStatus::error;
    saveState = rwStatus::error;
    return;
  }
  // isWrite and cloudData are read now, not when the request was made, so another request started
  // in between would change what this one does; busy_ in GPSGameCloud keeps its requests apart. A
  // total play time of 90 is sent as 900000000.
  if (isWrite) {
    // Played time in 100 ns units, as the service keeps durations.
    const int64_t played = int64_t(PlayerData::totalPlayTime().val()) * 10000000;
    SaveGame(game, ToBytes(cloudData), played);
  } else {
    LoadGameData(game);
  }
}

void GPS::SaveGame(GameServices::Handle game, const std::vector<uint8_t>& savedData, int64_t totalPlaytime) {
  const std::time_t now = std::time(nullptr);
  char when[64];
  std::strftime(when, sizeof when, "%m/%d/%Y %H:%M:%S", std::gmtime(&now));
  // The time in the description is UTC, from gmtime, whatever the device's time zone.
  GameServices::MetadataUpdate update{totalPlaytime, std::string("Saved game at ") + when};
  Ref<GPS> self = this;
  GameServices::Get().CommitUpdate(game, update, savedData, [self](GameServices::Status st, GameServices::Handle g) {
    if (self) self->OnSavedGameWritten(st, g);
  });
}

void GPS::OnSavedGameWritten(GameServices::Status status, GameServices::Handle) {
  saveState = status == GameServices::Status::Success ? rwStatus::success : rwStatus::error;
}

void GPS::LoadGameData(GameServices::Handle game) {
  if (!game) {
    Log::Warn("LoadGameData : Exception");
    loadState = rwStatus::error;
    saveState = rwStatus::error;
    return;
  }
  Ref<GPS> self = this;
  GameServices::Get().ReadAllCopies(game, [self](GameServices::Status st, std::vector<std::vector<uint8_t>> copies) {
    if (self) self->OnSavedGamesRead(st, copies);
  });
}

void GPS::OnSavedGameDataRead(GameServices::Status status, const std::vector<uint8_t>& data) {
  // Empty data is passed on as no copies, so it ends as an error even when the status is Success.
  OnSavedGamesRead(status, data.empty() ? std::vector<std::vector<uint8_t>>{} : std::vector<std::vector<uint8_t>>{data});
}

void GPS::OnSavedGamesRead(GameServices::Status status, const std::vector<std::vector<uint8_t>>& copies) {
  // Cleared first, so a failed read leaves no copies of an earlier load. cloudData is not cleared
  // and may still hold older text, so loadState must be checked before using it.
  cloudCopies.clear();
  if (status == GameServices::Status::Success)
    for (const auto& c : copies)
      if (!c.empty()) cloudCopies.push_back(FromBytes(c));
  // Empty copies were skipped above: from "" and "A", cloudCopies holds just "A" and cloudData
  // becomes "A". With none left, the load is an error.
  if (!cloudCopies.empty()) {
    cloudData = cloudCopies.front();
    loadState = rwStatus::success;
  } else {
    loadState = rwStatus::error;
  }
}

void GPS::LoadFile(const std::string& fileName) {
  isWrite = false;
  OpenSavedGame(fileName);
}

void GPS::SaveFile(const std::string& fileName, const std::string& data) {
  // The direction and the text must be in place before the open, because its callback reads both.
  isWrite = true;
  cloudData = data;
  OpenSavedGame(fileName);
}

}  // namespace cw
