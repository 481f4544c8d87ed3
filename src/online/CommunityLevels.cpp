/*
 * Fetches pages of shared levels from the game server into a fixed set of rows, and downloads the
 * chosen level to play it. Control runs from Start to ShowPage to coPage, which fills entries_ and
 * the rows in the same order, so that Open can use a row number as an index into entries_. coOpen
 * then fetches that level, checks it, puts it in GameManager::curCustomLevel and loads the play
 * scene. Both routines share busy_, so a list and a level are not requested at the same time.
 */
#include "online/CommunityLevels.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "audio/SoundManager.h"
#include "game/GameManager.h"
#include "game/PlayTimer.h"
#include "online/CommunityAccount.h"
#include "core/OnlineSettings.h"
#include "persistence/CustomLevel.h"
#include "persistence/SolutionStorage.h"
#include "persistence/Utf8.h"
#include "platform/log/Log.h"
#include "platform/services/JsonRequest.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIText.h"
#include "text/Localize.h"
#include "text/LocalizationText.h"
#include "ui/ScreenLoader.h"

namespace cw {

namespace {

// A text from the server as it may be shown: valid UTF-8, no control characters, bounded.
std::string Shown(const nlohmann::json& j, const char* key, size_t max) {
  // A missing key and a value of another type both read as "", so one odd field does not throw.
  if (!j.contains(key) || !j[key].is_string()) return "";
  const std::string s = j[key].get<std::string>();
  // One bad sequence drops the whole text; the byte tests below rely on well-formed UTF-8.
  if (!Utf8::IsValid(s)) return "";
  std::string out;
  size_t chars = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x20 || c == 0x7f) continue;
    // Continuation bytes (10xxxxxx) are not counted, so max is in code points and the cut falls
    // before a lead byte, never inside a character. With max 2, "aéb" is four bytes and gives
    // "aé".
    if ((c & 0xC0) != 0x80 && ++chars > max) break;
    out += char(c);
  }
  return out;
}

}  // namespace

void CommunityLevels::Start() {
  // A community level played before leaves nothing of it in the editor.
  GameManager::curCustomLevel.reset();
  ShowPage(0);
}

// An empty key hides the status line.
void CommunityLevels::Say(const std::string& key) {
  if (UIText* t = status.get()) {
    t->gameObject()->SetActive(!key.empty());
    if (!key.empty()) Localize::Set(t, key);
  }
}

void CommunityLevels::ShowPage(int page) {
  if (busy_ || page < 0) return;
  StartRoutine(coPage(page));
}

Routine CommunityLevels::coPage(int page) {
  const std::string server = OnlineSettings::GameServer();
  // Set before the wait, so ShowPage and Open turn presses away until the answer is in.
  busy_ = true;
  Say(kLoading);
  for (Row& r : rows)
    if (Button* b = r.button.get()) b->gameObject()->SetActive(false);
  // Owned by the routine: leaving the screen ends the wait and cancels the request.
  auto request = std::make_shared<JsonRequest>();
  request->Send("GET", server + "/api/levels?page=" + std::to_string(page) + "&per=" + std::to_string(kPerPage));
  // The condition holds its own shared_ptr to the request, so the request lives as long as the
  // wait does.
  Until answered{[request] { return request->done(); }};
  co_await std::move(answered);
  // Cleared before the answer is judged, so that each exit below leaves the screen usable.
  busy_ = false;
  const nlohmann::json body = nlohmann::json::parse(request->body(), nullptr, false);
  // Text that is not JSON parses to a discarded value rather than throwing, and fails is_object()
  // here. On failure page_ and entries_ keep the last good page, while the rows stay hidden.
  if (!request->ok() || !body.is_object() || !body.contains("levels") || !body["levels"].is_array()) {
    Log::Warn("CommunityLevels: no list from %s: %s", server.c_str(),
              request->answered() ? ("answer " + std::to_string(request->status())).c_str() : request->error().c_str());
    Say(kUnreachable);
    co_return;
  }
  page_ = page;
  entries_.clear();
  for (const auto& l : body["levels"]) {
    if (!l.is_object() || entries_.size() >= rows.size()) continue;
    Entry e;
    e.id = Shown(l, "id", 16);
    // coOpen appends the id to a request path, so only 16 lower-case hex digits are let through.
    // An entry that fails is left out and the next one takes its row.
    if (e.id.size() != 16 || e.id.find_first_not_of("0123456789abcdef") != std::string::npos) continue;
    e.name = Shown(l, "name", 64);
    e.author = Shown(l, "author", 32);
    // A negative count becomes 0, and an absent one keeps the 0 from Entry.
    if (l.contains("plays") && l["plays"].is_number_integer()) e.plays = std::max<long long>(0, l["plays"].get<long long>());
    if (l.contains("bestTime") && l["bestTime"].is_number()) e.best = l["bestTime"].get<double>();
    entries_.push_back(e);
  }
  // Row i shows entries_[i], the pairing Open depends on; rows beyond the entries stay hidden.
  for (size_t i = 0; i < rows.size(); ++i) {
    Row& r = rows[i];
    Button* b = r.button.get();
    if (!b) continue;
    b->gameObject()->SetActive(i < entries_.size());
    if (i >= entries_.size()) continue;
    const Entry& e = entries_[i];
    if (UIText* t = r.name.get()) t->text = e.name;
    if (UIText* t = r.author.get()) t->text = LocalizationText::Format(kBy, e.author);
    if (UIText* t = r.plays.get()) t->text = LocalizationText::Format(kPlays, std::to_string(e.plays));
    // A best time counts only above 0 and below 1e6; the default 0 of a level without one gives
    // the kNoBest text.
    if (UIText* t = r.best.get())
      t->text = e.best > 0 && e.best < 1e6 ? LocalizationText::Format("BEST: {0}", PlayTimer::FormatTime(float(e.best)))
                                           : LocalizationText::GetText(kNoBest);
  }
  Say(entries_.empty() ? kEmpty : "");
  if (UIText* t = pageText.get()) Localize::Set(t, kPage, std::to_string(page_ + 1));
  if (Button* b = prev.get()) b->interactable = page_ > 0;
  // The page's own size is the only hint that more follow. With 12 levels, pages 0 and 1 both hold
  // 6, so next stays enabled and page 2 comes up empty with kEmpty; prev still leads back.
  if (Button* b = next.get()) b->interactable = int(entries_.size()) == kPerPage;
}

void CommunityLevels::Open(int row) {
  if (busy_ || row < 0 || row >= int(entries_.size())) return;
  // The id and name go by value into the routine, which goes on using them after this call has
  // returned.
  StartRoutine(coOpen(entries_[size_t(row)].id, entries_[size_t(row)].name));
}

Routine CommunityLevels::coOpen(std::string id, std::string name) {
  const std::string server = OnlineSettings::GameServer();
  busy_ = true;
  Say(kLoading);
  auto request = std::make_shared<JsonRequest>();
  request->Send("GET", server + "/api/levels/" + id);
  Until answered{[request] { return request->done(); }};
  co_await std::move(answered);
  busy_ = false;
  // No answer at all is told as kUnreachable; an answer that holds no usable level falls to
  // kBroken below.
  if (!request->answered()) {
    Log::Warn("CommunityLevels: %s: %s", server.c_str(), request->error().c_str());
    Say(kUnreachable);
    co_return;
  }
  // Checked as a level file from the disk is: whole, and within the editor's bounds.
  auto level = std::make_shared<CustomLevel>();
  // Deserialize has to come first, as the later tests read the fields it fills; the first test
  // that fails skips the rest.
  if (!request->ok() || !level->Deserialize(request->body()) || level->level.empty() ||
      SolutionStorage::CountItems(level->level) > SolutionStorage::kMaxLevelPieces ||
      SolutionStorage::CountItems(level->solution) > SolutionStorage::kMaxParts ||
      !SolutionStorage::IsReadable(level->level)) {
    Log::Warn("CommunityLevels: level %s refused (answer %ld)", id.c_str(), request->status());
    Say(kBroken);
    co_return;
  }
  if (level->name.empty()) level->name = name;
  // The player plays it from an empty machine: the maker's solution stays theirs.
  level->solution.clear();
  // Set only once the level has passed the checks, and before the scene change. Start resets it
  // when the list opens again.
  GameManager::curCustomLevel = level;
  Log::Info("CommunityLevels: playing %s", id.c_str());
  ScreenLoader::Load(kPlayScene);
}

void CommunityButton::OnButtonClick() {
  SoundManager::Button();
  ScreenLoader::Load(CommunityLevels::kScene);
}

}  // namespace cw
