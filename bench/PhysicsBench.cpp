// Steps one world of 300 dynamic bodies and 200 motor hinges (100 three-body cars driving on a
// long ground) through the physics layer and, built the same way, on bare Box2D; prints the ratio.
// Also: the same cars with each body the child of a root object (as the game's build objects are),
// and parked (motors off, asleep), where only the layer's sync is left.
#include <benchmark/benchmark.h>

#include "BenchData.h"
#include <box2d/box2d.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

using namespace cw;

constexpr int kCars = 100;  // 3 bodies and 2 hinges each
constexpr float kDt = 1.0f / 60.0f;
constexpr float kSpacing = 6;
constexpr float kChassisW = 2, kChassisH = 0.5f, kWheelR = 0.4f, kAxle = 0.7f;
constexpr float kChassisMass = 1, kWheelMass = 0.5f;
constexpr float kMotorSpeed = -360;  // degrees per second: clockwise wheels drive right
constexpr float kMotorTorque = 50;
// Two simulated seconds at 60 steps per second, run before timing starts.
constexpr int kWarmup = 120;
// Twenty simulated seconds. A wheel turning once a second at radius 0.4 rolls about 2.5 units per
// second, so over warm-up and timing a car covers roughly 55 units and stays well on the ground,
// which reaches x = 2100.
constexpr int kSteps = 1200;

// Cars stand 6 apart, from x = 0 to x = 594. Wheel centres are placed 0.6 below this point, at y =
// 0.9; with radius 0.4 they just touch the ground's top at y = 0.5, so nothing drops at the start.
Vector2 ChassisAt(int i) { return {i * kSpacing, 1.5f}; }

// ---- through the layer

struct LayerWorld {
  // The scene owns the objects and the physics system; `world` is a plain pointer into it and is
  // valid only while the scene lives.
  std::unique_ptr<Scene> scene = std::make_unique<Scene>("PhysicsBench");
  PhysicsWorld* world = nullptr;

  /// `asChildren`: each body is the child of its own root object, as the game's build objects are.
  explicit LayerWorld(bool motors, bool asChildren = false) {
    SceneObject* ground = scene->CreateObject("Ground");
    ground->transform()->SetPosition(Vector3{900, 0, 0});
    // Full width and height here, while Box2D's SetAsBox takes halves: 2400 x 1 matches
    // SetAsBox(1200, 0.5) in the bare world. Change both together or the ratio compares different
    // scenes.
    ground->AddComponent<BoxCollider2D>()->SetSize({2400, 1});
    for (int i = 0; i < kCars; ++i) {
      const Vector2 c = ChassisAt(i);
      SceneObject* chassis = Make("Chassis", asChildren);
      chassis->SetLayer(10);
      chassis->transform()->SetPosition(Vector3{c.x, c.y, 0});
      auto* crb = chassis->AddComponent<Rigidbody2D>();
      crb->SetMass(kChassisMass);
      chassis->AddComponent<BoxCollider2D>()->SetSize({kChassisW, kChassisH});
      for (float side : {-1.0f, 1.0f}) {
        SceneObject* wheel = Make("Wheel", asChildren);
        wheel->SetLayer(10);
        wheel->transform()->SetPosition(Vector3{c.x + side * kAxle, c.y - 0.6f, 0});
        wheel->AddComponent<Rigidbody2D>()->SetMass(kWheelMass);
        wheel->AddComponent<CircleCollider2D>()->SetRadius(kWheelR);
        auto* hinge = wheel->AddComponent<HingeJoint2D>();
        hinge->SetConnectedBody(crb);
        hinge->SetUseMotor(motors);
        // Speed and torque are set even for parked cars; SetUseMotor alone separates the two
        // cases, as enableMotor does in the bare world.
        hinge->SetMotor(kMotorSpeed, kMotorTorque);
      }
    }
    world = scene->GetSystem<PhysicsWorld>();
    world->SyncTransforms();
  }
  SceneObject* Make(const char* name, bool asChild) {
    if (!asChild) return scene->CreateObject(name);
    SceneObject* root = scene->CreateObject(std::string(name) + "Root");
    return scene->CreateObject(name, root->transform());
  }
  void Step() { world->FixedStep(kDt); }
};

// ---- bare Box2D, the same bodies, shapes, masses, joints and settings

void SetMass(b2Body* b, float mass) {
  b->ResetMassData();
  b2MassData md;
  b->GetMassData(&md);
  const float c2 = b2Dot(md.center, md.center);
  const float centroidal = (md.I - md.mass * c2) * (mass / md.mass);
  md.mass = mass;
  md.I = centroidal + mass * c2;
  b->SetMassData(&md);
}

struct BareWorld {
  b2World world{b2Vec2(0, -9.81f)};

  explicit BareWorld(bool motors) {
    // Leaves out the time-of-impact pass, which would add work to the steps.
    world.SetContinuousPhysics(false);
    // One definition serves every fixture, with only the shape pointer changed. CreateFixture
    // clones the shape, so the local shapes may go out of scope afterwards.
    b2FixtureDef fd;
    fd.friction = 0.4f;
    fd.density = 1;
    b2BodyDef gd;
    gd.position.Set(900, 0);
    b2Body* ground = world.CreateBody(&gd);
    b2PolygonShape gs;
    gs.SetAsBox(1200, 0.5f);
    fd.shape = &gs;
    ground->CreateFixture(&fd);
    for (int i = 0; i < kCars; ++i) {
      const Vector2 c = ChassisAt(i);
      b2BodyDef bd;
      bd.type = b2_dynamicBody;
      bd.angularDamping = 0.05f;
      bd.position.Set(c.x, c.y);
      b2Body* chassis = world.CreateBody(&bd);
      b2PolygonShape box;
      box.SetAsBox(kChassisW / 2, kChassisH / 2);
      fd.shape = &box;
      chassis->CreateFixture(&fd);
      SetMass(chassis, kChassisMass);
      for (float side : {-1.0f, 1.0f}) {
        // The chassis definition is reused with a new position, so wheels are also dynamic and
        // have the same angular damping.
        bd.position.Set(c.x + side * kAxle, c.y - 0.6f);
        b2Body* wheel = world.CreateBody(&bd);
        b2CircleShape circle;
        circle.m_radius = kWheelR;
        fd.shape = &circle;
        wheel->CreateFixture(&fd);
        SetMass(wheel, kWheelMass);
        // Joined bodies do not collide by default. That matters here: the wheel's top is at y =
        // 1.3 and the chassis' underside at 1.25, so they overlap.
        b2RevoluteJointDef jd;
        jd.bodyA = chassis;
        jd.bodyB = wheel;
        // The wheel's centre seen from the chassis, (-0.7, -0.6) for the left one; with a zero
        // anchor on the wheel, the hinge sits on its axle.
        jd.localAnchorA = chassis->GetLocalPoint(wheel->GetPosition());
        jd.localAnchorB.SetZero();
        jd.enableMotor = motors;
        // Box2D wants radians: -360 degrees per second becomes about -6.28.
        jd.motorSpeed = kMotorSpeed * b2_pi / 180;
        jd.maxMotorTorque = kMotorTorque;
        world.CreateJoint(&jd);
      }
    }
  }
  void Step() { world.Step(kDt, PhysicsWorld::kDefaultVelocityIterations, PhysicsWorld::kDefaultPositionIterations); }
};

// Builds a fresh world for each repetition and warms it up outside the timed loop, so one
// iteration is exactly one step. The arguments go straight to the world's constructor.
template <class World, class... Args>
void Run(benchmark::State& state, Args... args) {
  World w(args...);
  for (int i = 0; i < kWarmup; ++i) w.Step();
  for (auto _ : state) w.Step();
  state.counters["bodies"] = kCars * 3;
  state.counters["hinges"] = kCars * 2;
}

void BM_Driving_Bare(benchmark::State& s) { Run<BareWorld>(s, true); }
void BM_Driving_Layer(benchmark::State& s) { Run<LayerWorld>(s, true); }
void BM_Driving_LayerChildren(benchmark::State& s) { Run<LayerWorld>(s, true, true); }
void BM_Parked_Bare(benchmark::State& s) { Run<BareWorld>(s, false); }
void BM_Parked_Layer(benchmark::State& s) { Run<LayerWorld>(s, false); }

// The repetitions are what make the library compute a median, which the ratios below are taken
// from.
BENCHMARK(BM_Driving_Bare)->Unit(benchmark::kMicrosecond)->Iterations(kSteps)->Repetitions(7);
BENCHMARK(BM_Driving_Layer)->Unit(benchmark::kMicrosecond)->Iterations(kSteps)->Repetitions(7);
BENCHMARK(BM_Driving_LayerChildren)->Unit(benchmark::kMicrosecond)->Iterations(kSteps)->Repetitions(7);
BENCHMARK(BM_Parked_Bare)->Unit(benchmark::kMicrosecond)->Iterations(kSteps)->Repetitions(7);
BENCHMARK(BM_Parked_Layer)->Unit(benchmark::kMicrosecond)->Iterations(kSteps)->Repetitions(7);

/// Console output as usual, and the medians kept for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Here `Run` is the library's result type inherited from the reporter, not the template above.
  // Medians are stored under the bare function name, without the iteration and repetition
  // suffixes, so PrintRatio can look them up by that name.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
        medians[r.run_name.function_name] = r.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> medians;
};

// Prints nothing when either median is absent, as when a filter left that benchmark out, or when
// the bare time is not positive. The "us" holds because these benchmarks are registered in
// microseconds; the adjusted time comes in the registered unit.
void PrintRatio(const RatioReporter& r, const char* what, const char* layer, const char* bare) {
  auto l = r.medians.find(layer), b = r.medians.find(bare);
  if (l == r.medians.end() || b == r.medians.end() || b->second <= 0) return;
  std::printf("%s: layer %.1f us, bare Box2D %.1f us per step, ratio %.3f\n", what, l->second, b->second,
              l->second / b->second);
}

}  // namespace

int main(int argc, char** argv) {
  cw::bench::UseDataFolder(&argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  // The reporter fills its medians during this call, so the ratios can only be printed after it.
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintRatio(reporter, "driving (goal <= 1.15)", "BM_Driving_Layer", "BM_Driving_Bare");
  PrintRatio(reporter, "driving, bodies as children of roots", "BM_Driving_LayerChildren", "BM_Driving_Bare");
  PrintRatio(reporter, "parked, asleep", "BM_Parked_Layer", "BM_Parked_Bare");
  benchmark::Shutdown();
  return 0;
}
