/*
 * Plays a fixed sequence as one coroutine, in which messages alternate with waits for the player
 * to do something. The waits poll shared state once per resumption: the GameController for build
 * mode and winning, the ObjectBuilder for the selected block. While a wait runs, a touch mask is
 * chosen for the control it concerns. Message dismissal arrives separately, through a handler that
 * Start registers before it launches the sequence.
 */
#include "tutorial/Step1.h"

#include <cmath>

#include "build/BuildObject.h"
#include "build/BuildObjectsState.h"
#include "build/ObjectBuilder.h"
#include "build/ObjectState.h"
#include "game/GameController.h"
#include "game/PlayerData.h"
#include "platform/engine/SceneObject.h"
#include "tutorial/TreaningMessage.h"
#include "ui/ScreenLoader.h"

namespace cw {

void Step1::Awake() {
  masks = {touchMask,          touchMaskSimulationButton, touchMaskToolsButton, touchMaskRect,
           touchMaskPanels,    touchMaskPutRect1,         touchMaskPutRect2};
}

void Step1::Start() {
  if (TreaningMessage* m = TreaningMessage::instance()) {
    Ref<Step1> self = this;
    // The message object holds this handler, so the handler tests its reference to the script
    // before using it.
    m->pfnOnEnd = [self] {
      if (self) self->isMessageEnd = true;
    };
  }
  StartRoutine(coTrainingThread());
  // Cleared as the script starts, not when it ends, so a player who leaves halfway does not have
  // it set again here.
  PlayerData::isTutorial().SetVal(false);
}

void Step1::OnStopTraining() { ScreenLoader::Load("LevelsScene"); }

bool Step1::InPosition(Vector2 trackPos, Vector2 targetPos) {
  // Each axis is tested alone: offsets of 0.4 and 0.4 pass although the distance is about 0.57,
  // while an offset of exactly 0.5 on either axis fails.
  return std::fabs(trackPos.x - targetPos.x) < 0.5f && std::fabs(trackPos.y - targetPos.y) < 0.5f;
}

// This one-argument overload hides the base's routine of the same name, so the base must be named
// in the call.
Routine Step1::coShowMessage(std::string key) { co_await TutorialScript::coShowMessage(Text(key), ""); }

Routine Step1::coTrainingThread() {
  co_await coShowMessage("Training1.1");
  co_await coShowMessage("Training1.2");
  co_await coStartPhysics();
  co_await Seconds{6};
  co_await coShowMessage("Training1.3");
  co_await coShowMessage("Training1.4");
  co_await coStopPhysics();
  co_await coShowMessage("Training1.5");
  co_await coOpenToolsPanel();
  co_await Seconds{2};
  co_await coShowMessage("Training1.6");
  co_await coShowMessage("Training1.7");
  co_await coMoveRect();
  co_await coShowMessage("Training1.8");
  co_await coStartPhysics();
  co_await coWaitForWin();
  co_await Seconds{2};
  co_await coShowMessage("Training1.9");
  ScreenLoader::Load(kNextScene);
}

Routine Step1::coStartPhysics() {
  ShowFinger(posSimulationButton.get());
  SetMask(touchMaskSimulationButton.get());
  for (;;) {
    const GameController* gc = GameController::instance();
    // The controller is fetched anew on each pass, and the wait also ends when there is none, so
    // the script cannot hang here without one.
    if (!gc || !gc->isBuildMode) break;
    co_await Rest{};
  }
  SetMask(touchMask.get());
  HideFinger();
}

Routine Step1::coStopPhysics() {
  ShowFinger(posSimulationButton.get(), true);
  SetMask(touchMaskSimulationButton.get());
  for (;;) {
    const GameController* gc = GameController::instance();
    if (!gc || gc->isBuildMode) break;
    co_await Rest{};
  }
  SetMask(touchMask.get());
  HideFinger();
}

Routine Step1::coMoveRect() {
  SetMask(touchMaskRect.get());
  if (SceneObject* h = helpRect.get()) h->SetActive(true);
  if (SceneObject* r = rectMove.get()) r->SetActive(true);
  while (!ObjectBuilder::selectedObject()) co_await Rest{};

  SetMask(touchMaskPutRect1.get());
  // SetMask takes a single mask, so the second one is switched on by hand after it.
  if (SceneObject* m = touchMaskPutRect2.get()) m->SetActive(true);
  // Nothing suspends between the wait above and this line, so the selection that ended the wait
  // can be used without another null test.
  Ref<ObjectState> state = ObjectBuilder::selectedObject()->GetComponent<ObjectState>();
  if (SceneObject* r = rectMove.get()) r->SetActive(false);
  for (;;) {
    // Yielding at the top matters: the `continue` below would otherwise spin without ever giving
    // the frame back.
    co_await Rest{};
    const BuildObject* selected = ObjectBuilder::selectedObject();
    const ObjectState* s = state.get();
    const SceneObject* marker = helpRect.get();
    if (!selected || !s || !marker) continue;
    const Vector3 p = selected->transform()->position();
    const Vector3 m = marker->transform()->position();
    // Reaching the marker is not enough; the block's state must also be `selected` at that moment.
    if (s->objectState == BuildObjectsState::selected && InPosition({p.x, p.y}, {m.x, m.y})) break;
  }
  if (SceneObject* h = helpRect.get()) h->SetActive(false);
}

Routine Step1::coWaitForWin() {
  for (;;) {
    const GameController* gc = GameController::instance();
    // Unlike the build mode waits, this one goes on while there is no controller, as only a win
    // may end it.
    if (gc && gc->isWin) break;
    co_await Rest{};
  }
}

}  // namespace cw
