#include "tutorial/TreaningMessage.h"

#include "core/EventManager.h"
#include "online/HelpVideoPlayer.h"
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
      Ref<TreaningMessage> self = this;
      b->onClick.AddListener([self] {
        if (self) self->OnVideo();
      });
    }
}

void TreaningMessage::ShowMessage(const std::string& data, const std::string& videoUrl) {
  TreaningMessage* m = instance();
  if (!m) return;
  if (UIText* t = m->message.get()) t->text = data;
  if (SceneObject* p = m->messagePanel.get()) p->SetActive(true);
  SceneObject* video = m->buttonVideo.get();
  if (!videoUrl.empty() && video && HelpVideoPlayer::Available(videoUrl)) {
    m->videoUrl = videoUrl;
    video->SetActive(true);
  } else if (video) {
    video->SetActive(false);
  }
}

void TreaningMessage::OnTouch() {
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
