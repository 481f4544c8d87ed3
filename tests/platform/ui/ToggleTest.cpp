/*
 * Checks that clicking a toggle flips its state, its checkmark and its change notifications
 * together, and that a group keeps its toggles exclusive. Toggles are built by the UI factory on a
 * shared canvas and clicked at their current screen centre.
 */
#include "platform/ui/Toggle.h"

#include <vector>

#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UITestScene.h"

namespace cw {
namespace {

class ToggleTest : public UITestScene {
 protected:
  Toggle* Make(const char* name, Vector2 pos, bool on) {
    Toggle* t = UIFactory::CreateToggle(canvas->transform(), name, name, on);
    t->GetComponent<RectTransform>()->anchoredPosition = pos;
    return t;
  }
  void Click(Toggle* t) {
    Vector2 p = t->GetComponent<RectTransform>()->screenCenter();
    MouseDown(p);
    MouseUp(p);
  }
  void SetUp() override {
    UITestScene::SetUp();
    canvas = UIFactory::CreateCanvas(scene, "Canvas");
  }
  Canvas* canvas = nullptr;
};

TEST_F(ToggleTest, AClickFlipsItAndShowsOrHidesTheCheckmark) {
  Toggle* t = Make("Sound", {0, 0}, true);
  std::vector<bool> seen;
  t->onValueChanged.AddListener([&seen](bool v) { seen.push_back(v); });
  Frame();
  // The checkmark is shown and hidden through its alpha multiplier.
  EXPECT_EQ(t->graphic->alphaMultiplier(), 1);
  Click(t);
  EXPECT_FALSE(t->isOn());
  EXPECT_EQ(t->graphic->alphaMultiplier(), 0);
  Click(t);
  EXPECT_TRUE(t->isOn());
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
  // The silent setter and the click on a disabled toggle must both leave the log at its two
  // entries.
  t->SetIsOnWithoutNotify(false);
  t->interactable = false;
  Click(t);
  EXPECT_FALSE(t->isOn());
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(ToggleTest, AGroupKeepsOneOn) {
  ToggleGroup* g = scene->CreateObject("Group")->AddComponent<ToggleGroup>();
  Toggle* a = Make("Easy", {0, 100}, true);
  // Both start on, so joining the group has to resolve the conflict.
  Toggle* b = Make("Hard", {0, -100}, true);
  a->SetGroup(g);
  b->SetGroup(g);
  Frame();
  EXPECT_FALSE(a->isOn());  // the later one joined on
  EXPECT_TRUE(b->isOn());
  Click(a);
  EXPECT_TRUE(a->isOn());
  EXPECT_FALSE(b->isOn());
  Click(a);  // the only one on stays on
  EXPECT_TRUE(a->isOn());
  // With this set, clicking the last one that is on may leave the group with none.
  g->allowSwitchOff = true;
  Click(a);
  EXPECT_FALSE(g->AnyTogglesOn());
}

}  // namespace
}  // namespace cw
