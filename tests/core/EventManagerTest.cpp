/*
 * Checks the rules of publishing by event name and the lookup of a scene's singleton. The
 * listeners write to one shared log, so comparing that log shows who was called, how often and in
 * what order. Subscriptions are identified by receiver and method together. The last test swaps
 * scenes to show that the singleton follows the loaded one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/Singleton.h"
#include "platform/engine/Engine.h"

namespace cw {
namespace {

// Shared by all listeners, so it records the order of calls across receivers.
std::vector<std::string> gLog;

// OnEvent needs an int payload, as any_cast throws on another type, and logs it after the id: "a"
// with 3 gives "a:3". OnPlain takes no payload and logs the id alone.
struct Listener {
  std::string id;
  void OnEvent(const std::any& a) { gLog.push_back(id + ":" + std::to_string(std::any_cast<int>(a))); }
  void OnPlain() { gLog.push_back(id); }
};

class EventManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Listeners are locals of their test, so subscriptions left by an earlier one must go before
    // anything is published.
    EventManager::Clear();
    gLog.clear();
  }
};

TEST_F(EventManagerTest, SameReceiverAndMethodRegisterOnce) {
  Listener a{"a"};
  EventManager::Subscribe("ev", {&a, &Listener::OnEvent});
  EventManager::Subscribe("ev", {&a, &Listener::OnEvent});
  EventManager::SetEvent("ev", 3);
  EXPECT_EQ(gLog, (std::vector<std::string>{"a:3"}));
  EXPECT_EQ(EventManager::Count(), 1u);
}

TEST_F(EventManagerTest, TwoReceiversAreCalledInSubscriptionOrderAndResubscribeMovesToEnd) {
  Listener a{"a"}, b{"b"};
  EventManager::Subscribe("ev", {&a, &Listener::OnEvent});
  EventManager::Subscribe("ev", {&b, &Listener::OnEvent});
  EventManager::SetEvent("ev", 1);
  // Subscribing a again replaces its entry and puts it last: the order a, b becomes b, a for the
  // second publish.
  EventManager::Subscribe("ev", {&a, &Listener::OnEvent});
  EventManager::SetEvent("ev", 2);
  EXPECT_EQ(gLog, (std::vector<std::string>{"a:1", "b:1", "b:2", "a:2"}));
}

TEST_F(EventManagerTest, AFreshCallbackUnsubscribesAndNamesAreExact) {
  Listener a{"a"};
  EventManager::Subscribe("ev", {&a, &Listener::OnPlain});
  EventManager::Subscribe("Ev", {&a, &Listener::OnPlain});
  // A newly built callback matches the stored one because receiver and method are equal. The "Ev"
  // subscription stays, as names are case-sensitive.
  EventManager::Unsubscribe("ev", {&a, &Listener::OnPlain});
  EventManager::Unsubscribe("never", {&a, &Listener::OnEvent});  // not registered: no change
  EventManager::SetEvent("ev");
  EventManager::SetEvent("Ev");
  EXPECT_EQ(gLog, (std::vector<std::string>{"a"}));
}

// Changes the subscriptions of "ev" from inside its own callback. late must be set for the two
// modes that use it.
struct Reentrant {
  Listener* late = nullptr;
  std::string mode;
  void OnEvent(const std::any&) {
    gLog.push_back("r");
    if (mode == "subscribe") EventManager::Subscribe("ev", {late, &Listener::OnPlain});
    if (mode == "unsubscribe") EventManager::Unsubscribe("ev", {late, &Listener::OnPlain});
  }
};

TEST_F(EventManagerTest, PublishWalksASnapshot) {
  Listener late{"late"};
  Reentrant sub{&late, "subscribe"};
  EventManager::Subscribe("ev", {&sub, &Reentrant::OnEvent});
  EventManager::SetEvent("ev");
  EXPECT_EQ(gLog, (std::vector<std::string>{"r"}));  // added during the walk: not called yet
  gLog.clear();
  sub.mode = "";
  EventManager::SetEvent("ev");
  EXPECT_EQ(gLog, (std::vector<std::string>{"r", "late"}));

  EventManager::Clear();
  gLog.clear();
  Reentrant unsub{&late, "unsubscribe"};
  EventManager::Subscribe("ev", {&unsub, &Reentrant::OnEvent});
  // late is subscribed after unsub, so its removal happens before its turn in the walk; the other
  // way round would prove nothing.
  EventManager::Subscribe("ev", {&late, &Listener::OnPlain});
  EventManager::SetEvent("ev");
  EXPECT_EQ(gLog, (std::vector<std::string>{"r", "late"}));  // removed during the walk: still called
  gLog.clear();
  EventManager::SetEvent("ev");
  EXPECT_EQ(gLog, (std::vector<std::string>{"r"}));
}

struct Thrower {
  void OnEvent(const std::any&) { throw std::runtime_error("boom"); }
};

// The throwing callback is subscribed first, so an empty log shows that the walk never reached the
// second one.
TEST_F(EventManagerTest, AFailingCallbackStopsTheWalkAndReachesThePublisher) {
  Thrower t;
  Listener after{"after"};
  EventManager::Subscribe("ev", {&t, &Thrower::OnEvent});
  EventManager::Subscribe("ev", {&after, &Listener::OnPlain});
  EXPECT_THROW(EventManager::SetEvent("ev"), std::runtime_error);
  EXPECT_TRUE(gLog.empty());
}

class Controller : public Singleton<Controller> {};

TEST(SingletonTest, FollowsTheLoadedSceneAndReadsEmptyAfterDestroy) {
  SceneManager::Register("SingletonSceneA", [](Scene& s) { s.CreateObject("c")->AddComponent<Controller>(); });
  SceneManager::Register("SingletonSceneB", [](Scene& s) { s.CreateObject("none"); });
  ASSERT_TRUE(SceneManager::LoadNow("SingletonSceneA"));
  Controller* first = Controller::instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Controller::instance(), first);
  // Loading the same scene again builds a new Controller. The check goes through its scene, since
  // first points to the old object and must no longer be used.
  ASSERT_TRUE(SceneManager::LoadNow("SingletonSceneA"));
  Controller* second = Controller::instance();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->gameObject()->scene(), SceneManager::Current());
  ASSERT_TRUE(SceneManager::LoadNow("SingletonSceneB"));
  // The loaded scene has no Controller, so the lookup has to give null and not the previous
  // scene's object.
  EXPECT_EQ(Controller::instance(), nullptr);
  SceneManager::Unload();
  EXPECT_EQ(Controller::instance(), nullptr);
}

}  // namespace
}  // namespace cw
