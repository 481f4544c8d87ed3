/*
 * Takes a snapshot of the current scene's tutorial and help-video player as JSON. Both methods
 * look the components up afresh at each call and keep nothing between calls, so a scene change
 * needs no reset here. Tutorial() adds keys only for what it finds; Video() gives the whole object
 * or null.
 */
#include "content/TutorialState.h"

#include "online/HelpVideoPlayer.h"
#include "platform/engine/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIText.h"
#include "text/LocalizationText.h"
#include "tutorial/Step2.h"
#include "tutorial/TouchMask.h"
#include "tutorial/TreaningMessage.h"
#include "tutorial/TutorialScript.h"

namespace cw {

nlohmann::json TutorialState::Tutorial() {
  nlohmann::json j;
  j["language"] = LocalizationText::Language();
  Scene* s = SceneManager::Current();
  // Hidden objects are searched too (true), so a closed message still counts as a tutorial;
  // without the component only the language is reported.
  TreaningMessage* m = s ? s->FindObjectOfType<TreaningMessage>(true) : nullptr;
  if (!m) return j;
  const SceneObject* panel = m->messagePanel.get();
  const bool shown = panel && panel->activeInHierarchy();
  j["message"] = {{"shown", shown},
                  {"text", shown && m->message ? m->message->text : ""},
                  {"video", shown && m->buttonVideo && m->buttonVideo->activeInHierarchy()},
                  {"videoOpen", m->videoPlayer && m->videoPlayer->activeInHierarchy()}};
  // "back" is missing, not false, when the panel has no such child.
  if (panel)
    if (Transform* back = panel->transform()->Find("BackButton"))
      j["message"]["back"] = shown && back->gameObject()->activeSelf();
  nlohmann::json masks = nlohmann::json::array();
  for (TouchMask* mask : s->FindObjectsOfType<TouchMask>()) masks.push_back(mask->name());
  j["masks"] = masks;
  if (TutorialScript* script = s->FindObjectOfType<TutorialScript>(true)) {
    const SceneObject* f = script->finger.get();
    j["finger"] = f && f->activeInHierarchy();
    // Where its tip is, in pixels from the bottom left.
    if (const RectTransform* rt = f ? f->GetComponent<RectTransform>() : nullptr) {
      const Vector2 tip = rt->localToScreen().Apply({0, 0});
      // A list that starts with a number becomes a JSON array [x, y]; the position is written for
      // a hidden finger too.
      j["fingerTip"] = {tip.x, tip.y};
    }
  }
  if (Step2* step = s->FindObjectOfType<Step2>(true)) j["step"] = step->curStep;
  return j;
}

nlohmann::json TutorialState::Video() {
  Scene* s = SceneManager::Current();
  HelpVideoPlayer* p = s ? s->FindObjectOfType<HelpVideoPlayer>(true) : nullptr;
  if (!p) return nullptr;
  return {{"id", p->id()},
          {"playing", p->playing()},
          {"clock", p->clock()},
          {"frames", p->framesShown()},
          {"waiting", p->waitingIndicator && p->waitingIndicator->activeInHierarchy()},
          {"error", p->error()}};
}

}  // namespace cw
