// A machine of 100 blocks and 120 connectors on the real play screen, run for 10 s of game time
// (600 steps), against the same bodies and joints on bare Box2D; prints the ratios.
//
// The machine: 20 arms side by side, each a chain of 5 upright blocks riveted end to end (two
// rivets at the top joint), hung from the background panel by a motor. The motors rock the arms
// to and fro, all alike, and neighbouring arms lie on different build layers: no arm ever meets
// another, so both worlds do the same work, the joints', whatever small differences there are
// between them. A valid machine: the play screen lets it run.
#include <benchmark/benchmark.h>

#include "BenchData.h"
#include <box2d/box2d.h>

#include <time.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "build/BuildObject.h"
#include "build/ObjectBuilder.h"
#include "content/Screens.h"
#include "content/screens/PlayScene.h"
#include "game/GameController.h"
#include "mechanisms/Joint.h"
#include "mechanisms/MotorLinks.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using namespace cw;

constexpr int kArms = 20;
constexpr int kBlocksPerArm = 5;
constexpr float kDt = 1.0f / 60.0f;
constexpr int kSteps = 600;  // 10 s of game time
constexpr float kArmSpacing = 3.8f;
constexpr float kPivotY = 20;
constexpr float kPitch = 3.5f;  // blocks 4 long, overlapping by 0.5
// The rocking: speed = kRock cos(2 pi t / kPeriod), so each arm sways by about 15 degrees.
constexpr float kRock = 24;  // degrees per second
constexpr float kPeriod = 4;  // seconds

float RockSpeed(int step) { return kRock * std::cos(2 * kPi * float(step) * kDt / kPeriod); }

struct Machine {
  int blocks = 0;
  int connectors = 0;
  std::vector<MotorLinks*> motors;
};

BuildObject* Make(ObjectBuilder* b, BuildObjectType type, Vector2 at, bool front, float angle = 0) {
  GameController::instance()->isCurLayerUp = front;
  BuildObject* o = b->Build(type);
  const float z = o->transform()->position().z;
  o->transform()->SetPosition({at.x, at.y, z});
  o->transform()->SetRotation(angle);
  return o;
}

/// Loads the play screen, builds the machine with the factory, joins every connector where it
/// lies (as dropping it does) and presses play. With `heap`, loose blocks and wheels fall onto
/// the rocking arms too, so the step handles contacts as a player's run does.
Machine BuildMachine(int heap = 0) {
  Log::SetQuiet(true);
  Engine::ResetClock();
  Screens::RegisterAll();
  SceneManager::LoadNow("PlayScene");
  Engine::Frame(kDt);
  ObjectBuilder* builder = ObjectBuilder::instance();
  Machine m;
  std::vector<Joint*> joints;
  auto connector = [&](BuildObjectType type, Vector2 at) {
    BuildObject* c = Make(builder, type, at, true);
    joints.push_back(c->GetComponent<Joint>());
    if (auto* l = c->GetComponent<MotorLinks>()) m.motors.push_back(l);
    ++m.connectors;
  };
  for (int a = 0; a < kArms; ++a) {
    const float x = -36.1f + kArmSpacing * float(a);
    const float top = kPivotY - 1.5f;
    for (int i = 0; i < kBlocksPerArm; ++i) {
      Make(builder, BuildObjectType::rectangle, {x, top - kPitch * float(i)}, a % 2 == 0, 90);
      ++m.blocks;
    }
    connector(BuildObjectType::motor, {x, kPivotY});
    for (int i = 0; i + 1 < kBlocksPerArm; ++i) {
      const float y = top - kPitch * float(i) - 1.75f;
      connector(BuildObjectType::rivet, {x, y});
      if (i == 0) connector(BuildObjectType::rivet, {x + 0.5f, y});
    }
  }
  for (int i = 0; i < heap; ++i) {
    const Vector2 at{-36.0f + 3.6f * float(i % 20), kPivotY + 3 + 3.6f * float(i / 20)};
    Make(builder, i % 2 ? BuildObjectType::circle : BuildObjectType::rectangle, at, (i + i / 20) % 2 == 0,
         float(i * 37 % 360));
  }
  GameController::instance()->isCurLayerUp = true;
  for (Joint* j : joints) j->Connect();
  Engine::Frame(kDt);
  GameController::instance()->OnGameModeButton();
  if (GameController::instance()->isBuildMode) std::fprintf(stderr, "the machine is refused: it does not run\n");
  int joined = 0;
  for (Joint* j : joints) joined += j->IsConnected() ? 1 : 0;
  if (joined != m.connectors) std::fprintf(stderr, "only %d of %d connectors joined\n", joined, m.connectors);
  return m;
}

void Rock(const Machine& m, int step) {
  for (MotorLinks* l : m.motors) l->SetMotorSpeed(RockSpeed(step));
}

// ---- bare Box2D: a copy of the game's world as it stands at the start of the run

/// Box2D's own filtering with the game's layer table: a category per layer, the table as mask.
b2Filter FilterOf(const b2Fixture* f) {
  b2Filter filter;
  const auto* c = reinterpret_cast<const Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
  const int layer = c ? c->gameObject()->layer() : 0;
  filter.categoryBits = static_cast<uint16_t>(1u << layer);
  filter.maskBits = static_cast<uint16_t>(PhysicsLayers::CollisionMask(layer) & 0xffffu);
  return filter;
}

std::unique_ptr<b2World> CopyWorld(b2World* from) {
  auto w = std::make_unique<b2World>(from->GetGravity());
  w->SetContinuousPhysics(from->GetContinuousPhysics());
  std::unordered_map<const b2Body*, b2Body*> bodies;
  // Box2D lists the newest first: made again oldest first, the copy keeps the game's order.
  std::vector<b2Body*> order;
  for (b2Body* b = from->GetBodyList(); b; b = b->GetNext()) order.push_back(b);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    b2Body* b = *it;
    b2BodyDef d;
    d.type = b->GetType();
    d.position = b->GetPosition();
    d.angle = b->GetAngle();
    d.linearVelocity = b->GetLinearVelocity();
    d.angularVelocity = b->GetAngularVelocity();
    d.linearDamping = b->GetLinearDamping();
    d.angularDamping = b->GetAngularDamping();
    d.gravityScale = b->GetGravityScale();
    d.allowSleep = b->IsSleepingAllowed();
    d.awake = b->IsAwake();
    d.fixedRotation = b->IsFixedRotation();
    d.bullet = b->IsBullet();
    b2Body* copy = w->CreateBody(&d);
    std::vector<const b2Fixture*> fixtures;
    for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) fixtures.push_back(f);
    for (auto fit = fixtures.rbegin(); fit != fixtures.rend(); ++fit) {
      const b2Fixture* f = *fit;
      b2FixtureDef fd;
      fd.shape = f->GetShape();
      fd.density = f->GetDensity();
      fd.friction = f->GetFriction();
      fd.restitution = f->GetRestitution();
      fd.isSensor = f->IsSensor();
      fd.filter = FilterOf(f);
      copy->CreateFixture(&fd);
    }
    if (d.type == b2_dynamicBody) {
      b2MassData md;
      b->GetMassData(&md);
      copy->SetMassData(&md);
    }
    bodies[b] = copy;
  }
  std::vector<b2Joint*> jointOrder;
  for (b2Joint* j = from->GetJointList(); j; j = j->GetNext()) jointOrder.push_back(j);
  for (auto jit = jointOrder.rbegin(); jit != jointOrder.rend(); ++jit) {
    b2Joint* j = *jit;
    if (j->GetType() == e_revoluteJoint) {
      auto* r = static_cast<b2RevoluteJoint*>(j);
      b2RevoluteJointDef d;
      d.bodyA = bodies[r->GetBodyA()];
      d.bodyB = bodies[r->GetBodyB()];
      d.localAnchorA = r->GetLocalAnchorA();
      d.localAnchorB = r->GetLocalAnchorB();
      d.referenceAngle = r->GetReferenceAngle();
      d.collideConnected = r->GetCollideConnected();
      d.enableMotor = r->IsMotorEnabled();
      d.motorSpeed = r->GetMotorSpeed();
      d.maxMotorTorque = r->GetMaxMotorTorque();
      d.enableLimit = r->IsLimitEnabled();
      d.lowerAngle = r->GetLowerLimit();
      d.upperAngle = r->GetUpperLimit();
      w->CreateJoint(&d);
    } else if (j->GetType() == e_weldJoint) {
      auto* wj = static_cast<b2WeldJoint*>(j);
      b2WeldJointDef d;
      d.bodyA = bodies[wj->GetBodyA()];
      d.bodyB = bodies[wj->GetBodyB()];
      d.localAnchorA = wj->GetLocalAnchorA();
      d.localAnchorB = wj->GetLocalAnchorB();
      d.referenceAngle = wj->GetReferenceAngle();
      d.stiffness = wj->GetStiffness();
      d.damping = wj->GetDamping();
      d.collideConnected = wj->GetCollideConnected();
      w->CreateJoint(&d);
    }
  }
  return w;
}

// ---- the runs

void BM_Machine_Game(benchmark::State& state) {
  Machine m;
  for (auto _ : state) {
    state.PauseTiming();
    m = BuildMachine();
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) {
      Rock(m, i);
      Engine::Frame(kDt);
    }
  }
  state.counters["blocks"] = m.blocks;
  state.counters["connectors"] = m.connectors;
  SceneManager::Unload();
}

// The simulation alone: the scene's fixed step (components' FixedUpdate, then the physics world
// with its sync of moved transforms, the Box2D step, the write-back and the contact dispatch).
void BM_Machine_GameStep(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    const Machine m = BuildMachine();
    Scene* s = SceneManager::Current();
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) {
      Rock(m, i);
      s->RunFixedStep(kDt);
    }
  }
  SceneManager::Unload();
}

void BM_Machine_World(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    const Machine m = BuildMachine();
    PhysicsWorld* w = PhysicsWorld::Current();
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) {
      Rock(m, i);
      w->FixedStep(kDt);
    }
  }
  SceneManager::Unload();
}

void BM_Machine_Bare(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    BuildMachine();
    std::unique_ptr<b2World> w = CopyWorld(PhysicsWorld::Current()->world());
    SceneManager::Unload();
    std::vector<b2RevoluteJoint*> motors;
    for (b2Joint* j = w->GetJointList(); j; j = j->GetNext())
      if (j->GetType() == e_revoluteJoint && static_cast<b2RevoluteJoint*>(j)->IsMotorEnabled())
        motors.push_back(static_cast<b2RevoluteJoint*>(j));
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) {
      // As the game's hinge does it: the speed, and the two bodies woken.
      for (b2RevoluteJoint* r : motors) {
        r->SetMotorSpeed(RockSpeed(i) * kDeg2Rad);
        r->GetBodyA()->SetAwake(true);
        r->GetBodyB()->SetAwake(true);
      }
      w->Step(kDt, PlayScene::kVelocityIterations, PlayScene::kPositionIterations);
    }
    state.counters["bodies"] = w->GetBodyCount();
    state.counters["joints"] = w->GetJointCount();
    state.counters["contacts"] = w->GetContactCount();
  }
}

// The figure of record: the game's full fixed step (every FixedUpdate, the transform sync, the
// step) and bare Box2D on a copy of the same world, one step of each in turn, so the machine's
// load hits both alike. Reports the ratio of their summed times; goal: at most 1.3.
// Times are this thread's CPU time: a busy machine's waits for a core count for neither.
struct ThreadClock {
  using duration = std::chrono::nanoseconds;
  static std::chrono::time_point<ThreadClock, duration> now() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return std::chrono::time_point<ThreadClock, duration>(duration(int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec));
  }
};

void BM_FixedStep_Interleaved(benchmark::State& state) {
  using Clock = ThreadClock;
  double ratio = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const Machine m = BuildMachine(int(state.range(0)));
    Scene* s = SceneManager::Current();
    std::unique_ptr<b2World> w = CopyWorld(PhysicsWorld::Current()->world());
    std::vector<b2RevoluteJoint*> motors;
    for (b2Joint* j = w->GetJointList(); j; j = j->GetNext())
      if (j->GetType() == e_revoluteJoint && static_cast<b2RevoluteJoint*>(j)->IsMotorEnabled())
        motors.push_back(static_cast<b2RevoluteJoint*>(j));
    state.ResumeTiming();
    Clock::duration game{}, bare{};
    for (int i = 0; i < kSteps; ++i) {
      const auto t0 = Clock::now();
      Rock(m, i);
      s->RunFixedStep(kDt);
      const auto t1 = Clock::now();
      for (b2RevoluteJoint* r : motors) {
        r->SetMotorSpeed(RockSpeed(i) * kDeg2Rad);
        r->GetBodyA()->SetAwake(true);
        r->GetBodyB()->SetAwake(true);
      }
      w->Step(kDt, PlayScene::kVelocityIterations, PlayScene::kPositionIterations);
      const auto t2 = Clock::now();
      game += t1 - t0;
      bare += t2 - t1;
    }
    ratio = std::chrono::duration<double>(game).count() / std::chrono::duration<double>(bare).count();
    state.counters["game_ms"] = std::chrono::duration<double, std::milli>(game).count();
    state.counters["bare_ms"] = std::chrono::duration<double, std::milli>(bare).count();
    state.counters["ratio"] = ratio;
    state.PauseTiming();
    SceneManager::Unload();
    state.ResumeTiming();
  }
}
// 0: the machine alone (joints, few contacts); 100: with a heap of 100 loose parts on it.
BENCHMARK(BM_FixedStep_Interleaved)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

BENCHMARK(BM_Machine_Bare)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9);
BENCHMARK(BM_Machine_World)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9);
BENCHMARK(BM_Machine_GameStep)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9);
BENCHMARK(BM_Machine_Game)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9);

/// Console output as usual, and the medians kept for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
        medians[r.run_name.function_name] = r.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> medians;
};

}  // namespace

int main(int argc, char** argv) {
  cw::bench::UseDataFolder(&argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto bare = reporter.medians.find("BM_Machine_Bare");
  if (bare != reporter.medians.end() && bare->second > 0) {
    std::printf("10 s of a 100-block, 120-connector machine, Box2D iterations %d/%d; bare Box2D %.1f ms\n",
                PlayScene::kVelocityIterations, PlayScene::kPositionIterations, bare->second);
    const struct {
      const char* name;
      const char* what;
    } rows[] = {
        {"BM_Machine_World", "simulation (the game's physics world), goal <= 1.2"},
        {"BM_Machine_GameStep", "the scene's fixed-step phase (every component's FixedUpdate too)"},
        {"BM_Machine_Game", "whole frames (updates, routines, tweens, UI layout; nothing drawn)"},
    };
    for (const auto& r : rows) {
      const auto it = reporter.medians.find(r.name);
      if (it != reporter.medians.end())
        std::printf("  %-70s %7.1f ms  ratio %.3f\n", r.what, it->second, it->second / bare->second);
    }
  }
  benchmark::Shutdown();
  return 0;
}
