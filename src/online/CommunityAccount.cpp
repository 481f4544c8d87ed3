/*
 * Signs a player in by posting the name to the set server and keeping the token it answers with.
 * The token is stored beside an account string made of server and name, and both lookups compare
 * that string with the current settings before they give the token out. One account is kept at a
 * time, so a new sign-in replaces the last.
 */
#include "online/CommunityAccount.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "core/OnlineSettings.h"
#include "platform/log/Log.h"
#include "platform/log/PlayerNotices.h"
#include "platform/services/JsonRequest.h"
#include "platform/store/PreferenceStore.h"

namespace cw {

std::string CommunityAccount::Token(const std::string& name) {
  const std::string server = OnlineSettings::GameServer();
  if (server.empty() || PreferenceStore::GetString(kAccountKey, "") != server + "\n" + name) return "";
  const std::string token = PreferenceStore::GetString(kTokenKey, "");
  return token.size() == 64 ? token : "";
}

std::string CommunityAccount::CurrentToken() {
  // The newline belongs to the prefix: without it a server whose address merely begins with this
  // one's would match too.
  const std::string server = OnlineSettings::GameServer();
  const std::string account = PreferenceStore::GetString(kAccountKey, "");
  if (server.empty() || account.rfind(server + "\n", 0) != 0) return "";
  const std::string token = PreferenceStore::GetString(kTokenKey, "");
  return token.size() == 64 ? token : "";
}

void CommunityAccount::SignIn(const std::string& name) { StartRoutine(coSignIn(name)); }

Routine CommunityAccount::coSignIn(std::string name) {
  // Read once, before the wait, so the token is filed under the server that issued it even if the
  // setting changes meanwhile.
  const std::string server = OnlineSettings::GameServer();
  if (server.empty() || busy_ || !Token(name).empty()) co_return;
  busy_ = true;
  // Owned by the routine: leaving the screen ends the wait and cancels the request.
  auto request = std::make_shared<JsonRequest>();
  request->Send("POST", server + "/api/players", nlohmann::json{{"name", name}}.dump());
  // A named wait: GCC 12 destroys a temporary in a co_await twice.
  Until answered{[request] { return request->done(); }};
  co_await std::move(answered);
  busy_ = false;
  // With exceptions off, a body that is not JSON parses to a discarded value; is_object() is then
  // false and the token stays empty.
  const nlohmann::json body = nlohmann::json::parse(request->body(), nullptr, false);
  const std::string token =
      request->ok() && body.is_object() && body.contains("token") && body["token"].is_string() ? body["token"].get<std::string>()
                                                                                                 : "";
  // A refused or malformed answer ends here, before anything is written, so an account kept
  // earlier stays usable.
  if (token.size() != 64 || token.find_first_not_of("0123456789abcdef") != std::string::npos) {
    Log::Warn("CommunityAccount: no player on %s: %s", server.c_str(),
              request->answered() ? ("answer " + std::to_string(request->status())).c_str() : request->error().c_str());
    PlayerNotices::Post(request->answered() ? kRefused : kUnreachable);
    co_return;
  }
  PreferenceStore::SetString(kTokenKey, token);
  PreferenceStore::SetString(kAccountKey, server + "\n" + name);
  PreferenceStore::Save();
  Log::Info("CommunityAccount: a player of %s now", server.c_str());
}

}  // namespace cw
