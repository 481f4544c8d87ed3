// The tutorial runner on the real tutorial screens: messages, masks, finger, the tools-panel
// wait, the help-video view, and the texts of every screen in both languages.
#include <gtest/gtest.h>

#include <functional>

#include "build/BuildObject.h"
#include "build/ObjectBuilder.h"
#include "content/PlaySceneFixture.h"
#include "content/Screens.h"
#include "core/EventManager.h"
#include "game/GameController.h"
#include "online/HelpVideoPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIText.h"
#include "text/Localization.h"
#include "text/LocalizationText.h"
#include "text/Localize.h"
#include "tutorial/Step1.h"
#include "tutorial/TouchMask.h"
#include "tutorial/TreaningMessage.h"
#include "ui/ToolsPanelShowButton.h"

namespace cw {
namespace {

class TutorialRunnerTest : public PlaySceneFixture {
 protected:
  void SetUp() override {
    LocalizationText::Reset();
    Screens::SetLanguage("");
    PlaySceneFixture::SetUp();
  }
  void TearDown() override {
    PlaySceneFixture::TearDown();
    LocalizationText::Reset();
    Screens::SetLanguage("");
  }
  void Load(const std::string& name) {
    ASSERT_TRUE(SceneManager::LoadNow(name));
    scene = SceneManager::Current();
    Frames(2);
  }
  void TapControl(const std::string& name) {
    Vector2 p;
    ASSERT_TRUE(CanvasSystem::FindControlCenter(name, &p)) << name;
    Tap(p);
  }
  void TapWorld(Vector2 w) { Tap(Px(w)); }
  SceneObject* Obj(const std::string& name) { return scene->Find(name); }
  std::vector<std::string> ActiveMasks() {
    std::vector<std::string> out;
    for (TouchMask* m : scene->FindObjectsOfType<TouchMask>()) out.push_back(m->name());
    return out;
  }
};

TEST_F(TutorialRunnerTest, AMessageOffersItsVideoOnlyWithAnId) {
  Load("TrainingScene1");
  ASSERT_NE(Obj("MessagePanel"), nullptr);
  EXPECT_EQ(Obj("VideoButton"), nullptr);  // the first tutorial's messages have none

  TreaningMessage::ShowMessage("with a video", "bolt");
  Frames(1);
  ASSERT_NE(Obj("VideoButton"), nullptr);
  TapControl("VideoButton");
  ASSERT_NE(Obj("VideoView"), nullptr);
  HelpVideoPlayer* player = HelpVideoPlayer::instance();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->id(), "bolt");
  // The video does not end the message: closing the view returns to it.
  TapControl("CloseVideoButton");
  EXPECT_EQ(Obj("VideoView"), nullptr);
  ASSERT_NE(Obj("MessagePanel"), nullptr);
  EXPECT_EQ(scene->FindObjectOfType<Step1>()->isMessageEnd, false);

  TreaningMessage::ShowMessage("without", "");
  Frames(1);
  EXPECT_EQ(Obj("VideoButton"), nullptr);

  // A build without the video files (the browser's) offers no button that would play nothing.
  TreaningMessage::ShowMessage("with a missing video", "no_such_video");
  Frames(1);
  EXPECT_EQ(Obj("VideoButton"), nullptr);
}

TEST_F(TutorialRunnerTest, DismissingEndsTheWaitInTheNextFrame) {
  Load("TrainingScene1");
  Step1* step = scene->FindObjectOfType<Step1>();
  ASSERT_NE(step, nullptr);
  RoutineHandle wait = step->StartRoutine(step->coShowMessage("Training1.2"));
  Frames(1);
  EXPECT_FALSE(wait.done());
  TreaningMessage::instance()->OnTouch();
  EXPECT_EQ(Obj("MessagePanel"), nullptr);
  Frames(1);
  EXPECT_TRUE(step->isMessageEnd);
  Frames(1);
  EXPECT_TRUE(wait.done());
}

TEST_F(TutorialRunnerTest, APressOutsideTheOpeningReachesNothing) {
  Load("TrainingScene1");
  Step1* step = scene->FindObjectOfType<Step1>();
  TreaningMessage::instance()->messagePanel->SetActive(false);
  BuildObject* block = ObjectBuilder::instance()->Build(BuildObjectType::rectangle);
  ASSERT_NE(block, nullptr);
  block->transform()->SetPosition({2, -4, block->transform()->position().z});
  Frames(1);

  // Only the block button is open: neither the block on the field nor the play button answer.
  step->SetMask(step->touchMaskRect.get());
  TapWorld({2, -4});
  EXPECT_EQ(ObjectBuilder::selectedObject(), nullptr);
  TapControl("PlayButton");
  EXPECT_TRUE(GameController::instance()->isBuildMode);
  EXPECT_EQ(ActiveMasks(), std::vector<std::string>{"TouchMaskRect"});

  // The placing mask leaves the field open: the same press selects the block.
  step->SetMask(step->touchMaskPutRect1.get());
  TapWorld({2, -4});
  EXPECT_EQ(ObjectBuilder::selectedObject(), block);

  // The simulation mask leaves the play button open.
  step->SetMask(step->touchMaskSimulationButton.get());
  step->SetMask(step->touchMaskSimulationButton.get());  // again: still exactly that one
  EXPECT_EQ(ActiveMasks(), std::vector<std::string>{"TouchMaskSimulationButton"});
  TapControl("PlayButton");
  EXPECT_FALSE(GameController::instance()->isBuildMode);
}

TEST_F(TutorialRunnerTest, ToolsPanelWaitEndsAtOnceWhenThePanelIsOpen) {
  Load("TrainingScene1");
  Step1* step = scene->FindObjectOfType<Step1>();
  ToolsPanelShowButton* tab = ToolsPanelShowButton::instance();
  ASSERT_FALSE(tab->isOpen);  // the tutorials start with the strip folded
  step->StopAllRoutines();

  RoutineHandle wait = step->StartRoutine(step->coOpenToolsPanel());
  EXPECT_FALSE(wait.done());
  EXPECT_TRUE(step->finger->activeSelf());
  EXPECT_EQ(ActiveMasks(), std::vector<std::string>{"TouchMaskToolsButton"});
  TapControl("ToolsPanelShowButton");  // the one open control
  EXPECT_TRUE(tab->isOpen);
  Frames(1);
  EXPECT_TRUE(wait.done());
  EXPECT_FALSE(step->finger->activeSelf());

  // Already open: the finger never shows and the mask is the message mask in the same frame.
  RoutineHandle again = step->StartRoutine(step->coOpenToolsPanel());
  EXPECT_FALSE(step->finger->activeSelf());
  EXPECT_EQ(ActiveMasks(), std::vector<std::string>{"TouchMask"});
}

TEST(TutorialInPosition, BothAxesStrictlyWithinHalfAUnit) {
  struct Case {
    Vector2 track;
    bool in;
  };
  for (const Case& c : {Case{{0, 0}, true}, Case{{0.49f, -0.49f}, true}, Case{{0.5f, 0}, false},
                        Case{{0, -0.5f}, false}, Case{{-0.3f, 0.7f}, false}})
    EXPECT_EQ(Step1::InPosition(c.track, {0, 0}), c.in) << c.track.x << "," << c.track.y;
}

// Going back over the step that puts the block out builds a new block: the old one goes through
// the factory, and the connector the player had put on it goes announced (the strip counts it back).
struct BoltsGone {
  int count = 0;
  void On(const std::any& a) {
    if (const auto* t = std::any_cast<BuildObjectType>(&a); t && *t == BuildObjectType::bolt) ++count;
  }
};

TEST_F(TutorialRunnerTest, TheSecondTutorialsRerunLeavesNoConnectorBehind) {
  Load("ButtonsHelpScene");
  const auto count = [this](BuildObjectType type) {
    int n = 0;
    for (BuildObject* b : scene->FindObjectsOfType<BuildObject>()) n += b->type == type;
    return n;
  };
  Frames(60);
  TapControl("MessagePanel");
  Frames(10);
  TapControl("ToolsPanelShowButton");
  Frames(90);
  for (int i = 0; i < 30 && count(BuildObjectType::rectangle) == 0; ++i) {
    TapControl("MessagePanel");
    Frames(10);
  }
  ASSERT_EQ(count(BuildObjectType::rectangle), 1) << "the block is out";
  const Vector2 square{-0.83f, 8.06f};
  TapWorld(square);
  Frames(80);
  // A bolt on the block, joined to it and the panel behind.
  BuildObject* bolt = ObjectBuilder::instance()->Build(BuildObjectType::bolt);
  ASSERT_NE(bolt, nullptr);
  bolt->transform()->SetPosition({square.x, square.y, bolt->transform()->position().z});
  bolt->gameObject()->SendMessage("MoveStop");
  Frames(1);
  ASSERT_EQ(count(BuildObjectType::bolt), 1);
  BoltsGone gone;
  EventManager::Subscribe(ObjectBuilder::eOnDestroyBuldObject, {&gone, &BoltsGone::On});
  // Back over the block's step and forward to it again.
  TapControl("BackButton");
  Frames(10);
  for (int i = 0; i < 6 && !scene->FindObjectOfType<BuildObject>(); ++i) Frames(1);
  for (int i = 0; i < 3; ++i) {
    TapControl("MessagePanel");
    Frames(10);
  }
  EXPECT_EQ(count(BuildObjectType::rectangle), 1) << "one block, never two";
  EXPECT_EQ(count(BuildObjectType::bolt), 0) << "the bolt went with its block";
  EXPECT_EQ(gone.count, 1) << "and said so";
  EventManager::Unsubscribe(ObjectBuilder::eOnDestroyBuldObject, {&gone, &BoltsGone::On});
}

TEST_F(TutorialRunnerTest, AnIdWithoutAFileKeepsTheWaitingIndicator) {
  Load("ButtonsHelpScene");
  TreaningMessage* tm = TreaningMessage::instance();
  tm->videoUrl = "no_such_video";
  tm->OnVideo();
  Frames(130);
  HelpVideoPlayer* player = HelpVideoPlayer::instance();
  ASSERT_NE(player, nullptr);
  EXPECT_FALSE(player->playing());
  EXPECT_NE(Obj("WaitingIndicator"), nullptr);
  EXPECT_NE(player->error().find("no_such_video"), std::string::npos);
  TapControl("CloseVideoButton");  // still closes
  EXPECT_EQ(Obj("VideoView"), nullptr);
  // Ids are plain names: nothing can lead out of the videos folder.
  EXPECT_EQ(HelpVideoPlayer::PathOf("../../etc/passwd"), "");
  EXPECT_EQ(HelpVideoPlayer::PathOf("bolt"), "Videos/bolt.mp4");
}

// Every text of every screen has a text in both languages once the screen has run a frame.
TEST_F(TutorialRunnerTest, EveryScreenTextIsThereInBothLanguages) {
  int texts = 0;
  for (const char* lang : {"EN", "RU"}) {
    for (const char* name : {"StartScene", "LevelsScene", "PlayScene", "TrainingScene1", "ButtonsHelpScene"}) {
      SCOPED_TRACE(std::string(lang) + " " + name);
      Screens::SetLanguage("");
      Localization::commandLine = lang;
      Load(name);
      for (Localize* l : scene->FindObjectsOfType<Localize>()) {
        ++texts;
        EXPECT_TRUE(l->isUpdated);
        const UIText* t = l->GetComponent<UIText>();
        ASSERT_NE(t, nullptr);
        EXPECT_FALSE(t->text.empty()) << l->gameObject()->name();
      }
      EXPECT_EQ(LocalizationText::Language(), lang);
      SceneManager::Unload();
    }
  }
  EXPECT_GT(texts, 40);
}

}  // namespace
}  // namespace cw
