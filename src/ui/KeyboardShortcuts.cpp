#include "ui/KeyboardShortcuts.h"

#include <SDL.h>

#include "build/BuildObject.h"
#include "build/MainIcon.h"
#include "build/ObjectBuilder.h"
#include "build/RotateState.h"
#include "build/Vector2Helper.h"
#include "build/ZOrder.h"
#include "core/EventManager.h"
#include "core/InputSystem.h"
#include "game/GameController.h"
#include "mechanisms/ConnectionManager.h"
#include "persistence/UndoneManager.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Display.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/NamePrompt.h"
#include "platform/services/RecordingPlayer.h"
#include "platform/ui/Button.h"
#include "ui/Dialog.h"
#include "ui/PauseButton.h"
#include "ui/QuitDialog.h"
#include "ui/SettingsDialog.h"

namespace cw {

namespace {

/// Clicks the active, interactable button of that name; false when there is none.
bool Click(Scene* s, const char* name) {
  SceneObject* o = s ? s->Find(name) : nullptr;
  // An inactive parent hides the button too, and then the key does nothing, just as the button
  // could not be pressed.
  Button* b = o && o->activeInHierarchy() ? o->GetComponent<Button>() : nullptr;
  if (!b || !b->IsInteractable()) return false;
  b->onClick.Invoke();
  return true;
}

}  // namespace

void KeyboardShortcuts::Update() {
  for (const KeyPress& k : Input::keyPresses()) OnKey(k);
  // Each edit restarts the wait: edits at 10.0 s and 10.2 s give one step, recorded from 10.45 s
  // on.
  if (pendingStep_ && Time::time - lastEdit_ >= stepDelay) FlushStep();
}

// A step still waiting is dropped, not recorded.
void KeyboardShortcuts::OnDestroy() { pendingStep_ = false; }

// Does nothing when no edit is waiting, so callers need not check.
void KeyboardShortcuts::FlushStep() {
  if (!pendingStep_) return;
  pendingStep_ = false;
  UndoneManager::Step();
}

bool KeyboardShortcuts::CanEdit() const {
  const GameController* gc = GameController::instance();
  const InputSystem* input = InputSystem::instance();
  if (!gc || !gc->isBuildMode || !input || input->lockInput) return false;
  // A drag or a chain under way owns the machine until the finger lifts.
  return !input->isTouch && !input->touchMode() && Input::touchCount() == 0 && !Input::GetMouseButton(0);
}

void KeyboardShortcuts::OnKey(const KeyPress& k) {
  if (k.key == SDLK_F11 || (k.alt && (k.key == SDLK_RETURN || k.key == SDLK_KP_ENTER))) {
    // The settings' switch and this key are one setting.
    if (!k.repeat) SettingsDialog::SetFullscreen(!Display::fullscreen());
    return;
  }
  if (k.key == SDLK_ESCAPE) {
    if (!k.repeat) Escape();
    return;
  }
  Scene* s = scene();
  const GameController* gc = GameController::instance();
  const InputSystem* input = InputSystem::instance();
  if (!gc || !input || input->lockInput) return;

  if (k.key == SDLK_SPACE) {
    // Like the play button: refused by a placement error, never while a finger is down.
    if (k.repeat || input->isTouch || input->touchMode()) return;
    FlushStep();
    // The editor plays its level on its own screen.
    if (!Click(s, "PlayButton")) Click(s, "PlayCustomButton");
    return;
  }
  if (!CanEdit()) return;
  if (k.ctrl && (k.key == SDLK_z || k.key == SDLK_y)) {
    FlushStep();
    const bool redo = k.key == SDLK_y || k.shift;
    Click(s, redo ? "RedoButton" : "UndoButton");
    return;
  }
  if (k.ctrl || k.alt) return;
  BuildObject* sel = ObjectBuilder::selectedObject();
  if (!sel) return;
  if (k.key == SDLK_DELETE || k.key == SDLK_BACKSPACE) {
    if (k.repeat) return;
    FlushStep();
    // The trash shows exactly when the selection can be trashed.
    SceneObject* trash = s ? s->Find("TrashButton") : nullptr;
    if (!trash || !trash->activeInHierarchy()) return;
    // The trash's own path: it records the undo step.
    ObjectBuilder::DestroySelected();
    return;
  }
  const float step = k.shift ? nudgeBig : nudge;
  Vector2 d;
  float deg = 0;
  switch (k.key) {
    case SDLK_LEFT: d = {-step, 0}; break;
    case SDLK_RIGHT: d = {step, 0}; break;
    case SDLK_UP: d = {0, step}; break;
    case SDLK_DOWN: d = {0, -step}; break;
    case SDLK_q: deg = rotateStep; break;
    case SDLK_e: deg = -rotateStep; break;
    default: return;
  }
  // Only what its handles could turn turns.
  if (deg != 0 && !sel->GetComponent<RotateState>()) return;
  EditSelected(d, deg);
  pendingStep_ = true;
  lastEdit_ = Time::time;
}

void KeyboardShortcuts::EditSelected(Vector2 d, float deg) {
  BuildObject* sel = ObjectBuilder::selectedObject();
  if (!sel) return;
  // A member of a group moves with its group, as a drag in group mode does.
  BuildObject* target = sel;
  if (Transform* parent = sel->transform()->parent())
    if (BuildObject* group = parent->gameObject()->GetComponent<BuildObject>()) target = group;
  SceneObject* root = target->gameObject();
  Transform* t = root->transform();
  root->SendMessage("MoveStart");
  Vector3 p = t->position();
  if (deg != 0) {
    Vector2 centre(p);
    if (const MainIcon* icon = target->GetComponent<MainIcon>())
      if (const SpriteRenderer* body = icon->icon.get()) centre = Vector2(body->transform()->position());
    const Vector2 r = centre + Vector2Helper::Rotate(Vector2(p) - centre, deg * 0.017453292f);
    p = {r.x, r.y, p.z};
    t->SetRotation(t->eulerZ() + deg);
  }
  t->SetPosition({p.x + d.x, p.y + d.y, p.z});
  if (IsOnBuildLayers(target->type)) ConnectionManager::Reconect(root);
  root->SendMessage("SelectedView");
  root->SendMessage("MoveStop");
  if (ZOrder* z = ZOrder::instance()) z->SortInZOrder();
}

// The close or cancel button of a dialog without its own way back.
bool ClickCloseOf(SceneObject* dialog) {
  std::vector<Transform*> open{dialog->transform()};
  while (!open.empty()) {
    Transform* t = open.back();
    open.pop_back();
    const std::string& n = t->gameObject()->name();
    const auto ends = [&n](const char* tail) {
      const std::string e(tail);
      return n.size() >= e.size() && n.compare(n.size() - e.size(), e.size(), e) == 0;
    };
    if (ends("CloseButton") || ends("CancelButton") || ends("Cancel")) {
      Button* b = t->gameObject()->activeInHierarchy() ? t->gameObject()->GetComponent<Button>() : nullptr;
      if (b && b->IsInteractable()) {
        b->onClick.Invoke();
        return true;
      }
    }
    for (Transform* c : t->children()) open.push_back(c);
  }
  return false;
}

void KeyboardShortcuts::Escape() {
  Scene* s = scene();
  if (!s) return;
  // What lies over everything closes first: the name prompt, a recording, a help video.
  if (NamePrompt* prompt = s->FindObjectOfType<NamePrompt>()) {
    prompt->OnCancel();
    return;
  }
  if (RecordingPlayer* player = RecordingPlayer::Current()) {
    player->Close();
    return;
  }
  bool closed = false;
  EventManager::SetEvent(eEscapeView, &closed);
  if (closed) return;
  if (Dialog* top = Dialog::Top()) {
    if (top->onCancel)
      top->onCancel();
    else
      ClickCloseOf(top->gameObject());
    return;
  }
  if (PauseButton* pause = s->FindObjectOfType<PauseButton>()) {
    const InputSystem* input = InputSystem::instance();
    if (input && (input->isTouch || input->touchMode())) return;
    pause->OnButtonClick();
    return;
  }
  if (QuitDialog* quit = QuitDialog::instance()) {
    quit->Show(true);
    return;
  }
  // The screen's own way back: the level selection's, the sandbox's menu, the custom level's.
  for (const char* back : {"BackButton", "ToMainButton", "LevelBuilderBackButton"})
    if (Click(s, back)) return;
}

}  // namespace cw
