// The mode switch with its snapshot, stars, the end of a level and the scene start, on a small
// headless scene of bodies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Screens.h"
#include "build/BuildObject.h"
#include "build/ObjectBuilder.h"
#include "build/ObjectOverlap.h"
#include "core/EventManager.h"
#include "game/GameController.h"
#include "game/ObjectsHolder.h"
#include "game/PlayObject.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace cw {
namespace {

using BodyType = Rigidbody2D::BodyType;

// Listens to both mode events and keeps their order. A starsSeenByBuild of -1 means no build event
// has come yet.
struct ModeEvents {
  std::vector<std::string> seen;
  int starsSeenByBuild = -1;
  void OnSimulation() { seen.push_back(GameController::eSimulationMode); }
  void OnBuild() {
    seen.push_back(GameController::eBuildMode);
    // Read during the event itself, which shows whether the controller clears the count before or
    // after telling its subscribers.
    starsSeenByBuild = GameController::instance()->stars;
  }
};

// Tests build a small scene with MakeController and MakeBody, run a frame or more so it starts,
// then call the controller directly as the play button or a goal would. The events member records
// what the controller announces.
class GameControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The subscriptions are shared by the whole process, so old ones go first. Clearing after the
    // Subscribe calls below would drop those too.
    EventManager::Clear();
    Engine::ResetClock();
    scene = SceneManager::SetEmpty();
    EventManager::Subscribe(GameController::eSimulationMode, EventManager::dfnObj(&events, &ModeEvents::OnSimulation));
    EventManager::Subscribe(GameController::eBuildMode, EventManager::dfnObj(&events, &ModeEvents::OnBuild));
  }
  void TearDown() override {
    SceneManager::Unload();
    // The subscriptions point into this fixture's events member and must be gone before the
    // fixture is destroyed.
    EventManager::Clear();
  }

  /// The controller object as a play screen has it; `trainingLevel` is scene data.
  void MakeController(int trainingLevel = 0) {
    BuildScope build(scene);
    SceneObject* o = scene->CreateObject("GameController");
    gc = o->AddComponent<GameController>();
    // Set before any frame runs, so the scene's start sees it: 0 stands for an ordinary level,
    // another value for that tutorial.
    gc->trainingLevel = trainingLevel;
    holder = o->AddComponent<ObjectsHolder>();
  }

  /// A 1x1 body; `withPlayObject` false leaves it as the level made it.
  SceneObject* MakeBody(const char* name, Vector3 pos, float rot, bool withBody = true, bool withPlayObject = true,
                        BodyType inPlay = BodyType::Dynamic) {
    BuildScope build(scene);
    SceneObject* o = scene->CreateObject(name);
    o->transform()->SetPosition(pos);
    o->transform()->SetRotation(rot);
    if (withBody) {
      // Starts Static, as bodies are in build mode; typeInPlay is what a run turns it into.
      o->AddComponent<Rigidbody2D>()->SetBodyType(BodyType::Static);
      o->AddComponent<BoxCollider2D>();
    }
    if (withPlayObject) o->AddComponent<PlayObject>()->typeInPlay = inPlay;
    return o;
  }

  // The object must have a body, so tests check the case's body flag before calling this.
  static BodyType TypeOf(SceneObject* o) { return o->GetComponent<Rigidbody2D>()->bodyType(); }

  // Steps are a fixed 1/60 s, so 30 frames are half a second of play whatever the machine's speed.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Frame(1.0f / 60);
  }

  Scene* scene = nullptr;
  GameController* gc = nullptr;
  ObjectsHolder* holder = nullptr;
  ModeEvents events;
};

// Each case differs in what the snapshot has to cope with: depth, rotation, body type in play, no
// body at all, or no PlayObject.
TEST_F(GameControllerTest, RunAndReturnRestoresTheSnapshot) {
  MakeController();
  struct Case {
    const char* name;
    Vector3 pos;
    float rot;
    bool body, playObject;
    BodyType inPlay;
  };
  const Case cases[] = {
      {"block", {0, 5, -10}, 30, true, true, BodyType::Dynamic},
      {"tilted block", {3, 2, -11.5f}, 300, true, true, BodyType::Dynamic},
      {"kinematic in play", {-4, 1, 0}, 0, true, true, BodyType::Kinematic},
      {"no body", {6, 6, 0}, 45, false, true, BodyType::Dynamic},
      {"level shape", {-6, 0, 0}, 10, true, false, BodyType::Dynamic},
  };
  std::vector<SceneObject*> objs;
  for (const Case& c : cases) objs.push_back(MakeBody(c.name, c.pos, c.rot, c.body, c.playObject, c.inPlay));
  // Destroyed during the run, so the return to build mode meets a snapshot entry whose object is
  // gone.
  SceneObject* doomed = MakeBody("knocked out", {8, 0, 0}, 0);
  Frames(2);
  for (size_t i = 0; i < objs.size(); ++i) {
    if (cases[i].body) {
      EXPECT_EQ(TypeOf(objs[i]), BodyType::Static) << cases[i].name;
    }
  }

  gc->OnGameModeButton();
  ASSERT_FALSE(gc->isBuildMode);
  // Four of the five cases have a PlayObject, and the doomed body makes five.
  EXPECT_EQ(holder->playObjects.size(), 5u);  // every object with a PlayObject, none without
  for (size_t i = 0; i < objs.size(); ++i) {
    if (cases[i].body) {
      EXPECT_EQ(TypeOf(objs[i]), cases[i].playObject ? cases[i].inPlay : BodyType::Static) << cases[i].name;
    }
  }
  Frames(30);
  // Half a second of free fall at 9.81 is about 1.2 units, from 5 to roughly 3.8, well below the
  // limit.
  EXPECT_LT(objs[0]->transform()->position().y, 4.5f) << "a dynamic block falls";
  // Things the run does to objects outside the physics.
  objs[3]->transform()->SetPosition({0, -20, 0});
  // Moved by hand to show that the return leaves it there: without a PlayObject it is not in the
  // snapshot.
  objs[4]->transform()->SetPosition({-6, 3, 0});
  scene->Destroy(doomed);
  // Gives the destruction a frame to take effect before the mode switches back.
  Frames(1);

  gc->OnGameModeButton();
  ASSERT_TRUE(gc->isBuildMode);
  for (size_t i = 0; i < objs.size(); ++i) {
    const Case& c = cases[i];
    const Vector3 p = objs[i]->transform()->position();
    if (!c.playObject) {
      EXPECT_EQ(p, Vector3(-6, 3, 0)) << "an object without PlayObject is not touched";
      continue;
    }
    EXPECT_NEAR(p.x, c.pos.x, 1e-4f) << c.name;
    EXPECT_NEAR(p.y, c.pos.y, 1e-4f) << c.name;
    EXPECT_NEAR(p.z, c.pos.z, 1e-4f) << c.name;
    // Compared around the circle, so an angle of 300 read back as -60 still counts as equal.
    EXPECT_NEAR(Mathf::DeltaAngle(objs[i]->transform()->eulerZ(), c.rot), 0, 1e-3f) << c.name;
    if (c.body) {
      EXPECT_EQ(TypeOf(objs[i]), BodyType::Static) << c.name;
    }
  }
  // Back in build mode the bodies hold still.
  Frames(30);
  // A body left Dynamic would have fallen again in these 30 frames.
  EXPECT_NEAR(objs[0]->transform()->position().y, 5, 1e-4f);
  // The exact list also rules out a repeated event for one switch.
  EXPECT_EQ(events.seen, (std::vector<std::string>{"eSimulationMode", "eBuildMode"}));
}

TEST_F(GameControllerTest, SecondRunTakesAFreshSnapshot) {
  MakeController();
  SceneObject* block = MakeBody("block", {0, 5, 0}, 0);
  Frames(1);
  gc->OnGameModeButton();
  Frames(20);
  gc->OnGameModeButton();
  // The second return must lead here. A snapshot kept from the first run would put the block back
  // at (0, 5).
  block->transform()->SetPosition({2, 8, 0});  // the player moves it in build mode
  Frames(1);
  gc->OnGameModeButton();
  Frames(20);
  gc->OnGameModeButton();
  EXPECT_NEAR(block->transform()->position().x, 2, 1e-4f);
  EXPECT_NEAR(block->transform()->position().y, 8, 1e-4f);
  // Two runs, each with one simulation and one build event.
  EXPECT_EQ(events.seen.size(), 4u);
}

TEST_F(GameControllerTest, PlacementErrorRefusesTheRun) {
  MakeController();
  SceneObject* block = MakeBody("block", {0, 5, 0}, 0);
  SceneObject* wrong = MakeBody("overlapping", {0, 5, 0}, 0);
  BuildObject* wrongObject = nullptr;
  {
    // The inner block ends the build scope before the first frame runs.
    BuildScope build(scene);
    wrongObject = wrong->AddComponent<BuildObject>();
    // The error is set by hand, so the test does not depend on how overlaps are found.
    wrong->AddComponent<ObjectOverlap>()->SetError(true);
  }
  Frames(1);
  // Starts from no selection, so the one seen below can only come from the refused press.
  ObjectBuilder::SetSelectedObject(nullptr);

  gc->OnGameModeButton();
  // A refused press must leave no trace: same mode, no event, no snapshot, and bodies still
  // Static.
  EXPECT_TRUE(gc->isBuildMode);
  EXPECT_TRUE(events.seen.empty());
  EXPECT_TRUE(holder->playObjects.empty());
  EXPECT_EQ(TypeOf(block), BodyType::Static);
  EXPECT_EQ(ObjectBuilder::selectedObject(), wrongObject) << "the faulty object is selected";

  // Fixed, the same press runs and clears the selection.
  wrong->GetComponent<ObjectOverlap>()->SetError(false);
  gc->OnGameModeButton();
  EXPECT_FALSE(gc->isBuildMode);
  EXPECT_EQ(ObjectBuilder::selectedObject(), nullptr);
  EXPECT_EQ(TypeOf(block), BodyType::Dynamic);
}

TEST_F(GameControllerTest, StarsCountDuringTheRunOnly) {
  MakeController();
  Frames(1);
  gc->OnGameModeButton();
  // Called directly, with no star in the scene, so the count depends on the calls alone.
  for (int i = 0; i < 7; ++i) gc->OnStar();  // not bounded by the stars of the level
  EXPECT_EQ(gc->stars, 7);
  gc->OnGameModeButton();
  // Pins the order on return: subscribers are told first, then the count goes back to 0.
  EXPECT_EQ(events.starsSeenByBuild, 7) << "subscribers still see the run's count";
  EXPECT_EQ(gc->stars, 0);
}

TEST_F(GameControllerTest, WinningInATutorialFreezesAtOnce) {
  // A nonzero trainingLevel makes this a tutorial, which takes the short path at the end: no
  // sequence and no delay.
  MakeController(3);
  SceneObject* block = MakeBody("block", {0, 5, 0}, 0);
  Frames(1);
  EXPECT_EQ(GameController::curLevel, 3);
  gc->OnGameModeButton();
  Frames(5);
  gc->OnEndLevel();
  EXPECT_TRUE(gc->isWin);
  // No frame has run since OnEndLevel, so the freeze happened inside that call.
  EXPECT_EQ(TypeOf(block), BodyType::Static);
  EXPECT_FALSE(gc->isBuildMode) << "winning does not change the mode";
  // With no routine left running, nothing more is due to follow the win.
  EXPECT_EQ(scene->routines().count(), 0u);
}

TEST_F(GameControllerTest, WinningALevelFreezesAfterAFrameAndRunsTheSequence) {
  MakeController();
  SceneObject* block = MakeBody("block", {0, 5, 0}, 0);
  Frames(1);
  gc->OnGameModeButton();
  Frames(5);
  gc->OnEndLevel();
  EXPECT_TRUE(gc->isWin);
  // Unlike in a tutorial, the freeze is left to the sequence, so the body is still Dynamic when
  // the call returns.
  EXPECT_EQ(TypeOf(block), BodyType::Dynamic);
  Frames(2);
  EXPECT_EQ(TypeOf(block), BodyType::Static);
  const float frozenAt = block->transform()->position().y;
  // Six seconds, enough for the whole sequence to finish.
  Frames(60 * 6);
  // Exact equality is meant: a Static body must not drift at all.
  EXPECT_EQ(block->transform()->position().y, frozenAt);
  EXPECT_EQ(scene->routines().count(), 0u) << "the sequence ends";
  EXPECT_TRUE(gc->isWin);
}

TEST_F(GameControllerTest, SceneStartByScreenKind) {
  struct Case {
    int trainingLevel;
    int curLevelAfter;
  };
  // The launch asks for level 12 both times. The ordinary screen takes it, while the tutorial uses
  // its own number, 4.
  const Case cases[] = {{0, 12}, {4, 4}};
  for (const Case& c : cases) {
    // The member is replaced as well, because MakeController builds into whatever scene it points
    // to.
    scene = SceneManager::SetEmpty();
    Screens::SetLaunch(12, false);
    // Set to true first, so that finding it false afterwards proves the scene start resets it.
    GameController::hasRecord = true;
    MakeController(c.trainingLevel);
    Frames(1);
    EXPECT_EQ(GameController::curLevel, c.curLevelAfter) << c.trainingLevel;
    EXPECT_FALSE(GameController::hasRecord);
    EXPECT_TRUE(gc->isBuildMode);
    EXPECT_EQ(gc->stars, 0);
  }
}

}  // namespace
}  // namespace cw
