/*
 * Offers, sends and reports on the sharing of the level being edited. Update shows the button when
 * sharing is possible; OnShare takes the level's bytes and starts coShare, which posts them and
 * waits for the answer. busy_ is set for the length of that wait: it hides the button and turns a
 * second OnShare away.
 */
#include "online/LevelSharer.h"

#include <cctype>
#include <memory>
#include <nlohmann/json.hpp>

#include "game/GameManager.h"
#include "online/CommunityAccount.h"
#include "core/OnlineSettings.h"
#include "persistence/CustomLevel.h"
#include "platform/log/Log.h"
#include "platform/log/PlayerNotices.h"
#include "platform/services/JsonRequest.h"
#include "text/LocalizationText.h"
#include "ui/ShortMessage.h"

namespace cw {

void LevelSharer::Update() {
  SceneObject* b = shareButton.get();
  if (!b) return;
  const SceneObject* f = follows.get();
  const bool show = f && f->activeSelf() && !busy_ && !OnlineSettings::GameServer().empty() &&
                    !CommunityAccount::CurrentToken().empty();
  if (b->activeSelf() != show) b->SetActive(show);
}

// Works byte by byte, so a space becomes "%20" and a two-byte UTF-8 letter such as C3 A9 becomes
// "%C3%A9". The loop variable is unsigned because isalnum and the index c >> 4 need a value from 0
// to 255.
std::string LevelSharer::Escape(const std::string& text) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += char(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

void LevelSharer::OnShare() {
  if (busy_) return;
  const std::string server = OnlineSettings::GameServer();
  const std::string token = CommunityAccount::CurrentToken();
  if (server.empty() || token.empty()) return;
  // What is on screen now, as the editor's Save takes it.
  CustomLevel& level = GameManager::CustomLevelInMaking();
  level.GetLevel();
  level.GetSolution();
  const std::string bytes = level.Serialize();
  if (bytes.empty() || level.level.empty()) {
    if (ShortMessage* m = ShortMessage::instance()) m->Message(kNotTaken);
    Log::Warn("LevelSharer: the level has no pieces to share");
    return;
  }
  StartRoutine(coShare(server, token, level.name.empty() ? kDefaultName : level.name, bytes));
}

Routine LevelSharer::coShare(std::string server, std::string token, std::string name, std::string bytes) {
  busy_ = true;
  // Owned by the routine: leaving the screen ends the wait and cancels the request.
  auto request = std::make_shared<JsonRequest>();
  request->Send("POST", server + "/api/levels?name=" + Escape(name), bytes, "application/octet-stream", token);
  Until answered{[request] { return request->done(); }};
  co_await std::move(answered);
  // Cleared before the answer is looked at, so each way out below leaves sharing possible again.
  busy_ = false;
  // With exceptions off, a body that is not JSON gives a discarded value; is_object() is then
  // false and the id stays empty.
  const nlohmann::json body = nlohmann::json::parse(request->body(), nullptr, false);
  if (!request->answered()) {
    Log::Warn("LevelSharer: %s: %s", server.c_str(), request->error().c_str());
    PlayerNotices::Post(kUnreachable);
    co_return;
  }
  const std::string id = request->ok() && body.is_object() && body.contains("id") && body["id"].is_string()
                             ? body["id"].get<std::string>()
                             : "";
  ShortMessage* m = ShortMessage::instance();
  // An id is exactly 16 lowercase hex digits. The empty string from a refusal or an odd body fails
  // the length test, so it ends here too.
  if (id.size() != 16 || id.find_first_not_of("0123456789abcdef") != std::string::npos) {
    Log::Warn("LevelSharer: the server answered %ld: %s", request->status(), request->body().substr(0, 200).c_str());
    if (m) m->Message(kNotTaken);
    co_return;
  }
  lastId_ = id;
  Log::Info("LevelSharer: shared as %s", id.c_str());
  if (m) m->Message(LocalizationText::Format(kShared, id));
}

}  // namespace cw
