/*
 * Runs the entries of tutorialSteps one after another, each a coroutine that shows its highlights,
 * waits for its message to be left and hides them again. The two message handlers only set flags;
 * coTrainingThread reads isBack after a step and either goes on or moves curStep back. The
 * selection step also builds a block and waits until it is selected. Awake must fill the array
 * before Start launches the runner, and the empty last entry ends the run by loading the next
 * screen.
 */
#include "tutorial/Step2.h"

#include "build/BuildObject.h"
#include "build/BuildObjectHelper.h"
#include "build/BuildObjectsState.h"
#include "build/ObjectBuilder.h"
#include "build/ObjectState.h"
#include "persistence/RectSerialization.h"
#include "platform/engine/Scene.h"
#include "tutorial/TreaningMessage.h"
#include "ui/ScreenLoader.h"

namespace cw {

void Step2::Awake() {
  masks = {touchMask, touchMaskToolsButton, touchMaskSquare};
  Step2* s = this;
  // Positions matter, as kNoBackStep is an index into this list. TStep6_1 shifts the numbering:
  // TStep1 to TStep6 sit at 0 to 5, TStep6_1 at 6, and from TStep7 on the index equals the number,
  // so index 12 is TStep12. A step added before it moves that constant too.
  tutorialSteps = {[s] { return s->TStep1(); },  [s] { return s->TStep2(); },  [s] { return s->TStep3(); },
                   [s] { return s->TStep4(); },  [s] { return s->TStep5(); },  [s] { return s->TStep6(); },
                   [s] { return s->TStep6_1(); }, [s] { return s->TStep7(); },  [s] { return s->TStep8(); },
                   [s] { return s->TStep9(); },  [s] { return s->TStep10(); }, [s] { return s->TStep11(); },
                   [s] { return s->TStep12(); }, [s] { return s->TStep13(); }, [s] { return s->TStep14(); },
                   [s] { return s->TStep15(); }, [s] { return s->TStep16(); }, [s] { return s->TStep17(); },
                   [s] { return s->TStep18(); }, pfnStep{}};
}

void Step2::Start() {
  if (TreaningMessage* m = TreaningMessage::instance()) {
    Ref<Step2> self = this;
    m->pfnOnEnd = [self] {
      if (!self) return;
      self->isMessageEnd = true;
      // Each dismissal writes isBack, so after a step the flag tells how its last message was
      // left. The runner never clears it, which is why a step needs at least one message.
      self->isBack = false;
    };
    m->pfnOnBack = [self] {
      if (!self) return;
      // Back ends the message just as a normal dismissal does; only isBack differs, so the step
      // still runs its own clean-up.
      self->isMessageEnd = true;
      self->isBack = true;
    };
  }
  StartRoutine(coTrainingThread());
}

Routine Step2::coTrainingThread() {
  curStep = 0;
  for (;;) {
    if (!tutorialSteps[size_t(curStep)]) {
      ScreenLoader::Load(kNextScene);
      co_return;
    }
    // Here curStep is still the index of the step about to run, so the first two steps and the
    // simulation step get no back control.
    Show(BackButton, curStep > 1 && curStep != kNoBackStep);
    pfnStep step = tutorialSteps[size_t(curStep)];
    ++curStep;
    co_await step();
    if (isBack) {
      // curStep already points past the finished step, hence two: leaving index 5 by Back makes 6
      // into 4. From the selection step at 13, 14 becomes 12, which the next test turns into 11.
      curStep -= 2;
      // Going back from the selection step leads past the simulation step to group mode.
      if (curStep == kNoBackStep) curStep = kNoBackStep - 1;
    }
  }
}

void Step2::Show(const Ref<SceneObject>& o, bool on) {
  // A highlight that is not assigned is skipped, so a step still shows its message without it.
  if (SceneObject* s = o.get()) s->SetActive(on);
}

Routine Step2::coMessage(std::string key, std::string video) { co_await coShowMessage(Text(key), video); }

Routine Step2::coExplain(Ref<SceneObject> highlight, std::string key, std::string video) {
  Show(highlight, true);
  co_await coMessage(key, video);
  Show(highlight, false);
}

std::string Step2::SquareItem() {
  RectSerialization r;
  r.positionX = -0.8290901f;
  r.positionY = 8.055374f;
  r.positionZ = -10.1f;
  r.rotation = 0;
  r.scaleX = 4.17f;
  r.scaleY = 4.17f;
  r.layer = 10;
  r.indx = 1;
  // The delimiter is made a string first, because adding a character to a literal would move the
  // pointer instead of joining text.
  return "rectangle" + std::string(1, ObjectBuilder::typeDelimiter) + r.ToText();
}

Routine Step2::coWaitForSelectRectangle() {
  // Going back can run this step again; the block of the earlier run is removed first, so that the
  // script's blocks do not pile up.
  if (BuildObject* old = rectObject.get()) {
    // Through the factory: what the block carries (a connector dropped on it) goes with it.
    ObjectBuilder::Destroy(old);
    BuildObjectHelper::ResetAllState(nullptr);
  }
  ObjectBuilder* builder = ObjectBuilder::instance();
  BuildObject* rect = builder ? builder->Build(SquareItem()) : nullptr;
  rectObject = rect;
  rectState_ = rect ? rect->GetComponent<ObjectState>() : nullptr;
  ShowFinger(squarePosition.get());
  SetMask(touchMaskSquare.get());
  // Without a block there is nothing to select: the step goes on rather than wait for ever.
  while (rectState_ && rectState_->objectState != BuildObjectsState::selected) co_await Rest{};
  HideFinger();
  SetMask(touchMask.get());
}

// The tools panel is opened only here. The step after this one offers no way back, so going back
// never runs this step twice.
Routine Step2::TStep1() {
  co_await coMessage("Training2.1");
  co_await coOpenToolsPanel();
  co_await Seconds{1};
}

Routine Step2::TStep2() {
  Show(aRect, true);
  Show(aCircle, true);
  // Steps pick their video by position in videoIds, so a change to that array's order must be
  // matched here and in the other steps that index it.
  co_await coMessage("Training2.2", videoIds[0]);
  Show(aRect, false);
  Show(aCircle, false);
}

void Step2::ShowConnectors(bool bolt, bool rivet, bool motor) {
  Show(aBolt, bolt);
  Show(aRiver, rivet);
  Show(aMotor, motor);
}

Routine Step2::TStep3() {
  ShowConnectors(true, true, true);
  co_await coMessage("Training2.3");
  ShowConnectors(false, false, false);
}

Routine Step2::TStep4() {
  ShowConnectors(true, false, false);
  co_await coMessage("Training2.4", videoIds[1]);
  ShowConnectors(false, false, false);
}

Routine Step2::TStep5() {
  ShowConnectors(false, true, false);
  co_await coMessage("Training2.5", videoIds[2]);
  ShowConnectors(false, false, false);
}

Routine Step2::TStep6() {
  ShowConnectors(false, false, true);
  co_await coMessage("Training2.6", videoIds[3]);
  ShowConnectors(false, false, false);
}

Routine Step2::TStep6_1() { co_await coExplain(aJet, "Training2.20", ""); }

Routine Step2::TStep7() {
  Show(aExit, true);
  ShowConnectors(false, false, false);
  co_await coMessage("Training2.7");
  Show(aExit, false);
}

Routine Step2::TStep8() { co_await coExplain(aUndo, "Training2.12", ""); }
Routine Step2::TStep9() { co_await coExplain(aRedo, "Training2.13", ""); }
Routine Step2::TStep10() { co_await coExplain(aCurLayer, "Training2.14", videoIds[4]); }
Routine Step2::TStep11() { co_await coExplain(aGroup, "Training2.15", videoIds[5]); }
Routine Step2::TStep12() { co_await coExplain(aSimulation, "Training2.16", ""); }

Routine Step2::TStep13() {
  co_await coMessage("Training2.17");
  // Back on the first message goes back at once: the selection's message would clear the flag.
  if (isBack) co_return;
  // The mask is narrowed to the block only for this wait; coWaitForSelectRectangle restores the
  // general one before the second message appears.
  co_await coWaitForSelectRectangle();
  co_await Seconds{1};
  // Its dismissal sets isBack afresh, so Back here also leaves the whole step, not just this
  // message.
  co_await coMessage("Training2.18");
}

Routine Step2::TStep14() { co_await coExplain(aTrash, "Training2.8", ""); }
Routine Step2::TStep15() { co_await coExplain(aChangeLayer, "Training2.9", videoIds[6]); }
Routine Step2::TStep16() { co_await coExplain(aChain, "Training2.10", videoIds[7]); }
Routine Step2::TStep17() { co_await coExplain(aFixedChain, "Training2.11", videoIds[8]); }
Routine Step2::TStep18() { co_await coMessage("Training2.19"); }

}  // namespace cw
