#pragma once
// The client side of the game-services account: sign-in, sign-out and the saved game requests,
// whose callbacks only set the request states and the data.
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "platform/engine/Routine.h"
#include "platform/services/GameServices.h"

namespace cw {

// Both success and error end a wait; wait is also the value before the first request.
enum class rwStatus { wait = 0, success = 1, error = 2 };

class GPS : public Singleton<GPS> {
 public:
  static inline const std::string eAuthenticated = "eAuthenticated";
  rwStatus loadState = rwStatus::wait;
  rwStatus saveState = rwStatus::wait;
  bool isWrite = true;
  std::string cloudData;
  /// After a load: the text of every copy of the player, `cloudData` (the longest played) first.
  std::vector<std::string> cloudCopies;

  void SignIn();
  void SignOut();
  /// With a community server set: the signed-in name becomes (or is again) a player there.
  void JoinServer();
  Routine coAutanticate();
  void OpenSavedGame(const std::string& filename);
  void OnSavedGameOpened(GameServices::Status status, GameServices::Handle game);
  void SaveGame(GameServices::Handle game, const std::vector<uint8_t>& savedData, int64_t totalPlaytime);
  void OnSavedGameWritten(GameServices::Status status, GameServices::Handle game);
  void LoadGameData(GameServices::Handle game);
  void OnSavedGameDataRead(GameServices::Status status, const std::vector<uint8_t>& data);
  void OnSavedGamesRead(GameServices::Status status, const std::vector<std::vector<uint8_t>>& copies);
  void LoadFile(const std::string& fileName);
  void SaveFile(const std::string& fileName, const std::string& data);

  // Copies byte for byte, zero bytes included, so FromBytes gives back the same string.
  static std::vector<uint8_t> ToBytes(const std::string& s) { return {s.begin(), s.end()}; }
  static std::string FromBytes(const std::vector<uint8_t>& b) { return {b.begin(), b.end()}; }
  static bool IsAuthenticated() { return GameServices::Get().authenticated(); }
  static const std::string& UserName() { return GameServices::Get().userName(); }

 private:
  static void ConfigureAndActivate();
};

}  // namespace cw
