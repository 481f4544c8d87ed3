#include "app/GameStateSections.h"

#include "app/StateWriter.h"
#include "content/GameState.h"
#include "game/RunRecorder.h"

namespace cw {

namespace {

// The run under way or played back: what a script waits for and checks.
nlohmann::json Run() {
  RunRecorder* r = RunRecorder::instance();
  if (!r) return nullptr;
  nlohmann::json j{{"recording", r->recording()}, {"replaying", r->replaying()}, {"steps", r->steps()}};
  if (const auto& last = r->lastRun())
    j["last"] = {{"won", last->won}, {"time", last->time}, {"stars", last->stars}, {"steps", last->steps}};
  return j;
}

}  // namespace

void GameStateSections::Register() {
  for (auto& [key, section] : GameState::Sections()) StateWriter::AddProvider(key, section);
  StateWriter::AddProvider("run", &Run);
}

}  // namespace cw
