// The tools strip at the frame sizes players use: every tool of the screen shows whole inside the
// strip, so the second tutorial's highlights frame the tools they name.
#include <set>
#include <string>
#include <vector>

#include "MenusFixture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "tutorial/ControlHighlight.h"
#include "ui/PlaySceneToolbars.h"
#include "ui/ToolsPanelShowButton.h"

namespace cw {
namespace {

struct Size {
  int w, h;
};

class StripFitTest : public MenusFixture, public ::testing::WithParamInterface<Size> {
 protected:
  StripFitTest() {
    frame = {float(GetParam().w), float(GetParam().h)};
    dt = 1.0f / 12;
  }
  static Rect RectOf(const std::string& name) {
    SceneObject* o = SceneManager::Current()->Find(name);
    return o ? o->GetComponent<RectTransform>()->screenRect() : Rect{};
  }
  static bool Inside(const Rect& in, const Rect& out) {
    return in.x >= out.x - 0.5f && in.y >= out.y - 0.5f && in.x + in.width <= out.x + out.width + 0.5f &&
           in.y + in.height <= out.y + out.height + 0.5f;
  }
};

TEST_P(StripFitTest, EveryToolShowsWholeAndTheTutorialsHighlightsLieOnThem) {
  Open("ButtonsHelpScene");
  Wait(0.5f);
  // Opened as the tutorial's first step has the player open it.
  if (ToolsPanelShowButton* tab = ToolsPanelShowButton::instance(); tab && !tab->isOpen) tab->Open();
  Wait(1.5f);
  const Rect strip = RectOf("StripPanel");
  ASSERT_GT(strip.height, 0);
  const Rect screen{0, 0, frame.x, frame.y};
  ASSERT_TRUE(Inside(strip, screen));
  int tools = 0;
  for (BuildObjectType t : {BuildObjectType::rectangle, BuildObjectType::circle, BuildObjectType::bolt,
                            BuildObjectType::rivet, BuildObjectType::motor, BuildObjectType::jet}) {
    const std::string name = PlaySceneToolbars::ToolName(t);
    const Rect r = RectOf(name);
    ASSERT_GT(r.height, 0) << name;
    EXPECT_TRUE(Inside(r, strip)) << name << " lies outside the strip";
    EXPECT_GT(r.height, 55) << name << " is too small to read";
    ++tools;
  }
  EXPECT_EQ(tools, 6);
  // The tools' highlights frame tools that show.
  int onTools = 0;
  for (ControlHighlight* h : SceneManager::Current()->FindObjectsOfType<ControlHighlight>(true)) {
    if (h->targetName.rfind("Tool_", 0) != 0) continue;
    SceneObject* target = SceneManager::Current()->Find(h->targetName);
    ASSERT_NE(target, nullptr) << h->targetName;
    ++onTools;
    EXPECT_TRUE(Inside(target->GetComponent<RectTransform>()->screenRect(), strip)) << h->targetName;
  }
  EXPECT_GE(onTools, 6);
}

// The editor's long strip scrolls, but never past its ends: no gap above the first tool or below
// the last, during a pull or after it.
TEST_P(StripFitTest, ALongStripScrollsWithoutAGapAtEitherEnd) {
  Open("LevelEditorScene");
  Wait(1);
  SceneObject* strip = SceneManager::Current()->Find("ToolsScroll");
  ASSERT_NE(strip, nullptr);
  ScrollRect* scroll = strip->GetComponent<ScrollRect>();
  const Rect view = scroll->viewport->screenRect();
  auto check = [&](const char* when) {
    const Rect first = RectOf("Tool_sRectangle"), last = RectOf("Tool_jet");
    // Screen y grows upwards: the first tool's top never sinks below the view's top, nor the
    // last tool's bottom rises above the view's bottom (a few pixels of inset aside).
    EXPECT_GE(first.y + first.height, view.y + view.height - 12) << when << ": a gap above the first tool";
    EXPECT_LE(last.y, view.y + 12) << when << ": a gap below the last tool";
  };
  const Vector2 mid = view.center();
  // Pull down at the top (past the start), then up far past the end.
  Down(mid);
  for (int i = 1; i <= 8; ++i) Move(mid + Vector2{0, -40.0f * float(i)});
  check("pulling past the start");
  Up(mid + Vector2{0, -320});
  Wait(0.5f);
  check("after the pull");
  for (int k = 0; k < 4; ++k) {
    Down(mid);
    for (int i = 1; i <= 8; ++i) Move(mid + Vector2{0, 60.0f * float(i)});
    Up(mid + Vector2{0, 480});
  }
  check("pulled past the end");
  Wait(0.5f);
  check("after it");
}

// A strip longer than its room says so: an arrow at the end where tools are hidden, and each
// press on it brings one more tool into view, until every tool of the editor has shown.
TEST_P(StripFitTest, EveryToolOfALongStripIsReachedByItsVisibleScrollSign) {
  Open("LevelEditorScene");
  Wait(1);
  SceneObject* strip = SceneManager::Current()->Find("ToolsScroll");
  ASSERT_NE(strip, nullptr);
  ScrollRect* scroll = strip->GetComponent<ScrollRect>();
  auto shown = [](const char* name) {
    SceneObject* o = SceneManager::Current()->Find(name);
    return o && o->activeInHierarchy();
  };
  const Rect view = scroll->viewport->screenRect();
  std::vector<std::string> tools;
  Transform* content = scroll->content->transform();
  for (int i = 0; i < content->childCount(); ++i) tools.push_back(content->GetChild(i)->gameObject()->name());
  ASSERT_EQ(tools.size(), 16u);
  // The arrows lie over the strip's ends: a tool counts as shown when it is clear of them.
  auto seen = [&](const std::string& name) {
    const Rect r = RectOf(name);
    Rect v = view;
    for (const char* sign : {"StripScrollUp", "StripScrollDown"}) {
      if (!shown(sign)) continue;
      const Rect a = RectOf(sign);
      const float top = v.y + v.height;
      if (a.y > v.y + v.height / 2) {
        v.height = std::min(v.height, a.y - v.y);
      } else {
        v.y = std::max(v.y, a.y + a.height);
        v.height = top - v.y;
      }
    }
    return Inside(r, v);
  };
  EXPECT_FALSE(shown("StripScrollUp")) << "the strip starts at its first tool";
  ASSERT_TRUE(shown("StripScrollDown")) << "16 tools do not fit: the strip says so";
  std::set<std::string> reached;
  for (int press = 0; press <= 16; ++press) {
    for (const std::string& t : tools)
      if (seen(t)) reached.insert(t);
    if (!shown("StripScrollDown")) break;
    Press("StripScrollDown");
    Wait(0.2f);
  }
  for (const std::string& t : tools) EXPECT_TRUE(reached.count(t)) << t << " never showed";
  EXPECT_FALSE(shown("StripScrollDown")) << "at the last tool the down sign goes";
  EXPECT_TRUE(shown("StripScrollUp"));
  for (int press = 0; press < 16 && shown("StripScrollUp"); ++press) {
    Press("StripScrollUp");
    Wait(0.2f);
  }
  EXPECT_FALSE(shown("StripScrollUp"));
  EXPECT_TRUE(seen(tools.front()));

  // A strip whose tools all fit shows no sign.
  Open("PlayScene");
  Wait(1);
  EXPECT_FALSE(shown("StripScrollUp"));
  EXPECT_FALSE(shown("StripScrollDown"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, StripFitTest, ::testing::Values(Size{1280, 720}, Size{1024, 768}, Size{1920, 1080}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

}  // namespace
}  // namespace cw
