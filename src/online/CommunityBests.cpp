/*
 * Fetches the best times of all levels in one request and writes them on the level boards. Start
 * launches coAsk, which waits for the answer, copies the usable rows into a map by level number,
 * then fills each board that has a row. done_ turns true once the final answer is in, or at once
 * when no server is set.
 */
#include "online/CommunityBests.h"

#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "game/PlayTimer.h"
#include "online/CommunityAccount.h"
#include "core/OnlineSettings.h"
#include "platform/engine/Scene.h"
#include "platform/log/Log.h"
#include "platform/log/PlayerNotices.h"
#include "platform/services/JsonRequest.h"
#include "platform/ui/UIText.h"
#include "text/LocalizationText.h"
#include "ui/LevelsUI.h"

namespace cw {

void CommunityBests::Start() {
  const std::string server = OnlineSettings::GameServer();
  if (server.empty()) {
    done_ = true;
    return;
  }
  StartRoutine(coAsk(server, CommunityAccount::CurrentToken()));
}

Routine CommunityBests::coAsk(std::string server, std::string token) {
  // Owned by the routine: leaving the screen ends the wait and cancels the request.
  auto request = std::make_shared<JsonRequest>();
  request->Send("GET", server + "/api/bests", "", "application/json", token);
  Until answered{[request] { return request->done(); }};
  co_await std::move(answered);
  // A token the server no longer knows (its database was reset): the boards without a place.
  if (request->status() == 401 && !token.empty()) {
    Log::Warn("CommunityBests: %s does not know the player; asking without the sign-in", server.c_str());
    // The second request carries no token, so this branch cannot be taken again and the retry
    // happens at most once. done_ stays false until that request is answered.
    StartRoutine(coAsk(server, ""));
    co_return;
  }
  done_ = true;
  const nlohmann::json body = nlohmann::json::parse(request->body(), nullptr, false);
  // An unparsable body fails is_object(), and the order of the tests keeps body["levels"] from
  // being read before it is known to exist.
  if (!request->ok() || !body.is_object() || !body.contains("levels") || !body["levels"].is_array()) {
    Log::Warn("CommunityBests: no best times from %s: %s", server.c_str(),
              request->answered() ? ("answer " + std::to_string(request->status())).c_str() : request->error().c_str());
    PlayerNotices::Post(kUnreachable);
    co_return;
  }
  struct Best {
    double best;
    int rank;
  };
  std::map<int, Best> bests;
  for (const auto& l : body["levels"]) {
    // Checked at the edge: a level number in range, a time that is a time.
    if (!l.is_object() || !l.contains("level") || !l["level"].is_number_integer() || !l.contains("best") ||
        !l["best"].is_number())
      continue;
    const int level = l["level"].get<int>();
    const double best = l["best"].get<double>();
    // Levels 0 and 1000 are dropped, as is a time of 0; the negated test would also reject a NaN.
    if (level < 1 || level > 999 || !(best > 0 && best < 1e6)) continue;
    const int rank = l.contains("rank") && l["rank"].is_number_integer() ? l["rank"].get<int>() : 0;
    // A rank out of range becomes 0, which means no place, while the time is still shown. If a
    // level comes twice, the later row wins.
    bests[level] = {best, rank > 0 && rank < 1000000 ? rank : 0};
  }
  for (LevelsUI* ui : scene()->FindObjectsOfType<LevelsUI>(true)) {
    UIText* t = ui->boardText.get();
    auto it = bests.find(ui->levelNumber());
    // A level without a row keeps its board as it was.
    if (!t || it == bests.end()) continue;
    std::string line = PlayTimer::FormatTime(float(it->second.best));
    if (it->second.rank > 0) line += "  " + LocalizationText::Format(kRank, std::to_string(it->second.rank));
    t->text = line;
    t->gameObject()->SetActive(true);
  }
}

}  // namespace cw
