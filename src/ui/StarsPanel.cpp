/*
 * Builds a row of star places and later flies the won gold stars into them. Create leaves each
 * gold star transparent, enlarged and offset from its place, as a child of that place. Show reads
 * the run's result and starts coStars, which tweens position, scale and alpha to their resting
 * values, so the two must agree on offset and scale.
 */
#include "ui/StarsPanel.h"

#include <algorithm>
#include <string>

#include "audio/SoundManager.h"
#include "game/GameController.h"
#include "game/PlayerData.h"
#include "platform/engine/Scene.h"
#include "platform/log/Log.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"
#include "ui/MenuStyle.h"
#include "ui/UIIcon.h"

namespace cw {

namespace {

// Where a gold star waits before it flies in: above its place, twice as large as it lands.
constexpr Vector2 kStartOffset{0, 150};
// Applies to a rectangle of twice the place's size: for size 100 the star starts 240 wide and
// lands 100 wide at scale 0.5.
constexpr float kStartScale = 1.2f;

}  // namespace

void StarsPanel::Show() {
  GameController* gc = GameController::instance();
  const int won = gc ? gc->stars : 0;
  // The clamp lets coStars index goldStars unchecked: 5 won with 3 gold stars lights 3, and no
  // GameController lights none.
  StartRoutine(coStars(std::clamp(won, 0, int(goldStars.size()))));
}

Routine StarsPanel::coStars(int n) {
  TweenManager& tw = scene()->tweens();
  for (int i = 0; i < n; ++i) {
    if (Graphic* g = goldStars[size_t(i)].get()) {
      UITweens::AnchorPos(g->rectTransform(), {0, 0}, 0.5f);
      tw.Scale(g->transform(), {0.5f, 0.5f, 1}, 0.5f);
      UITweens::Alpha(g, 1, 0.3f);
    }
    // The flight takes 0.5 s but the wait only 0.3 s, so the next star sets off while this one
    // still has 0.2 s to go. The sound falls at the end of the fade.
    co_await Seconds{0.3f};
    SoundManager::StarGet();
  }
}

StarsPanel* StarsPanel::Create(Transform* parent, int count, float size) {
  if (!parent || count < 1) {
    Log::Warn("StarsPanel: nothing to build");
    return nullptr;
  }
  Scene* s = parent->gameObject()->scene();
  // Half of the spare width goes before each star: size 100 and 3 places give a row 345 wide with
  // offsets 7.5, 122.5 and 237.5.
  const float pitch = size * 1.15f;
  SceneObject* row = s->CreateObject("StarsPanel", parent);
  row->AddComponent<RectTransform>()->sizeDelta = {pitch * float(count), size};
  StarsPanel* panel = row->AddComponent<StarsPanel>();
  for (int i = 0; i < count; ++i) {
    // The middle star sits a little higher, as on a podium.
    const float lift = count == 3 && i == 1 ? size * 0.18f : 0.0f;
    SceneObject* place = s->CreateObject("StarPlace" + std::to_string(i + 1), row->transform());
    place->AddComponent<RectTransform>()->Place({0, 0.5f}, {pitch * float(i) + (pitch - size) / 2, lift},
                                                 {size, size});
    UIIcon* slot = place->AddComponent<UIIcon>();
    slot->kind = IconKind::StarSlot;
    slot->color = MenuStyle::kStarSlot;
    slot->raycastTarget = false;

    // Drawn at twice the place's size and landing at half scale, so it shrinks as it lands.
    SceneObject* gold = s->CreateObject("GoldStar" + std::to_string(i + 1), place->transform());
    RectTransform* rt = gold->AddComponent<RectTransform>();
    rt->sizeDelta = {2 * size, 2 * size};
    rt->anchoredPosition = kStartOffset;
    gold->transform()->SetLocalScale({kStartScale, kStartScale, 1});
    UIIcon* star = gold->AddComponent<UIIcon>();
    star->kind = IconKind::Star;
    star->color = MenuStyle::kGold.WithAlpha(0);
    star->shadowColor = Color(0, 0, 0, 0.3f);
    star->shadowOffset = {0, -6};
    star->raycastTarget = false;
    // The order of this list is the order in which the stars fly.
    panel->goldStars.push_back(star);
  }
  return panel;
}

}  // namespace cw
