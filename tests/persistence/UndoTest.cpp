// Undo and redo: the ring of steps, and the play screen's buttons driven by real touches.
#include <string>
#include <vector>

#include "RecordsFixture.h"
#include "persistence/Undone.h"
#include "persistence/UndoneManager.h"
#include "platform/ui/UIText.h"
#include "ui/ShortMessage.h"

namespace cw {
namespace {

// Index arithmetic at the ring's seams: wrapping forwards on save and redo, backwards on undo,
// and the oldest step overwritten once full.
TEST(UndoneRingTest, WrapsAtBothEndsAndOverwritesTheOldestStep) {
  Undone<int> ring(3);
  EXPECT_FALSE(ring.haveBack());
  EXPECT_EQ(ring.CurStep(), 0) << "empty";
  EXPECT_FALSE(ring.BackStep());
  for (int i = 1; i <= 5; ++i) ring.Save(i);  // holds 3, 4, 5
  EXPECT_EQ(ring.curLength, 3);
  EXPECT_EQ(ring.curPosition, 3);
  EXPECT_EQ(ring.BackStep(), 4);
  EXPECT_EQ(ring.BackStep(), 3);
  EXPECT_FALSE(ring.BackStep()) << "at most capacity - 1 undos";
  EXPECT_EQ(ring.ForvardStep(), 4);
  EXPECT_EQ(ring.ForvardStep(), 5);
  EXPECT_FALSE(ring.ForvardStep());
  ring.BackStep();
  ring.Save(9);  // drops 5
  EXPECT_FALSE(ring.haveForvard());
  EXPECT_EQ(ring.CurStep(), 9);
  EXPECT_EQ(ring.BackStep(), 4);
  EXPECT_EQ(ring.BackStep(), 3);
  ring.Reset();
  EXPECT_FALSE(ring.haveBack());
  EXPECT_FALSE(ring.haveForvard());
  ring.Save(7);
  EXPECT_EQ(ring.CurStep(), 7);
  EXPECT_FALSE(ring.haveBack()) << "a reset ring starts again with one step";
}

class UndoTest : public RecordsFixture {
 protected:
  /// A new part at a cell of a 5 x 4 grid, touched as the tools panel's drag would leave it;
  /// returns the machine after the touch.
  std::vector<std::string> AddAndTouch(int cell) {
    const Vector2 at{-10.0f + 5.0f * float(cell % 5), -4.5f + 3.0f * float(cell / 5 % 4)};
    BuildObject* b = Place(BuildObjectType::rectangle, at);
    EXPECT_NE(b, nullptr);
    if (b) Touch(b);
    return Machine();
  }
  /// The toast the button press showed, "" for none (its text shows 0.1 s after the call).
  std::string Press(const char* button) {
    ShortMessage* toast = ShortMessage::instance();
    toast->message->text = "";
    PressButton(button);
    Frames(7);
    return toast->message->text;
  }
};

TEST_F(UndoTest, ThreeTouchesGiveThreeUndosThenTheButtonIsDisabled) {
  std::vector<std::vector<std::string>> states{Machine()};
  EXPECT_FALSE(Interactable("UndoButton"));
  EXPECT_FALSE(Interactable("RedoButton"));
  for (int i = 0; i < 3; ++i) states.push_back(AddAndTouch(i));
  EXPECT_EQ(UndoneManager::undone->curLength, 4);

  for (int back = 2; back >= 0; --back) {
    SCOPED_TRACE(back);
    ASSERT_TRUE(Interactable("UndoButton"));
    EXPECT_EQ(Press("UndoButton"), "Undone");
    EXPECT_EQ(Machine(), states[size_t(back)]);
    EXPECT_TRUE(Interactable("RedoButton"));
  }
  EXPECT_FALSE(Interactable("UndoButton"));
  EXPECT_EQ(Press("UndoButton"), "") << "a disabled button does nothing";
  EXPECT_TRUE(All().empty());

  EXPECT_EQ(Press("RedoButton"), "Redone");
  EXPECT_EQ(Machine(), states[1]);
  EXPECT_EQ(Press("RedoButton"), "Redone");
  EXPECT_EQ(Machine(), states[2]);
}

TEST_F(UndoTest, ATouchAfterUndoingDropsTheStepsThatCouldBeRedone) {
  for (int i = 0; i < 3; ++i) AddAndTouch(i);
  Press("UndoButton");
  Press("UndoButton");
  ASSERT_EQ(All().size(), 1u);
  Touch(All()[0]);
  EXPECT_FALSE(Interactable("RedoButton"));
  EXPECT_EQ(Press("RedoButton"), "");
  EXPECT_EQ(UndoneManager::undone->curLength, 3) << "the start, the first part, the touch just made";
  EXPECT_EQ(Press("UndoButton"), "Undone");
  EXPECT_EQ(Press("UndoButton"), "Undone");
  EXPECT_TRUE(All().empty());
  EXPECT_FALSE(Interactable("UndoButton"));
}

TEST_F(UndoTest, TwentyTouchesKeepFifteenUndosBackToTheStateAfterTheFifth) {
  std::vector<std::vector<std::string>> after;  // after[k]: the machine after touch k + 1
  for (int i = 0; i < 20; ++i) after.push_back(AddAndTouch(i));
  int undos = 0;
  while (Interactable("UndoButton") && undos < 30) {
    PressButton("UndoButton");
    ++undos;
  }
  EXPECT_EQ(undos, 15);
  EXPECT_EQ(Machine(), after[4]);
}

// Undo rebuilds everything from text: connectors join the same pairs again and motors take the
// switch numbers they had.
TEST_F(UndoTest, UndoRejoinsConnectorsAndMotorsKeepTheirSwitches) {
  BuildObject* block = Place(BuildObjectType::rectangle, {0, 0});
  Place(BuildObjectType::circle, {-1.5f, -0.5f});
  Drop(BuildObjectType::motor, {-1.5f, -0.5f});
  Drop(BuildObjectType::motor, {1.5f, 0.5f});  // block + panel
  Drop(BuildObjectType::rivet, {1, -0.5f});
  Frames(2);
  std::vector<int> switches;
  for (BuildObject* m : AllOf(BuildObjectType::motor)) switches.push_back(m->GetComponent<MotorLinks>()->indx);
  ASSERT_EQ(switches, (std::vector<int>{0, 1}));
  Touch(block);
  const std::vector<std::string> before = Machine();
  AddAndTouch(4);

  EXPECT_EQ(Press("UndoButton"), "Undone");
  Frames(2);
  EXPECT_EQ(Machine(), before);
}

TEST_F(UndoTest, TheButtonsShowInBuildModeOnly) {
  SceneObject* undo = scene->Find("UndoButton");
  SceneObject* redo = scene->Find("RedoButton");
  ASSERT_TRUE(undo && redo);
  PressPlayButton();
  EXPECT_FALSE(undo->activeSelf());
  EXPECT_FALSE(redo->activeSelf());
  PressPlayButton();
  EXPECT_TRUE(undo->activeSelf());
  EXPECT_TRUE(redo->activeSelf());
}

}  // namespace
}  // namespace cw
