/*
 * Shows one tutorial message at a time and keeps its panel off the rectangles that keepClear
 * reports. ShowMessage fills the panel and resets placed_, so the next LateUpdate places it from
 * home; on later frames it moves only when it covers something. Touch and back hide the panel and
 * pass control to the callbacks, while the video button opens the player view, which Escape closes
 * through an event.
 */
#include "tutorial/TreaningMessage.h"

#include <algorithm>
#include <cmath>

#include "core/EventManager.h"
#include "online/HelpVideoPlayer.h"
#include "platform/ui/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIText.h"
#include "ui/KeyboardShortcuts.h"
#include "ui/ScreenLoader.h"
#include "audio/SoundManager.h"

namespace cw {

void TreaningMessage::Start() {
  if (SceneObject* v = buttonVideo.get())
    if (Button* b = v->GetComponent<Button>()) {
      // The listener goes through a Ref and tests it before the call, so a click after this
      // component is gone does nothing.
      Ref<TreaningMessage> self = this;
      b->onClick.AddListener([self] {
        if (self) self->OnVideo();
      });
    }
}

namespace {

// The comparisons are strict, so rectangles that only share an edge do not overlap: spans 0 to 10
// and 10 to 20 are apart.
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

void TreaningMessage::LateUpdate() {
  SceneObject* p = messagePanel.get();
  if (!p || !p->activeInHierarchy()) {
    // A hidden panel forgets its placement, so it starts from home again however it is next shown.
    placed_ = false;
    return;
  }
  Place(!placed_);
  placed_ = true;
}

void TreaningMessage::Place(bool fromHome) {
  SceneObject* p = messagePanel.get();
  RectTransform* rt = p ? p->GetComponent<RectTransform>() : nullptr;
  Transform* parent = p ? p->transform()->parent() : nullptr;
  RectTransform* prt = parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
  if (!rt || !prt || !keepClear) return;
  // Home is read once, before the first move; later the anchored position may be one the search
  // chose.
  if (!homeKnown_) {
    home_ = rt->anchoredPosition;
    homeKnown_ = true;
  }
  const std::vector<Rect> clear = keepClear();
  auto covers = [&] {
    const Rect r = rt->screenRect();
    for (const Rect& c : clear)
      if (Overlap(r, c)) return true;
    return false;
  };
  // Differences adding up to 1 or less count as no change, so slight jitter does not restart a
  // failed search. The order of the rectangles matters too.
  auto same = [&](const std::vector<Rect>& a) {
    if (a.size() != clear.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (std::fabs(a[i].x - clear[i].x) + std::fabs(a[i].y - clear[i].y) + std::fabs(a[i].width - clear[i].width) +
              std::fabs(a[i].height - clear[i].height) > 1)
        return false;
    return true;
  };
  if (fromHome) {
    rt->anchoredPosition = home_;
    p->transform()->SetLocalScale({1, 1, 1});
    stuckOn_.clear();
  } else if (!stuckOn_.empty() && same(stuckOn_)) {
    return;
  }
  // A panel that covers nothing stays where it is, even if home has become free again.
  if (covers()) {
    // Up and down from home, at full size first; a smaller panel only where no place is free.
    const float room = prt->rect().height, tall = rt->rect().height;
    bool found = false;
    for (float scale : {1.0f, 0.85f, 0.7f}) {
      // The farthest y may lie from 0 with 8 units to spare: a room of 720 and a panel of 200 give
      // 252 at full size, 282 at scale 0.7.
      const float reach = std::max(0.0f, (room - tall * scale) / 2 - 8);
      p->transform()->SetLocalScale({scale, scale, 1});
      // Steps of 10 outwards, upwards first. The limit is twice the reach because home may sit at
      // one end of the range and the free place at the other.
      for (float d = 0; d <= 2 * reach && !found; d += 10)
        for (float y : {home_.y + d, home_.y - d}) {
          if (std::fabs(y) > reach + 0.5f) continue;
          rt->anchoredPosition = {home_.x, y};
          if (!covers()) {
            found = true;
            break;
          }
        }
      if (found) break;
    }
    if (!found) {
      rt->anchoredPosition = home_;
      p->transform()->SetLocalScale({1, 1, 1});
      // Remembering the rectangles spares the whole search on the next frames, until they change.
      stuckOn_ = clear;
    } else {
      stuckOn_.clear();
    }
  }
}

void TreaningMessage::ShowMessage(const std::string& data, const std::string& videoUrl) {
  TreaningMessage* m = instance();
  if (!m) return;
  if (UIText* t = m->message.get()) t->text = data;
  if (SceneObject* p = m->messagePanel.get()) p->SetActive(true);
  // A new message starts from home.
  m->placed_ = false;
  SceneObject* video = m->buttonVideo.get();
  if (!videoUrl.empty() && video && HelpVideoPlayer::Available(videoUrl)) {
    // The stored video changes only when the button is offered; otherwise the old one stays behind
    // a hidden button.
    m->videoUrl = videoUrl;
    video->SetActive(true);
  } else if (video) {
    video->SetActive(false);
  }
}

void TreaningMessage::OnTouch() {
  // Hidden before the callback runs, because the callback may show the next message on this same
  // panel.
  if (SceneObject* p = messagePanel.get()) p->SetActive(false);
  if (pfnOnEnd) pfnOnEnd();
}

void TreaningMessage::OnBack() {
  if (SceneObject* p = messagePanel.get()) p->SetActive(false);
  if (pfnOnBack) pfnOnBack();
}

void TreaningMessage::OnVideo() {
  SoundManager::Button();
  if (SceneObject* v = videoPlayer.get()) v->SetActive(true);
  if (HelpVideoPlayer* player = HelpVideoPlayer::instance()) player->PlayVideo(videoUrl);
}

void TreaningMessage::OnEnable() {
  EventManager::Subscribe(KeyboardShortcuts::eEscapeView, {this, &TreaningMessage::OnEscapeView});
}

void TreaningMessage::OnDisable() {
  EventManager::Unsubscribe(KeyboardShortcuts::eEscapeView, {this, &TreaningMessage::OnEscapeView});
}

void TreaningMessage::OnEscapeView(const std::any& arg) {
  // The event carries a pointer to a flag shared by its listeners: once one has closed something,
  // the others leave the key press alone.
  bool* const* closed = std::any_cast<bool*>(&arg);
  if (!closed || !*closed || **closed) return;
  if (SceneObject* video = videoPlayer.get(); video && video->activeInHierarchy()) {
    StopVideo();
    **closed = true;
  }
}

void TreaningMessage::StopVideo() {
  if (SceneObject* v = videoPlayer.get()) v->SetActive(false);
}

// A player who leaves the tutorial came to play: the level selection.
void TreaningMessage::StopTutorial() { ScreenLoader::Load("LevelsScene"); }

void TreaningMessage::SkipPart1() { ScreenLoader::Load("ButtonsHelpScene"); }

}  // namespace cw
