// Both tutorials walked to their end as a player follows them (every message dismissed, every
// control the finger points at pressed, the drag it shows made) on a laptop, an old 4:3 screen
// and a phone held upright: no message covers what its step is about (the figure, the end
// zone, the stars, the hints, the lit controls and the finger).
#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ui/MenusFixture.h"
#include "build/HelpFigure.h"
#include "game/EndGameZone.h"
#include "build/GreenFigure.h"
#include "game/Star.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIText.h"
#include "tutorial/ControlHighlight.h"
#include "tutorial/TouchMask.h"
#include "tutorial/TreaningMessage.h"
#include "tutorial/TutorialFinger.h"

namespace cw {
namespace {

struct Size {
  int w, h;
};

class TutorialMessagesTest : public MenusFixture, public ::testing::WithParamInterface<Size> {
 protected:
  TutorialMessagesTest() {
    frame = {float(GetParam().w), float(GetParam().h)};
    dt = 1.0f / 20;
  }
  struct Piece {
    std::string name;
    Rect screen;
  };
  static bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  }
  static std::string Describe(const Rect& r) {
    std::ostringstream s;
    s << "(" << int(r.x) << "," << int(r.y) << " " << int(r.width) << "x" << int(r.height) << ")";
    return s.str();
  }
  static Rect OnScreen(const Rect& w) {
    const Camera* cam = Camera::main();
    const Vector3 a = cam->WorldToScreenPoint({w.x, w.y, 0});
    const Vector3 b = cam->WorldToScreenPoint({w.x + w.width, w.y + w.height, 0});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }
  template <class T>
  static void World(const char* what, std::vector<Piece>* out) {
    for (T* c : SceneManager::Current()->FindObjectsOfType<T>())
      if (const auto* sr = c->gameObject()->template GetComponentInChildren<SpriteRenderer>(); sr && sr->enabled())
        if (sr->color.a > 0.05f) out->push_back({what, OnScreen(sr->worldBounds())});
  }
  /// What the step is about while its message shows.
  static std::vector<Piece> Subjects() {
    std::vector<Piece> out;
    World<GreenFigure>("the green figure", &out);
    World<EndGameZone>("the end zone", &out);
    World<Star>("a star", &out);
    World<HelpFigure>("a hint", &out);
    Scene* s = SceneManager::Current();
    for (ControlHighlight* h : s->FindObjectsOfType<ControlHighlight>()) {
      const RectTransform* rt = h->target.get();
      if (!rt && !h->targetName.empty())
        if (SceneObject* o = s->Find(h->targetName)) rt = o->GetComponent<RectTransform>();
      if (rt) out.push_back({"the lit " + rt->gameObject()->name(), rt->screenRect()});
    }
    for (TutorialFinger* f : s->FindObjectsOfType<TutorialFinger>())
      out.push_back({"the finger " + f->gameObject()->name(), f->GetComponent<RectTransform>()->screenRect()});
    return out;
  }

  /// Plays the tutorial on screen `scene` until another screen loads; each message is checked.
  void Walk(const std::string& scene) {
    Open(scene);
    Wait(1.0f);
    std::set<std::string> seen;
    int messages = 0;
    for (int round = 0; round < 400 && Current() == scene; ++round) {
      TreaningMessage* tm = TreaningMessage::instance();
      SceneObject* panel = tm ? tm->messagePanel.get() : nullptr;
      if (panel && panel->activeInHierarchy()) {
        const std::string text = tm->message ? tm->message->text : "";
        if (seen.insert(text).second) {
          ++messages;
          if (CanvasSystem* c = CanvasSystem::Current()) c->Layout();
          const Rect p = panel->GetComponent<RectTransform>()->screenRect();
          // The tap hint stays readable beside the back and video buttons, whichever the message shows.
          const Transform* pt = panel->transform();
          const Rect hint = pt->Find("TapHint")->gameObject()->GetComponent<RectTransform>()->screenRect();
          for (const char* button : {"BackButton", "VideoButton"})
            EXPECT_FALSE(Overlap(hint, pt->Find(button)->gameObject()->GetComponent<RectTransform>()->screenRect()))
                << scene << ": the tap hint is under " << button;
          for (const Piece& s : Subjects())
            EXPECT_FALSE(Overlap(p, s.screen)) << scene << ": the message \"" << text.substr(0, 40) << "…\" "
                                               << Describe(p) << " covers " << s.name << " " << Describe(s.screen);
        }
        Press("MessagePanel");
        Wait(0.3f);
        continue;
      }
      if (!Act()) Wait(0.5f);
    }
    EXPECT_NE(Current(), scene) << "the walk got stuck";
    EXPECT_GE(messages, 8);
  }

  /// Does what the shown finger asks: presses where it points, or makes the drag it shows.
  bool Act() {
    for (TutorialFinger* f : SceneManager::Current()->FindObjectsOfType<TutorialFinger>()) {
      if (CanvasSystem* c = CanvasSystem::Current()) c->Layout();
      if (f->dragToWorld) {
        const Vector2 from = Where("Tool_rectangle");
        const Vector3 t = Camera::main()->WorldToScreenPoint({f->dragTarget.x, f->dragTarget.y, 0});
        Move(from);
        Down(from);
        for (int i = 1; i <= 6; ++i) Move(from + Vector2{30.0f * float(i), 0});
        const Vector2 start = from + Vector2{180, 0}, to{t.x, t.y};
        for (int i = 1; i <= 12; ++i) Move(start + (to - start) * (float(i) / 12));
        Wait(0.2f);
        Up(to);
      } else {
        // The control it points at is the one the mask leaves free.
        Vector2 at;
        bool found = false;
        for (TouchMask* m : SceneManager::Current()->FindObjectsOfType<TouchMask>())
          for (const Rect& r : m->OpeningRects())
            if (!found) {
              at = r.center();
              found = true;
            }
        if (!found) return false;
        Move(at);
        Down(at);
        Up(at);
      }
      Wait(0.5f);
      return true;
    }
    return false;
  }
};

TEST_P(TutorialMessagesTest, NoMessageCoversWhatItsStepIsAbout) {
  Log::SetQuiet(true);
  PlayerData::isTutorial().SetVal(true);
  Walk("TrainingScene1");
  EXPECT_EQ(Current(), "ButtonsHelpScene");
  Walk("ButtonsHelpScene");
  EXPECT_EQ(Current(), "LevelsScene");
}

INSTANTIATE_TEST_SUITE_P(Sizes, TutorialMessagesTest,
                         ::testing::Values(Size{1280, 720}, Size{1024, 768}, Size{720, 1280}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

}  // namespace
}  // namespace cw
