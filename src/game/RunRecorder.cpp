#include "game/RunRecorder.h"

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "build/BuildObjectHelper.h"
#include "build/ObjectBuilder.h"
#include "build/ObjectOverlap.h"
#include "audio/SoundManager.h"
#include "core/EventManager.h"
#include "core/Messages.h"
#include "core/PlayState.h"
#include "game/GameController.h"
#include "game/GameManager.h"
#include "game/LevelLoader.h"
#include "game/PlayTimer.h"
#include "game/SeededRandom.h"
#include "mechanisms/MotorLinks.h"
#include "mechanisms/MotorRotate.h"
#include "mechanisms/MotorSwitch.h"
#include "mechanisms/MotorsPanel.h"
#include "mechanisms/Joint.h"
#include "persistence/CustomLevel.h"
#include "persistence/PlayerSolution.h"
#include "persistence/RectSerialization.h"
#include "platform/store/PreferenceStore.h"
#include "persistence/SolutionStorage.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace cw {

namespace {

double Rounded(double t) { return std::round(t * 100) / 100; }

void PrintLine(const nlohmann::ordered_json& j) {
  std::printf("%s\n", j.dump().c_str());
  std::fflush(stdout);
}

// Motors are told apart by their switch number, which the machine's records keep.
MotorLinks* MotorWithSwitch(Scene* s, int id) {
  for (MotorLinks* m : s->FindObjectsOfType<MotorLinks>())
    if (m->motorSwitch && m->indx == id) return m;
  return nullptr;
}

}  // namespace

bool RunRecorder::Finished(int* exitCode) {
  if (finished_ && exitCode) *exitCode = exitCode_;
  return finished_;
}

bool RunRecorder::Replaying() {
  RunRecorder* r = instance();
  return r && (r->replaying() || r->replayWon_);
}

bool RunRecorder::BuildHandedMachine() {
  if (!handoff_) return false;
  if (const std::string why = CheckMachine(handoff_->machine); !why.empty()) {
    if (!handoff_->run) {
      Messages::Error(why);
      handoff_.reset();
    }
    return false;
  }
  // A custom level's layout is on screen already; the machine goes beside it, as the editor's does.
  if (const GameController* gc = GameController::instance(); gc && gc->isCustomPlayScene) {
    CustomLevel machine;
    machine.solution = handoff_->machine;
    machine.BuildSolution();
    return true;
  }
  // Built as a stored machine is when the level opens, so a replay's world is made the same way.
  const SolutionStorage::PartLimits limits = GameController::PartLimits();
  SolutionStorage::ClearSolution();
  SolutionStorage::String2Solution(handoff_->machine, &limits);
  return true;
}

void RunRecorder::Awake() {
  EventManager::Subscribe(GameController::eSimulationMode, {this, &RunRecorder::OnSimulation});
  EventManager::Subscribe(GameController::eBuildMode, {this, &RunRecorder::OnBuild});
  EventManager::Subscribe(MotorRotate::eMotorRotate, {this, &RunRecorder::OnKnob});
}

namespace {

// The kinds of a solution string's items, in order: a machine built whole from a text has them.
std::vector<std::string_view> Kinds(std::string_view machine) {
  std::vector<std::string_view> out;
  size_t at = 0;
  while (at < machine.size()) {
    size_t end = machine.find(SolutionStorage::SERIALIZE_OBJECT_DELIMITER, at);
    if (end == std::string_view::npos) end = machine.size();
    const std::string_view item = machine.substr(at, end - at);
    if (SolutionStorage::PassOf(item.substr(0, item.find(SolutionStorage::SERIALIZE_TYPE_DELIMITER))) != 0)
      out.push_back(item.substr(0, item.find(SolutionStorage::SERIALIZE_TYPE_DELIMITER)));
    at = end + 1;
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

void RunRecorder::Start() {
  // The text the screen's machine was built from. Written back, a machine reads a little
  // differently (angles from 0 to 360, positions read from the bodies, items in the scene's
  // order), and a replay builds exactly what it is given: a first run of the machine as it
  // opened keeps the text it was built from.
  GameController* gc = GameController::instance();
  if (gc && !gc->isCustomPlayScene) {
    openedAs_ = SolutionStorage::Solution2String();
    const std::string from = handoff_ ? handoff_->machine
                                      : PreferenceStore::GetString(PlayerSolution::Key(GameController::curLevel), "");
    if (!from.empty() && Kinds(from) == Kinds(openedAs_) && CheckMachine(from).empty()) openedWith_ = from;
  }
  if (!handoff_) return;
  Handoff h = std::move(*handoff_);
  handoff_.reset();
  headless_ = h.headless;
  if (headless_) {
    finished_ = false;
    exitCode_ = 0;
  }
  if (!h.run) return;
  run_ = std::move(*h.run);
  last_ = run_;
  StartRoutine(coReplay());
}

void RunRecorder::OnDestroy() {
  EventManager::Unsubscribe(GameController::eSimulationMode, {this, &RunRecorder::OnSimulation});
  EventManager::Unsubscribe(GameController::eBuildMode, {this, &RunRecorder::OnBuild});
  EventManager::Unsubscribe(MotorRotate::eMotorRotate, {this, &RunRecorder::OnKnob});
  // A screen left mid-run still leaves the run as the level's last one.
  if (mode_ == Mode::Recording) EndRecording(false);
}

// ---- recording

void RunRecorder::OnSimulation(const std::any&) {
  // Every run steps in a world made for it, so a later run on this screen replays as exactly as
  // the first: its replay starts on a screen with no history.
  if (PhysicsWorld* w = PhysicsWorld::Of(scene())) w->FreshBeforeNextStep();
  // Shattered glass draws from the game's shared sequence: the replay's starts where the run's did.
  if (mode_ == Mode::Replaying) SeededRandom::Shared().Seed(run_.seed);
  // A tutorial's runs are its script's, not the player's.
  GameController* gc = GameController::instance();
  if (mode_ == Mode::Idle && gc && gc->trainingLevel == 0) BeginRecording();
}

void RunRecorder::OnBuild(const std::any&) {
  if (mode_ == Mode::Recording) {
    Note(RunInput::Kind::Stop, 0, 0);
    EndRecording(false);
  } else if (mode_ == Mode::Replaying) {
    // The player pressed the build button: the replay ends and the machine is theirs.
    EndReplay(true);
  }
}

void RunRecorder::OnKnob(const std::any& arg) {
  if (mode_ != Mode::Recording) return;
  // Every value counts, the same one again too: a motor given a speed wakes its machine.
  if (const auto* v = std::any_cast<float>(&arg)) Note(RunInput::Kind::Knob, 0, *v);
}

void RunRecorder::Note(RunInput::Kind kind, int id, float value) {
  RunInput in;
  in.step = steps_;
  in.kind = kind;
  in.id = id;
  in.value = value;
  run_.inputs.push_back(in);
}

void RunRecorder::BeginRecording() {
  GameController* gc = GameController::instance();
  if (!gc) return;
  run_ = RunRecord{};
  run_.buildId = RunFile::BuildId();
  run_.seed = SeededRandom::Shared().state();
  if (gc->isCustomPlayScene) {
    // The level's own layout travels with the run; the machine was taken as play was pressed.
    const CustomLevel* custom = GameManager::curCustomLevel.get();
    if (!custom) return;
    run_.level = 0;
    run_.customLevel = custom->level;
    run_.machine = custom->solution;
  } else {
    run_.level = GameController::curLevel;
    run_.machine = SolutionStorage::Solution2String();
    if (!openedWith_.empty() && run_.machine == openedAs_) run_.machine = openedWith_;
  }
  openedWith_.clear();
  mode_ = Mode::Recording;
  steps_ = 0;
  paused_ = PlayState::Current().isPaused;
  // What the motors hold as the run starts: the coupled switches and each motor's speed (a motor
  // let go of keeps the speed it had).
  for (MotorLinks* m : scene()->FindObjectsOfType<MotorLinks>()) {
    if (!m->motorSwitch) continue;
    if (m->isActive) Note(RunInput::Kind::Switch, m->indx, 1);
    const Joint* j = m->joint.get();
    if (const HingeJoint2D* h = j ? j->hinge.get() : nullptr; h && h->motor().motorSpeed != 0)
      Note(RunInput::Kind::MotorSpeed, m->indx, h->motor().motorSpeed);
  }
  switchListeners_.clear();
  for (MotorSwitch* sw : scene()->FindObjectsOfType<MotorSwitch>()) {
    const int id = sw->id();
    const int listener = sw->onValueChanged.AddListener([this, id](bool on) {
      if (mode_ == Mode::Recording) Note(RunInput::Kind::Switch, id, on ? 1.0f : 0.0f);
    });
    switchListeners_.emplace_back(Ref<Component>(sw), listener);
  }
}

void RunRecorder::EndRecording(bool won) {
  mode_ = Mode::Idle;
  for (auto& [sw, id] : switchListeners_)
    if (auto* s = static_cast<MotorSwitch*>(sw.get())) s->onValueChanged.RemoveListener(id);
  switchListeners_.clear();
  GameController* gc = GameController::instance();
  run_.won = won;
  run_.steps = steps_;
  run_.stars = gc ? gc->stars : 0;
  // A run left mid-way has a clock that is still counting.
  if (PlayTimer* timer = PlayTimer::instance())
    run_.time = timer->inCount ? float(Time::time) - timer->startTime : timer->GetTime();
  last_ = run_;
  std::string error;
  if (!RunFile::Write(RunFile::PathFor(run_.level, run_.customLevel, "last"), run_, &error))
    Log::Error("%s", error.c_str());
  if (won) {
    const std::string bestPath = RunFile::PathFor(run_.level, run_.customLevel, "best");
    std::optional<RunRecord> best = RunFile::Read(bestPath, nullptr);
    if (RunFile::Better(run_, best) && !RunFile::Write(bestPath, run_, &error)) Log::Error("%s", error.c_str());
  }
}

void RunRecorder::Update() {
  if (mode_ == Mode::Recording) {
    const bool paused = PlayState::Current().isPaused;
    if (paused != paused_) Note(paused ? RunInput::Kind::Pause : RunInput::Kind::Resume, 0, 0);
    paused_ = paused;
  } else if (mode_ == Mode::Replaying) {
    ApplyDue();
  }
}

void RunRecorder::FixedUpdate() {
  if (mode_ == Mode::Idle) return;
  GameController* gc = GameController::instance();
  // The run ends with the step that brought the figure home.
  if (gc && gc->isWin) {
    if (mode_ == Mode::Recording) EndRecording(true);
    else EndReplay(false);
    return;
  }
  if (mode_ == Mode::Replaying) {
    ApplyDue();
    if (mode_ != Mode::Replaying) return;
    if (steps_ >= run_.steps) {
      EndReplay(false);
      return;
    }
  }
  ++steps_;
}

// ---- replay

Routine RunRecorder::coReplay() {
  GameController* gc = GameController::instance();
  const int level = run_.level;
  auto broken = [&](const std::string& why) {
    if (headless_) {
      std::fprintf(stderr, "cogwork: the run cannot be played: %s\n", why.c_str());
      PrintLine({{"level", level}, {"won", false}, {"error", why}});
      exitCode_ = 2;
      finished_ = true;
    } else {
      Messages::Error(why);
    }
  };
  if (!gc) {
    broken("this screen plays no level");
    co_return;
  }
  if (!gc->isCustomPlayScene && !LevelLoader::lastProblem().empty()) {
    broken(LevelLoader::lastProblem());
    co_return;
  }
  if (run_.buildId != RunFile::BuildId()) {
    const std::string why = "the run was made by build " + run_.buildId + ", this is " + RunFile::BuildId() +
                            ": it may play differently";
    if (headless_) std::fprintf(stderr, "cogwork: %s\n", why.c_str());
    else Messages::Error("Run from another build");
    Log::Info("%s", why.c_str());
  }
  // The screen start built the run's machine in place of the stored one; its parts start, the
  // placement checks judge them in a frame of their own, then play is pressed.
  co_await NextFrame{};
  co_await NextFrame{};
  if (const std::string why = CheckMachine(run_.machine); !why.empty()) {
    broken(why);
    co_return;
  }
  co_await NextFrame{};
  mode_ = Mode::Replaying;
  steps_ = 0;
  next_ = 0;
  SetControls(false);
  gc->OnGameModeButton();
  if (gc->isBuildMode) {
    mode_ = Mode::Idle;
    SetControls(true);
    const ObjectOverlap* wrong = BuildObjectHelper::FirstError();
    const std::string why = wrong ? wrong->errorMessage : "the run did not start";
    if (headless_) {
      std::fprintf(stderr, "cogwork: play refused: %s\n", why.c_str());
      PrintLine({{"level", level}, {"won", false}, {"error", why}});
      exitCode_ = 1;
      finished_ = true;
    }
    co_return;
  }
  started_ = Time::time;
  if (!headless_)
    Messages::Toast("Replay");
  ApplyDue();
}

void RunRecorder::ApplyDue() {
  while (mode_ == Mode::Replaying && next_ < run_.inputs.size() && run_.inputs[next_].step <= steps_)
    Apply(run_.inputs[next_++]);
}

void RunRecorder::Apply(const RunInput& in) {
  Scene* s = scene();
  switch (in.kind) {
    case RunInput::Kind::Knob:
      if (MotorRotate* knob = MotorRotate::instance()) {
        // As it was heard, repeats included (the knob itself sends a value once).
        EventManager::SetEvent(MotorRotate::eMotorRotate, in.value);
        SoundManager::MotorRun(std::fabs(in.value));
        knob->oldValue = in.value;
        // The knob shows where the hand held it.
        if (RectTransform* rt = knob->rectTransform.get()) {
          s->tweens().KillAll(rt);
          rt->anchoredPosition.x = knob->startPosX + std::cbrt(in.value) * knob->maxShift;
        }
      }
      break;
    case RunInput::Kind::Switch:
      if (MotorLinks* m = MotorWithSwitch(s, in.id))
        if (MotorSwitch* sw = m->motorSwitch.get(); sw && sw->state() != (in.value != 0)) sw->OnClick();
      break;
    case RunInput::Kind::MotorSpeed:
      if (MotorLinks* m = MotorWithSwitch(s, in.id)) m->SetMotorSpeed(in.value);
      break;
    case RunInput::Kind::Pause:
    case RunInput::Kind::Resume:
      // The machine ran on behind the dialog; the replay only says so.
      paused_ = in.kind == RunInput::Kind::Pause;
      if (!headless_)
        Messages::Toast(paused_ ? "Replay paused" : "Replay");
      break;
    case RunInput::Kind::Stop:
      EndReplay(false);
      break;
  }
}

void RunRecorder::EndReplay(bool stopped) {
  if (mode_ != Mode::Replaying) return;
  mode_ = Mode::Idle;
  GameController* gc = GameController::instance();
  const bool won = gc && gc->isWin;
  replayWon_ = won;
  if (headless_) {
    const double time = won && PlayTimer::instance() ? PlayTimer::instance()->GetTime() : Time::time - started_;
    PrintLine({{"level", run_.level}, {"won", won}, {"time", Rounded(time)}, {"stars", gc ? gc->stars : 0}});
    exitCode_ = won ? 0 : 1;
    finished_ = true;
    return;
  }
  SetControls(true);
  // The run's own stop, or the end of its steps: back to building with the machine.
  if (!stopped && gc && !gc->isWin && !gc->isBuildMode) gc->OnGameModeButton();
}

void RunRecorder::TakeOver() {
  if (mode_ != Mode::Replaying) return;
  EndReplay(false);
  Messages::Toast("Build Mode");
}

void RunRecorder::SetControls(bool enabled) {
  // The replay's hand is on the knob and the switches; the player's presses go past them.
  MotorsPanel* panel = MotorsPanel::instance();
  if (!panel) return;
  CanvasGroup* g = panel->GetComponent<CanvasGroup>();
  if (!g) g = panel->gameObject()->AddComponent<CanvasGroup>();
  g->blocksRaycasts = enabled;
  if (enabled)
    if (MotorRotate* knob = MotorRotate::instance(); knob && knob->oldValue != 0 && knob->oldValue != -2) knob->OnUp();
}

std::string RunRecorder::CheckMachine(std::string_view machine) {
  if (!SolutionStorage::IsReadable(machine)) return "Damaged code";
  const SolutionStorage::PartLimits limits = GameController::PartLimits();
  const ObjectBuilder* builder = ObjectBuilder::instance();
  const float longest = builder ? builder->longestBlock : 0;
  std::map<BuildObjectType, int> counts;
  size_t at = 0;
  while (at < machine.size()) {
    size_t end = machine.find(SolutionStorage::SERIALIZE_OBJECT_DELIMITER, at);
    if (end == std::string_view::npos) end = machine.size();
    const std::string_view item = machine.substr(at, end - at);
    at = end + 1;
    const size_t comma = item.find(SolutionStorage::SERIALIZE_TYPE_DELIMITER);
    if (comma == std::string_view::npos || SolutionStorage::PassOf(item.substr(0, comma)) == 0) continue;
    const std::optional<BuildObjectType> type = ParseBuildObjectType(item.substr(0, comma));
    if (!type) continue;
    auto limit = limits.find(*type);
    if (limit != limits.end() && limit->second >= 0 && ++counts[*type] > limit->second)
      return "The machine has more parts than this level allows";
    // A block past the level's longest would be left out when built, as a part too many is.
    if (*type == BuildObjectType::rectangle && longest > 0) {
      auto rect = RectSerialization::FromText(item.substr(comma + 1));
      if (rect.ok() && std::max(rect->scaleX, rect->scaleY) > longest + 1e-3f)
        return "The machine has more parts than this level allows";
    }
  }
  return {};
}

std::string RunRecorder::MachineCode() {
  return ShareCode::Machine(GameController::curLevel, SolutionStorage::Solution2String());
}

}  // namespace cw
