/*
 * Reads the replay addresses from the preference store, falling back to the defaults for empty
 * values.
 */
#include "online/OnlineSettings.h"

#include "platform/store/PreferenceStore.h"

namespace cw {

std::string OnlineSettings::ReplayServer() {
  std::string s = PreferenceStore::GetString(kReplayServerKey, kDefaultReplayServer);
  while (!s.empty() && s.back() == '/') s.pop_back();
  // A value made only of slashes is trimmed to nothing and gets the default.
  return s.empty() ? kDefaultReplayServer : s;
}

std::string OnlineSettings::ReplayChannel() {
  std::string s = PreferenceStore::GetString(kReplayChannelKey, kDefaultReplayChannel);
  return s.empty() ? kDefaultReplayChannel : s;
}

}  // namespace cw
