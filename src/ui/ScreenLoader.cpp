#include "ui/ScreenLoader.h"

#include "core/PlayState.h"
#include "platform/engine/Scene.h"
#include "platform/log/Log.h"
#include "platform/ui/UIImage.h"
#include "ui/FadeScene.h"
#include "ui/MenuStyle.h"

namespace cw {

namespace {

RoutineHandle& Running() {
  static RoutineHandle h;
  return h;
}

// The dimmer's own settings are for dialogs; a screen change borrows it fully dark and quick.
template <class F>
void WithScreenFade(FadeScene* f, F&& fn) {
  const float alpha = f->fadeIn, duration = f->duration;
  f->fadeIn = 1;
  f->duration = MenuStyle::kScreenFade;
  fn();
  f->fadeIn = alpha;
  f->duration = duration;
}

}  // namespace

bool ScreenLoader::loading() { return Running().valid() && !Running().done(); }

void ScreenLoader::Load(const std::string& scene) {
  if (!SceneManager::Has(scene)) {
    Log::Warn("ScreenLoader: no screen named \"%s\"", scene.c_str());
    return;
  }
  if (loading()) return;
  FadeScene* f = FadeScene::instance();
  if (!f) {
    PlayState::LoadScene(scene);
    return;
  }
  // Even while this screen is still fading in, the leaving one takes every press.
  if (UIImage* img = f->GetComponent<UIImage>()) img->raycastTarget = true;
  WithScreenFade(f, [f] { f->Fade(true); });
  arriving_ = true;
  Running() = f->StartRoutine(coLoad(scene, MenuStyle::kScreenFade));
}

Routine ScreenLoader::coLoad(std::string scene, float wait) {
  co_await Seconds{wait};
  PlayState::LoadScene(scene);
}

void ScreenLoader::Start() {
  if (!arrived_) return;
  arrived_ = false;
  FadeScene* f = FadeScene::instance();
  UIImage* img = f ? f->GetComponent<UIImage>() : nullptr;
  if (!img) return;
  // Coming in from dark; the controls take presses at once (only a screen leaving blocks them).
  img->SetEnabled(true);
  img->color.a = 1;
  img->raycastTarget = false;
  WithScreenFade(f, [f] { f->Fade(false); });
  StartRoutine(coFadeIn(MenuStyle::kScreenFade));
}

Routine ScreenLoader::coFadeIn(float wait) {
  co_await Seconds{wait};
  if (FadeScene* f = FadeScene::instance())
    if (UIImage* img = f->GetComponent<UIImage>()) img->raycastTarget = true;
}

}  // namespace cw
