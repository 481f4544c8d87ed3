// Undo and redo: the ring of steps, and the play screen's buttons driven by real touches.
#include <string>
#include <vector>

#include "RecordsFixture.h"
#include "build/ObjectOverlap.h"
#include "build/ObjectState.h"
#include "content/GameState.h"
#include "game/GameController.h"
#include "ui/ToolsButton.h"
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

// Undo keeps the objects whose records did not change and builds the others: what it leaves must
// be what clearing the scene and building the same step from text gives.
class IncrementalUndoTest : public UndoTest {
 protected:
  void SetUp() override {
    UndoTest::SetUp();
    // Counted tools, so that the strip's counters follow every part destroyed and built.
    for (ToolsButton* t : scene->FindObjectsOfType<ToolsButton>(true)) t->countObjects = 9;
  }
  static Vector2 HandleAt(BuildObject* b, const char* name) { return b->transform()->Find(name)->position(); }
  /// Press on `from`, drag in four frames to `to`, release there.
  void Stroke(Vector2 from, Vector2 to) {
    RecordsFixture::Press(from);
    for (int i = 1; i <= 4; ++i) Drag(from + (to - from) * (float(i) / 4));
    Release(to);
    Frames(2);
  }
  /// The scene as far as a player or a stored step can tell, in no particular order: each
  /// object's description with its number, record, depth, parent, view and placement error;
  /// the tool counters, the selection, the trash and the motor panel.
  std::vector<std::string> State() const {
    std::vector<std::string> out;
    for (BuildObject* b : All()) {
      const Transform* parent = b->transform()->parent();
      const ObjectState* os = b->GetComponent<ObjectState>();
      bool error = false;
      for (ObjectOverlap* o : b->gameObject()->GetComponents<ObjectOverlap>()) error = error || o->IsError();
      char z[32];
      std::snprintf(z, sizeof z, " z%.3f", b->transform()->position().z);
      out.push_back(Describe(b) + " #" + std::to_string(b->indx) + z + " in " +
                    (parent ? Describe(parent->gameObject()->GetComponentInParent<BuildObject>()) : "scene") +
                    " view" + std::to_string(int(os ? os->objectState : BuildObjectsState::unselected)) +
                    (error ? " error " : " ok ") + b->Serialize());
    }
    for (ToolsButton* t : scene->FindObjectsOfType<ToolsButton>(true))
      out.push_back("tool " + BuildObjectTypeName(t->type) + " " + std::to_string(t->countObjects));
    out.push_back("selected " + (ObjectBuilder::selectedObject() ? Describe(ObjectBuilder::selectedObject()) : "none"));
    const SceneObject* trash = scene->Find("TrashButton");  // found while shown only
    out.push_back(std::string("trash ") + (trash && trash->activeInHierarchy() ? "shown" : "hidden"));
    out.push_back("motors " + GameState::Motors().dump());
    std::sort(out.begin(), out.end());
    return out;
  }
  /// Presses the button and keeps the step it went to with the scene it left.
  void PressAndKeep(const char* button) {
    PressButton(button);
    Frames(2);
    steps.push_back(UndoneManager::undone->CurStep());
    states.push_back(State());
  }
  /// Each kept step built afresh into a cleared scene gives the state the undo left.
  void ExpectFullRebuildsAgree() {
    for (size_t i = 0; i < steps.size(); ++i) {
      SCOPED_TRACE("press " + std::to_string(i + 1));
      SolutionStorage::ClearSolution();
      SolutionStorage::String2Solution(steps[i]);
      Frames(2);
      EXPECT_EQ(State(), states[i]);
    }
  }
  std::vector<std::string> steps;
  std::vector<std::vector<std::string>> states;
};

TEST_F(IncrementalUndoTest, BuildMoveTurnBoltAndTrashUndoneAndRedoneAsAFullRebuildWould) {
  BuildObject* a = Place(BuildObjectType::rectangle, {-4, 0});
  Touch(a);
  BuildObject* b = Place(BuildObjectType::rectangle, {-1, 0.5f});
  Touch(b);
  BuildObject* wheel = Place(BuildObjectType::circle, {4, 0});
  Touch(wheel);
  Drop(BuildObjectType::bolt, {-2.5f, 0.2f});  // a + b
  Drop(BuildObjectType::motor, {4, 0});        // the wheel on the panel
  Drop(BuildObjectType::rivet, {0.5f, 0.8f});  // b + panel
  BuildObject* loose = Drop(BuildObjectType::bolt, {8, -4});  // over the panel alone: in error
  Touch(a);
  ASSERT_TRUE(loose->GetComponent<ObjectOverlap>()->IsError());
  const std::vector<std::string> built = Machine();

  Stroke(Vector2(BodyAt(b)), Vector2(BodyAt(b)) + Vector2{0.6f, -0.4f});  // its bolt and rivet re-join
  Touch(a);
  Stroke(HandleAt(a, "rotateIcon"), Vector2(BodyAt(a)) + Vector2{0, 4.5f});  // a quarter turn
  Stroke(Vector2(BodyAt(wheel)), {8.5f, -4});  // under the loose bolt, which stays as it was
  Touch(wheel);
  const Ref<BuildObject> trashed = wheel, kept = b;
  PressButton("TrashButton");
  Frames(2);
  ASSERT_FALSE(trashed);
  ASSERT_EQ(UndoneManager::undone->curLength, 11);

  PressAndKeep("UndoButton");
  EXPECT_TRUE(kept) << "a block the trash did not change is the same object";
  for (int i = 0; i < 4; ++i) PressAndKeep("UndoButton");
  EXPECT_TRUE(kept) << "touches of other parts moved it in depth only";
  for (int i = 0; i < 3; ++i) PressAndKeep("RedoButton");
  for (int i = 0; i < 4; ++i) PressAndKeep("UndoButton");
  EXPECT_EQ(Machine(), built);
  ExpectFullRebuildsAgree();
}

// Connectors that join nothing are judged by what lies under them when built, and the selection
// does not survive a rebuild: an undo must give both the same way.
TEST_F(IncrementalUndoTest, ALooseConnectorAndTheSelectionComeOutAsRebuilt) {
  BuildObject* block = Place(BuildObjectType::rectangle, {0, 0});
  Touch(block);
  BuildObject* other = Place(BuildObjectType::rectangle, {6, 3});
  Touch(other);
  BuildObject* bolt = Drop(BuildObjectType::bolt, {6, -3});  // nothing but the panel under it
  Touch(block);
  Stroke(Vector2(BodyAt(block)), {6, -3});  // the bolt joins the block dropped on it
  Touch(other);  // selected when the buttons are pressed
  // A bolt that lies loose over a part and the panel (as the editor's level pieces leave one they
  // are moved under) is stored loose, twice; a build of such a step joins it.
  bolt->GetComponent<Joint>()->Disconnect();
  bolt->transform()->SetParent(nullptr, true);
  UndoneManager::Step();
  UndoneManager::Step();
  ASSERT_EQ(ObjectBuilder::selectedObject(), other);
  PressAndKeep("UndoButton");
  EXPECT_TRUE(AllOf(BuildObjectType::bolt)[0]->GetComponent<Joint>()->IsConnected());
  EXPECT_EQ(ObjectBuilder::selectedObject(), nullptr);
  PressAndKeep("UndoButton");
  PressAndKeep("RedoButton");
  PressAndKeep("RedoButton");
  ExpectFullRebuildsAgree();
}

// A bolt hangs on the front block and holds the back one: moving the back block a little leaves
// the bolt and its carrier as they were, yet undoing the move must join the bolt to the block
// built again.
TEST_F(IncrementalUndoTest, ABoltOnAKeptBlockRejoinsTheBlockBuiltAgain) {
  GameController::instance()->isCurLayerUp = false;  // as the layer button leaves it
  BuildObject* back = Place(BuildObjectType::rectangle, {-2, 0});
  Touch(back);
  GameController::instance()->isCurLayerUp = true;
  BuildObject* front = Place(BuildObjectType::rectangle, {1, 0.5f});
  Touch(front);
  Drop(BuildObjectType::bolt, {-0.3f, 0.4f});
  Touch(front);
  const Ref<BuildObject> carrier = front;
  Stroke(Vector2(BodyAt(back)), Vector2(BodyAt(back)) + Vector2{-0.3f, 0.2f});
  PressAndKeep("UndoButton");
  ASSERT_TRUE(carrier) << "the front block did not change";
  ASSERT_EQ(OwnerOf(AllOf(BuildObjectType::bolt)[0]->GetComponent<Joint>()->connectedFrom.get()), carrier);
  ASSERT_EQ(AllOf(BuildObjectType::bolt).size(), 1u);
  EXPECT_TRUE(AllOf(BuildObjectType::bolt)[0]->GetComponent<Joint>()->IsConnected());
  PressAndKeep("RedoButton");
  ExpectFullRebuildsAgree();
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
