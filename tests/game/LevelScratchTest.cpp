// Local design harness (not committed): plays a level with hand-placed blocks and reports.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>
#include "build/BuildObject.h"
#include "build/ObjectBuilder.h"
#include "content/Screens.h"
#include "core/EventManager.h"
#include "game/GameController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Display.h"
#include "platform/render/Image.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "build/MainIcon.h"
#include "platform/render/SpriteRenderer.h"

namespace cw {
// Plays one level from a JSON description in the LV environment variable and prints a single
// RESULT line; without the variable the test is skipped. It places the parts, adds any joints,
// lets the scene run for a second in build mode, then starts the run and steps it frame by frame.
// The win time and the stars are worked out here from positions, not read from the game's own
// counters.
TEST(LevelScratch, Play) {
  const char* spec = std::getenv("LV");
  if (!spec) GTEST_SKIP();
  nlohmann::json j = nlohmann::json::parse(spec);
  ASSERT_TRUE(Display::Open(1280, 720, true, "t", nullptr));
  EventManager::Clear(); Input::Reset(); Engine::ResetClock();
  GameController::curLevel = j["level"];
  Screens::RegisterAll();
  ASSERT_TRUE(SceneManager::LoadNow("PlayScene"));
  Scene* s = SceneManager::Current();
  auto frames = [](int n) { for (int i = 0; i < n; ++i) { Input::BeginFrame(); Display::BeginFrame(Color::black()); Engine::Frame(1.0f / 60); } };
  frames(2);
  // Each part is an array of x, y and rotation, with an optional fourth number for the type;
  // without it the part is a rectangle.
  for (auto& p : j["parts"]) {
    BuildObjectType t = p.size() > 3 ? BuildObjectType(p[3].get<int>()) : BuildObjectType::rectangle;
    BuildObject* b = ObjectBuilder::instance()->Build(t);
    b->transform()->SetPosition({p[0].get<float>(), p[1].get<float>(), b->transform()->position().z});
    b->transform()->SetRotation(p[2].get<float>());
    b->gameObject()->SendMessage("UnselectedView");
  }
  // Joint entries index this list, in the order the scene returns it, and not the "parts" array of
  // the description.
  std::vector<BuildObject*> parts = s->FindObjectsOfType<BuildObject>();
  auto body = [&](int i) { return parts[size_t(i)]->GetComponent<MainIcon>()->icon->gameObject(); };
  // A joint is body, other body, motor speed and optionally both anchor coordinates. A negative
  // second index sets no connected body, and a speed of 0 leaves the motor off.
  if (j.contains("joints")) for (auto& jt : j["joints"]) {
    BuildScope bs(s);
    auto* h = body(jt[0])->AddComponent<HingeJoint2D>();
    if (jt[1].get<int>() >= 0) h->SetConnectedBody(body(jt[1])->GetComponent<Rigidbody2D>());
    if (jt.size() > 3) h->SetAnchor({jt[3].get<float>(), jt[4].get<float>()});
    if (jt[2].get<float>() != 0) { h->SetUseMotor(true); h->SetMotor(jt[2].get<float>(), j.value("torque", 1000.0f)); }
  }
  frames(60);
  if (j.contains("shot0")) Display::ReadPixels().SavePng(j["shot0"].get<std::string>());
  GameController::instance()->OnGameModeButton();
  SceneObject* fig = s->Find("greenFigure");
  SceneObject* zone = s->Find("endZone");
  ASSERT_TRUE(fig && zone);
  Bounds zb = zone->GetComponent<BoxCollider2D>()->bounds();
  // Star positions are taken before the first frame of the run, since a star may be gone by the
  // time the figure is compared with it.
  std::vector<Vector2> stars; for (SceneObject* o : s->objects()) if (o->name() == "star") stars.push_back(o->transform()->position());
  std::vector<bool> got(stars.size());
  double winAt = -1;
  for (int f = 0; f < 60 * j.value("secs", 15); ++f) {
    frames(1);
    Vector2 p = fig->transform()->position();
    for (size_t i = 0; i < stars.size(); ++i) if (Vector2::Distance(p, stars[i]) < 1.3f) got[i] = true;
    // Only the first frame inside the zone is kept: frame 90 gives 1.5 seconds. The loop goes on
    // after that, so later stars still count.
    if (winAt < 0 && zb.Contains(p)) winAt = f / 60.0;
    if (j.contains("shotAt") && f == j["shotAt"].get<int>()) Display::ReadPixels().SavePng(j["shot"].get<std::string>());
  }
  Vector2 p = fig->transform()->position();
  int n = 0; for (bool g : got) n += g;
  std::printf("RESULT level %d win %s at %.2f stars %d/%zu figure (%.2f, %.2f)\n", j["level"].get<int>(), winAt >= 0 ? "YES" : "no", winAt, n, stars.size(), p.x, p.y);
  SceneManager::Unload(); Display::Close();
}
}  // namespace cw
