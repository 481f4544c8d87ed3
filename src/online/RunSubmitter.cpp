/*
 * Offers the best run of a won level for sending and carries it through to an answer. The win
 * event leads to Offer, which remembers the level and shows or hides the button; a click leads to
 * OnSubmit, which checks sign-in and the run file, then starts coSubmit. That coroutine posts the
 * bytes, polls while the check is queued, and turns the final status into one sentence through
 * Tell or Retry. level_ links the offer to the file read later, and busy_ keeps a second
 * submission from starting while one is waiting.
 */
#include "online/RunSubmitter.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>

#include "audio/SoundManager.h"
#include "core/EventManager.h"
#include "game/GameController.h"
#include "game/RunRecorder.h"
#include "online/CommunityAccount.h"
#include "core/OnlineSettings.h"
#include "persistence/RunFile.h"
#include "platform/log/Log.h"
#include "platform/log/PlayerNotices.h"
#include "platform/services/JsonRequest.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIText.h"
#include "ui/WinDialog.h"
#include "text/Localize.h"

namespace cw {

namespace {

// The server's run check waits this long for an answer before it says "queued"; a queued run is
// asked about again for a while.
constexpr int kPolls = 120;
constexpr size_t kMaxRun = 64 * 1024;

// Parsing is told not to throw, so broken text gives a discarded value. That, or JSON of another
// kind, becomes an empty object, because value() throws on anything but an object.
nlohmann::json ParseObject(const std::string& text) {
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  return j.is_object() ? j : nlohmann::json::object();
}

}  // namespace

RunSubmitter* RunSubmitter::AddTo(WinDialog* dialog) {
  RunSubmitter* submit = dialog->gameObject()->AddComponent<RunSubmitter>();
  submit->submitButton = dialog->submitButton;
  submit->rankText = dialog->rankText;
  Ref<RunSubmitter> self = submit;
  if (Button* send = submit->submitButton.get())
    send->onClick.AddListener([self] {
      SoundManager::Button();
      if (self) self->OnSubmit();
    });
  return submit;
}

void RunSubmitter::OnEnable() { EventManager::Subscribe(WinDialog::eWin, {this, &RunSubmitter::OnWin}); }

void RunSubmitter::OnDisable() { EventManager::Unsubscribe(WinDialog::eWin, {this, &RunSubmitter::OnWin}); }

void RunSubmitter::OnWin() { Offer(GameController::curLevel); }

// Needs a level above 0, a live run rather than a replay, a configured server and a token. The
// rank line is hidden either way, so the answer to an earlier run does not stay on the dialog.
void RunSubmitter::Offer(int level) {
  level_ = level;
  const bool can = level > 0 && !RunRecorder::Replaying() && !OnlineSettings::GameServer().empty() &&
                   !CommunityAccount::CurrentToken().empty();
  if (Button* b = submitButton.get()) b->gameObject()->SetActive(can);
  if (UIText* t = rankText.get()) t->gameObject()->SetActive(false);
}

void RunSubmitter::Tell(const std::string& key, const std::string& arg) {
  UIText* t = rankText.get();
  if (!t) return;
  t->gameObject()->SetActive(true);
  Localize::Set(t, key, arg);
}

// Known reasons must match in full. The build refusal is matched by its beginning alone, since
// what follows it varies, and other texts, the empty one included, give the general sentence.
std::string RunSubmitter::RefusalKey(const std::string& reason) {
  // The server's reasons, each with its sentence for the player.
  static const char* const kKnown[][2] = {
      {"the run file is damaged or from another build", "The run file is damaged or from another build."},
      {"only runs of the game's own levels go on a board", "Only runs of the game's own levels go on a board."},
      {"the run did not win", "The run did not win."},
      {"the machine does not win when the run is played", "The machine does not win when the server replays the run."},
      {"the replay played another level than the run names", "The server's replay played another level."},
      {"the run's time is not the time its replay took", "The run's time is not the time its replay took."},
      {"the run's stars are not the stars its replay earned", "The run's stars are not the stars its replay earned."},
      {"the run took longer to check than allowed", "The server could not check the run in time: send it another time."},
      {"the server could not check the run", "The server could not check the run: send it another time."},
  };
  for (const auto& k : kKnown)
    if (reason == k[0]) return k[1];
  if (reason.rfind("the run was made by build ", 0) == 0) return kOtherBuild;
  return kRefused;
}

void RunSubmitter::OnSubmit() {
  if (busy_) return;
  // Read again at the click: the server setting or the sign-in may have changed since Offer.
  const std::string server = OnlineSettings::GameServer();
  const std::string token = CommunityAccount::CurrentToken();
  if (server.empty() || token.empty()) return Tell(kSignIn);
  // Read whole and bounded; the file itself is never touched here.
  std::ifstream in(RunFile::PathFor(level_, "best"), std::ios::binary);
  std::string bytes;
  if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // Checked before anything is sent: a missing file leaves bytes empty, and 65536 bytes still pass
  // while 65537 do not. Only Decode's verdict is used; what goes out is the file's own bytes.
  if (bytes.empty() || bytes.size() > kMaxRun || !RunFile::Decode(bytes, nullptr)) {
    Log::Warn("RunSubmitter: no best run of level %d to send", level_);
    return Tell(kNoRun);
  }
  StartRoutine(coSubmit(server, token, std::move(bytes)));
}

// The strings are taken by value because the coroutine goes on after OnSubmit and its locals are
// gone.
Routine RunSubmitter::coSubmit(std::string server, std::string token, std::string bytes) {
  busy_ = true;
  if (Button* b = submitButton.get()) b->gameObject()->SetActive(false);
  Tell(kSending);
  // Owned by the routine: leaving the screen ends the wait and cancels the request.
  auto request = std::make_shared<JsonRequest>();
  request->Send("POST", server + "/api/runs", bytes, "application/octet-stream", token);
  Until answered{[request] { return request->done(); }};
  co_await std::move(answered);
  nlohmann::json body = ParseObject(request->body());
  long status = request->status();
  // Checks queue on a busy server: ask about the run until it is done.
  for (int i = 0; i < kPolls && status == 202 && body.value("id", "").size() == 16; ++i) {
    // With a second's pause before each of up to 120 polls, a run is followed for at least two
    // minutes. A poll's answer replaces body, so it must carry the 16-character id again for
    // another round; without it the loop ends with the status still 202.
    Tell(kChecking);
    Seconds pause{1};
    co_await std::move(pause);
    auto poll = std::make_shared<JsonRequest>();
    poll->Send("GET", server + "/api/runs/" + body.value("id", ""), "", "application/json", token);
    Until polled{[poll] { return poll->done(); }};
    co_await std::move(polled);
    if (!poll->answered()) {
      // The unanswered poll takes the first request's place, so the answered() tests below see the
      // failure and its error is the one logged.
      request = poll;
      break;
    }
    nlohmann::json j = ParseObject(poll->body());
    const std::string state = j.value("state", "");
    if (state == "accepted") status = 200;
    if (state == "refused") status = 422;
    // Comes after the state tests so that a failing HTTP status wins over the state. A 200 with
    // neither state leaves status at 202, and polling continues.
    if (poll->status() != 200) status = poll->status();
    body = j;
  }
  busy_ = false;
  // True where another try may end differently: no answer, still queued, too many requests, or a
  // server error. A 401, a 422 or an accepted run leaves the button hidden.
  const bool again = !request->answered() || status == 202 || status == 429 || status >= 500;
  if (Button* b = submitButton.get()) b->gameObject()->SetActive(again);
  if (!request->answered()) {
    Log::Warn("RunSubmitter: %s: %s", server.c_str(), request->error().c_str());
    Retry(kUnreachable);
    co_return;
  }
  if (status == 200 && body.value("accepted", false) && body.contains("rank") && body["rank"].is_number_integer()) {
    Log::Info("RunSubmitter: level %d's run taken, rank %d", level_, body["rank"].get<int>());
    Tell(kRank, std::to_string(body["rank"].get<int>()));
    co_return;
  }
  // Prefers "reason", then "error"; a value that is not a string is passed over, since get would
  // throw on it.
  const std::string reason = body.contains("reason") && body["reason"].is_string() ? body["reason"].get<std::string>()
                             : body.contains("error") && body["error"].is_string() ? body["error"].get<std::string>()
                                                                                   : "";
  Log::Warn("RunSubmitter: the server answered %ld: %s", status, reason.c_str());
  if (status == 401) {
    Tell(kSignIn);
    co_return;
  }
  if (status == 422) {
    Tell(RefusalKey(reason));
    co_return;
  }
  // A missing answer has already returned above, so the unreachable sentence here stands for a 429
  // or a 5xx.
  if (again) Retry(status == 202 ? kStillChecking : kUnreachable);
  else Tell(kRefused);
}

void RunSubmitter::Retry(const std::string& key) {
  // Submit is offered again where the answer would stand: the sentence goes to the notice band.
  if (UIText* t = rankText.get()) t->gameObject()->SetActive(false);
  PlayerNotices::Post(key);
}

}  // namespace cw
