// Objects kept across scene loads: they move with their children, routines and tweens into the
// scene of kept objects, run there every frame, and go only when that scene is cleared.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

namespace cw {
namespace {

struct Counter : Component {
  int updates = 0, destroyed = 0;
  int* ticks = nullptr;
  void Update() override { ++updates; }
  void OnDestroy() override { ++destroyed; }
  Routine coTick() {
    for (;;) {
      co_await Seconds{0.5f};
      ++*ticks;
    }
  }
};

TEST(KeptObjectsTest, AKeptTreeLivesOnThroughLoadsWithItsRoutinesAndTweens) {
  Engine::ResetClock();
  Scene* first = SceneManager::SetEmpty("First");
  SceneObject* root = first->CreateObject("Keeper");
  SceneObject* child = first->CreateObject("Child", root->transform());
  Counter* c = child->AddComponent<Counter>();
  int ticks = 0;
  c->ticks = &ticks;
  c->StartRoutine(c->coTick());
  float faded = 0;
  first->tweens().Float(c, 0, 1, 1.0f, [&faded](float v) { faded = v; });
  Ref<Counter> ref = c;

  SceneManager::DontDestroyOnLoad(child);  // the whole tree goes, from its root
  ASSERT_NE(SceneManager::Persistent(), nullptr);
  EXPECT_EQ(root->scene(), SceneManager::Persistent());
  EXPECT_EQ(child->scene(), SceneManager::Persistent());
  EXPECT_EQ(first->Find("Keeper"), nullptr);
  EXPECT_EQ(first->routines().count(), 0u);
  EXPECT_EQ(first->tweens().count(), 0u);

  Scene* second = SceneManager::SetEmpty("Second");  // a test's fresh start clears them too
  EXPECT_FALSE(ref);
  EXPECT_EQ(SceneManager::Persistent(), nullptr);

  // Again, now through a real load.
  root = second->CreateObject("Keeper");
  c = root->AddComponent<Counter>();
  c->ticks = &ticks;
  c->StartRoutine(c->coTick());
  second->tweens().Float(c, 0, 1, 1.0f, [&faded](float v) { faded = v; });
  ref = c;
  SceneManager::DontDestroyOnLoad(root);
  SceneManager::Register("Third", [](Scene&) {});
  for (int i = 0; i < 30; ++i) Engine::Frame(1.0f / 60);
  ASSERT_TRUE(SceneManager::LoadNow("Third"));
  for (int i = 0; i < 60; ++i) Engine::Frame(1.0f / 60);
  ASSERT_TRUE(ref);
  EXPECT_EQ(ref->updates, 90) << "updated every frame, through the load";
  EXPECT_EQ(ticks, 3);
  EXPECT_FLOAT_EQ(faded, 1);

  SceneManager::ClearPersistent();
  EXPECT_FALSE(ref);
  SceneManager::Unload();
}

}  // namespace
}  // namespace cw
