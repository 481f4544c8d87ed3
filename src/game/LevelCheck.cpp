#include "game/LevelCheck.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "build/BackPanel.h"
#include "build/BuildObjectHelper.h"
#include "build/ObjectOverlap.h"
#include "core/EventManager.h"
#include "game/GameLevel.h"
#include "game/GameController.h"
#include "game/LevelLoader.h"
#include "game/RunRecorder.h"
#include "mechanisms/MotorLinks.h"
#include "mechanisms/MotorRotate.h"
#include "mechanisms/MotorSwitch.h"
#include "persistence/SolutionStorage.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace cw {

namespace {

// A body this far below the level's panel has left the level for good.
constexpr float kOutOfLevelDepth = 30;
// Slower than this (metres and degrees per second), a body counts as at rest.
constexpr float kRestSpeed = 0.05f;
constexpr float kRestSpin = 10;

void PrintLine(const nlohmann::ordered_json& j) {
  std::printf("%s\n", j.dump().c_str());
  std::fflush(stdout);
}

double Rounded(double t) { return std::round(t * 100) / 100; }

// The level's "checkKnob": the knob value the run holds on (0 when absent). The check has no
// hand to push the knob, so a motor level says how far it would be pushed.
bool CheckKnob(int level, float* value, std::string* problem) {
  *value = 0;
  std::optional<nlohmann::json> j = Resources::LoadJson(GameLevel::AssetPath(level));
  if (!j || !j->is_object()) return true;  // the loader has judged the file already
  auto k = j->find("checkKnob");
  if (k == j->end()) return true;
  const bool ok = k->is_number() && std::isfinite(k->get<double>()) && std::fabs(k->get<double>()) <= 1;
  if (!ok) {
    *problem = GameLevel::AssetPath(level) + ".json: checkKnob: a number from -1 to 1 expected";
    return false;
  }
  *value = k->get<float>();
  return true;
}

// Couples every motor to the knob and pushes it, as a player holding it would.
void HoldKnob(Scene* scene, float value) {
  for (MotorLinks* m : scene->FindObjectsOfType<MotorLinks>())
    if (MotorSwitch* sw = m->motorSwitch.get(); sw && !m->isActive) sw->OnClick();
  EventManager::SetEvent(MotorRotate::eMotorRotate, value);
}

}  // namespace

bool LevelCheck::Finished(int* exitCode) {
  if (finished_ && exitCode) *exitCode = exitCode_;
  return finished_;
}

void LevelCheck::Finish(int code) {
  exitCode_ = code;
  finished_ = true;
}

void LevelCheck::Awake() {
  std::optional<GameLevel> asset = GameLevel::Load(GameController::curLevel);
  if (asset && !asset->solution.empty() && SolutionStorage::IsReadable(asset->solution)) {
    RunRecorder::Handoff h;
    h.machine = asset->solution;
    RunRecorder::HandOff(std::move(h));
  }
}

void LevelCheck::Start() {
  finished_ = false;
  exitCode_ = 0;
  StartRoutine(coCheck());
}

bool LevelCheck::AtRest() const {
  float floor = -1e9f;
  if (BackPanel* panel = BackPanel::instance())
    if (auto* box = panel->GetComponent<BoxCollider2D>()) floor = box->bounds().min().y - kOutOfLevelDepth;
  for (Rigidbody2D* rb : scene()->FindObjectsOfType<Rigidbody2D>()) {
    if (!rb->simulated()) continue;
    switch (rb->bodyType()) {
      case Rigidbody2D::BodyType::Static: break;
      case Rigidbody2D::BodyType::Kinematic:
        if (rb->velocity().sqrMagnitude() > 0 || rb->angularVelocity() != 0) return false;
        break;
      case Rigidbody2D::BodyType::Dynamic:
        if (rb->IsSleeping() || rb->position().y < floor) break;
        // A ball creeping across a floor never falls asleep; what crawls this slowly decides nothing.
        if (rb->velocity().magnitude() > kRestSpeed || std::fabs(rb->angularVelocity()) > kRestSpin) return false;
        break;
    }
  }
  return true;
}

Routine LevelCheck::coCheck() {
  const int level = GameController::curLevel;
  // The scene start has built the layout; let its pieces start before judging it.
  co_await NextFrame{};
  GameController* gc = GameController::instance();
  std::string problem = LevelLoader::lastProblem();
  if (!gc) problem = "this screen plays no level";
  if (!problem.empty()) {
    std::fprintf(stderr, "cogwork: level %d is broken: %s\n", level, problem.c_str());
    PrintLine({{"level", level}, {"won", false}, {"error", problem}});
    Finish(2);
    co_return;
  }

  float knob = 0;
  if (!CheckKnob(level, &knob, &problem)) {
    std::fprintf(stderr, "cogwork: level %d is broken: %s\n", level, problem.c_str());
    PrintLine({{"level", level}, {"won", false}, {"error", problem}});
    Finish(2);
    co_return;
  }

  const GameLevel* asset = LevelLoader::currentLevel();
  if (asset && !asset->solution.empty()) {
    // A damaged reference solution would build part of a machine: the level is broken instead.
    if (!SolutionStorage::IsReadable(asset->solution)) {
      const std::string why = GameLevel::AssetPath(level) + ".json: solution: not a readable solution string";
      std::fprintf(stderr, "cogwork: level %d is broken: %s\n", level, why.c_str());
      PrintLine({{"level", level}, {"won", false}, {"error", why}});
      Finish(2);
      co_return;
    }
    // Built as the player's stored machine is when the level opens, within the same limits (the
    // screen's start built it: a run of it then replays exactly).
    if (!RunRecorder::CheckMachine(asset->solution).empty()) {
      const std::string why = GameLevel::AssetPath(level) + ".json: solution: more parts than the level's tools allow";
      std::fprintf(stderr, "cogwork: level %d is broken: %s\n", level, why.c_str());
      PrintLine({{"level", level}, {"won", false}, {"error", why}});
      Finish(2);
      co_return;
    }
  }
  // The player's path: the parts start, the placement checks judge them in a frame of their own,
  // then play is pressed.
  co_await NextFrame{};
  co_await NextFrame{};

  if (Button* b = playButton.get())
    b->onClick.Invoke();
  else
    gc->OnGameModeButton();
  if (gc->isBuildMode) {
    // Refused as a player's run would be.
    const ObjectOverlap* wrong = BuildObjectHelper::FirstError();
    const std::string why = wrong ? wrong->errorMessage : "the run did not start";
    std::fprintf(stderr, "cogwork: level %d: play refused: %s\n", level, why.c_str());
    PrintLine({{"level", level}, {"won", false}, {"error", why}});
    Finish(1);
    co_return;
  }
  // Nobody watches the run: drawing it would only slow the check down.
  Ref<Camera> camera = Camera::main();
  if (camera) camera->SetEnabled(false);
  std::vector<Ref<Canvas>> canvases;
  for (Canvas* c : scene()->FindObjectsOfType<Canvas>())
    if (c->enabled()) {
      canvases.emplace_back(c);
      c->SetEnabled(false);
    }
  const double start = Time::time;
  double restSince = -1;
  bool won = false;
  while (!gc->isBuildMode) {
    if (knob != 0) HoldKnob(scene(), knob);
    co_await NextFrame{};
    if (gc->isWin) {
      won = true;
      break;
    }
    if (Time::time - start >= kMaxRunTime) break;
    if (!AtRest()) {
      restSince = -1;
    } else if (restSince < 0) {
      restSince = Time::time;
    } else if (Time::time - restSince >= kRestTime) {
      break;
    }
  }
  const double runTime = Time::time - start;
  // The last frame is drawn again, for a picture of how the run ended.
  for (Ref<Canvas>& c : canvases)
    if (c) c->SetEnabled(true);
  if (camera || !canvases.empty()) {
    if (camera) camera->SetEnabled(true);
    co_await NextFrame{};
  }
  PrintLine({{"level", level}, {"won", won}, {"time", Rounded(runTime)}, {"stars", gc->stars}});
  Finish(won ? 0 : 1);
}

}  // namespace cw
