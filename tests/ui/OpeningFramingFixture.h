#pragma once
// The opening of a level, on a phone, a laptop and an old 4:3 screen, shows what the player must
// see (the figure, the end zone, the stars, the hints) on screen and clear of the tools strip,
// the top toolbar, the play button and, with motors in the machine, the motor panel. The
// rectangles are the controls' own, read from the screen after the opening zoom.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "content/Screens.h"
#include "MenusFixture.h"
#include "build/HelpFigure.h"
#include "camera/CameraController.h"
#include "game/EndGameZone.h"
#include "game/GameLevel.h"
#include "build/GreenFigure.h"
#include "game/Star.h"
#include "mechanisms/MotorsPanel.h"
#include "persistence/PlayerSolution.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"

namespace cw {

struct ScreenSize {
  int width, height;
};

class OpeningFramingFixture : public MenusFixture, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  OpeningFramingFixture() {
    frame = {float(GetParam().width), float(GetParam().height)};
    dt = 1.0f / 20;  // fewer, longer frames: the zoom runs on game time
  }

  static std::string Describe(const Rect& r) {
    std::ostringstream s;
    s << "(" << int(r.x) << "," << int(r.y) << " " << int(r.width) << "x" << int(r.height) << ")";
    return s.str();
  }

  static bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  }

  static Rect Union(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
  }


  struct Piece {
    std::string name;
    Rect screen;
  };

  /// A drawn piece's box on screen, from its sprite (a star draws on a child).
  static Rect OnScreen(const SpriteRenderer* sr) {
    const Rect w = sr->worldBounds();
    const Camera* cam = Camera::main();
    const Vector3 a = cam->WorldToScreenPoint({w.x, w.y, 0});
    const Vector3 b = cam->WorldToScreenPoint({w.x + w.width, w.y + w.height, 0});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }

  template <class T>
  void Collect(const char* what, std::vector<Piece>* out) {
    int i = 0;
    for (T* c : SceneManager::Current()->FindObjectsOfType<T>(true)) {
      const auto* sr = c->gameObject()->template GetComponentInChildren<SpriteRenderer>(true);
      if (sr) out->push_back({what + std::string(" ") + std::to_string(++i), OnScreen(sr)});
    }
  }

  /// The controls that cover the play field, by what the player calls them; only those shown.
  std::vector<Piece> Controls() {
    std::vector<Piece> out;
    auto control = [&](const char* name, const char* what) {
      SceneObject* o = SceneManager::Current()->Find(name);
      if (o && o->activeInHierarchy())
        if (auto* rt = o->GetComponent<RectTransform>()) out.push_back({what, rt->screenRect()});
    };
    control("StripPanel", "the tools strip");
    control("ToolsPanelShowButton", "the tools strip's tab");
    control("BuildGroupButtons", "the top toolbar");
    control("PauseButton", "the pause button");
    control("UndoButton", "the undo button");
    control("RedoButton", "the redo button");
    control("PlayButton", "the play button");
    // The motor panel is as wide as its shown switches and knob.
    if (MotorsPanel* panel = MotorsPanel::instance(); panel && panel->gameObject()->activeInHierarchy()) {
      bool any = false;
      Rect all;
      for (RectTransform* rt : panel->gameObject()->GetComponentsInChildren<RectTransform>()) {
        if (rt->gameObject() == panel->gameObject()) continue;
        const Rect r = rt->screenRect();
        all = any ? Union(all, r) : r;
        any = true;
      }
      if (any) out.push_back({"the motor panel", all});
    }
    return out;
  }

  /// Opens level `n` as a player coming back to it with its reference machine left on it, and
  /// waits for the opening zoom to end.
  void OpenWithItsMachine(int n) {
    SceneManager::Unload();
    PreferenceStore::DeleteAll();
    PlayerData::Reset();
    std::optional<GameLevel> asset = GameLevel::Load(n);
    ASSERT_TRUE(asset.has_value());
    PlayerData::isTutorial().SetVal(false);
    Store("LevelAccess" + std::to_string(n - 1), 1);
    PreferenceStore::SetString(PlayerSolution::Key(n), asset->solution);
    ASSERT_TRUE(PreferenceStore::Save());
    PlayerData::Reset();
    Screens::SetLaunch(n, false);
    Open("PlayScene");
    Wait(1.5f);  // the opening zoom ends
    if (CanvasSystem* c = CanvasSystem::Current()) c->Layout();
  }

  /// Opens level `n` (from the assets' root) as a player coming back to it with its reference
  /// machine left on it, and expects what the player must see on screen and clear of the
  /// controls: with motors in the machine the motor panel is up.
  void ExpectOpeningClear(int n) {
    const ScreenSize size = GetParam();
    SCOPED_TRACE(testing::Message() << "level " << n << " at " << size.width << "x" << size.height);
    OpenWithItsMachine(n);

    std::vector<Piece> pieces;
    Collect<GreenFigure>("the green figure", &pieces);
    Collect<EndGameZone>("the end zone", &pieces);
    Collect<Star>("star", &pieces);
    Collect<HelpFigure>("hint", &pieces);
    ASSERT_FALSE(pieces.empty());
    const std::vector<Piece> controls = Controls();
    ASSERT_GE(controls.size(), 7u) << "the strip, its tab, the toolbars and the play button are shown";
    const Rect screen{0, 0, float(size.width), float(size.height)};
    for (const Piece& p : pieces) {
      const bool inside = p.screen.x >= 0 && p.screen.y >= 0 && p.screen.x + p.screen.width <= screen.width &&
                          p.screen.y + p.screen.height <= screen.height;
      EXPECT_TRUE(inside) << "level " << n << ": " << p.name << " " << Describe(p.screen) << " is off screen";
      for (const Piece& c : controls)
        EXPECT_FALSE(Overlap(p.screen, c.screen))
            << "level " << n << ": " << p.name << " " << Describe(p.screen) << " is under " << c.name << " "
            << Describe(c.screen);
    }
  }
};

/// The three screens every opening is checked on: a laptop, a wide phone, an old 4:3 screen.
inline const auto kFramingScreens = ::testing::Values(ScreenSize{1280, 720}, ScreenSize{2400, 1080}, ScreenSize{1024, 768});
inline std::string FramingScreenName(const testing::TestParamInfo<ScreenSize>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

}  // namespace cw
