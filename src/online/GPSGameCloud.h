#pragma once
// Loading and saving the player's progress record through the game services, with a local copy
// "CloudData" written on every save; in file-exchange mode loading reads that local copy.
#include <string>

#include "core/Singleton.h"
#include "online/GPS.h"
#include "platform/engine/Routine.h"

namespace cw {

class GPSGameCloud : public Singleton<GPSGameCloud> {
 public:
  /// Load from the local file instead of the cloud, and leave the dialog's controls alone.
  bool fileExchange = false;
  /// What the last load or save came to, for the dialog to show ("" while none has ended).
  std::string lastMessage;
  static inline const std::string kServerUnreachable =
      "The game server could not be reached: the progress here is kept as it is.";
  static inline const std::string kServerRefused = "The game server did not take the request: the progress here is kept as it is.";

  static std::string CloudDataFileName() { return "CloudData"; }

  rwStatus loadState() const;
  void setLoadState(rwStatus s);
  rwStatus saveState() const;
  void setSaveState(rwStatus s);
  std::string cloudData() const;

  void LoadGame();
  void SaveGame();
  void SaveToFileGame();
  Routine coLoadFullGame();
  Routine coSaveFullGame();
  Routine coSaveToFileFullGame();
  /// A load or save is under way (they share the client's state, so only one runs at a time).
  bool busy() const { return busy_; }

 private:
  void WaitPanel(bool show);
  bool busy_ = false;
};

}  // namespace cw
