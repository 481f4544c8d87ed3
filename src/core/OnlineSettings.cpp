/*
 * Nothing is cached: each getter reads the preference store afresh, so a changed address counts
 * from the next call.
 */
#include "core/OnlineSettings.h"

#include "platform/store/PreferenceStore.h"

namespace cw {

std::string OnlineSettings::ReplayServer() {
  std::string s = PreferenceStore::GetString(kReplayServerKey, kDefaultReplayServer);
  while (!s.empty() && s.back() == '/') s.pop_back();
  // Text of slashes alone, such as "//", is stripped to nothing and gives the default too.
  return s.empty() ? kDefaultReplayServer : s;
}

namespace {
std::string Trimmed(std::string s) {
  while (!s.empty() && (s.back() == '/' || s.back() == ' ')) s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  return s;
}
bool IsHttp(const std::string& s) {
  if (s.rfind("http://", 0) != 0 && s.rfind("https://", 0) != 0) return false;
  if (s.size() > 200 || s.size() <= s.find("//") + 2) return false;
  for (unsigned char c : s)
    if (c <= 0x20 || c >= 0x7f) return false;
  return true;
}
}  // namespace

std::string OnlineSettings::GameServer() {
  // Checked on reading as well, since the key may hold text that SetGameServer did not store.
  const std::string s = Trimmed(PreferenceStore::GetString(kGameServerKey, ""));
  return IsHttp(s) ? s : "";
}

bool OnlineSettings::SetGameServer(const std::string& address) {
  const std::string s = Trimmed(address);
  // Empty text passes and is stored, which clears the server.
  if (!s.empty() && !IsHttp(s)) return false;
  PreferenceStore::SetString(kGameServerKey, s);
  PreferenceStore::Save();
  return true;
}

std::string OnlineSettings::ReplayChannel() {
  std::string s = PreferenceStore::GetString(kReplayChannelKey, kDefaultReplayChannel);
  return s.empty() ? kDefaultReplayChannel : s;
}

}  // namespace cw
