// The tools strip on the real play screen, driven with the mouse: counting parts, telling a pull
// out of the strip from a scroll, the trash, folding the strip and its slide with the mode.
#include <string>
#include <vector>

#include "ToolbarsFixture.h"
#include "build/Layers.h"
#include "build/MainIcon.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "ui/ButtonInScroll.h"
#include "ui/ErrorMessage.h"
#include "platform/ui/PanelTween.h"
#include "ui/PartIcon.h"
#include "ui/ToolsPanel.h"
#include "ui/ToolsPanelShowButton.h"
#include "ui/TrashButton.h"

namespace cw {
namespace {

// Two blocks and two bolts allowed, wheels without limit; no block longer than 8.
const char* kCountedLevel = R"({
  "cameraPosition": [0, 0, -50],
  "cameraSize": 10,
  "longestBlock": 8,
  "tools": [
    {"type": "rectangle", "countObjects": 2},
    {"type": "circle"},
    {"type": "bolt", "countObjects": 2}
  ],
  "levelShapes": [{"prefabPath": "ground", "position": [0, -12], "size": [60, 8]}]
})";

// Runs the real play screen on the three-tool level above, which the base fixture writes out as
// level 1. The helpers drive the strip with the mouse and read back what its buttons show, so a
// test can compare the parts in the scene with the counters.
class ToolsPanelTest : public ToolbarsFixture {
 protected:
  void SetUp() override {
    // Must come before the base SetUp, which reads levelJson to write the level file and set
    // curLevel to 1; set any later, the screen would load without this level.
    levelJson = kCountedLevel;
    ToolbarsFixture::SetUp();
    Wait(1.0f);  // the opening zoom settles, so world distances on screen hold still
  }
  // Gives "" when the button or its text is missing, so a comparison with a number fails with a
  // message instead of crashing the run.
  std::string CounterText(BuildObjectType type) const {
    ToolsButton* b = Tool(type);
    return b && b->counterText ? b->counterText->text : "";
  }
  // Also false when the button itself is missing, so a false result alone does not prove that the
  // button is there. It reads the counter's own switch, so folding or hiding a parent does not
  // change the answer.
  bool CounterShown(BuildObjectType type) const {
    ToolsButton* b = Tool(type);
    return b && b->counter && b->counter->activeSelf();
  }
  // Has no null check: the kind must be on the strip, or this crashes.
  float Alpha(BuildObjectType type) const { return Tool(type)->buttonInScroll->image->color.a; }
  /// Pulls a part out of the strip to `world` and drops it there.
  void PullAndDrop(BuildObjectType type, Vector2 world) {
    // 1.5 units to the right is past the pull threshold of 1, so the part already exists and is
    // held when this returns. The mouse button stays down, which makes the next drag part of the
    // same press.
    PullOut(type, {1.5f, 0});
    const Vector2 held = InputSystem::instance()->touchPosition();
    DragTo(held, Px(world));
    Up(Px(world));
  }
  /// Grabs the part at `grab` (world) and lets it go over the trash.
  void TrashAt(Vector2 grab) {
    // The trash is looked up after the press because it shows only while something is selected,
    // and Where fails for a hidden control. Pressing the part is what selects it. The first wait
    // holds the part over the trash, the second lets the screen settle after the release.
    Move(Px(grab));
    Down(Px(grab));
    DragTo(Px(grab), Where("TrashButton"));
    Wait(0.6f);
    Up(Where("TrashButton"));
    Wait(0.6f);
  }
  RectTransform* Content() const { return scene->Find("Content")->GetComponent<RectTransform>(); }
};

TEST_F(ToolsPanelTest, TheStripOffersTheLevelsToolsInItsOrder) {
  ASSERT_NE(Tool(BuildObjectType::rectangle), nullptr);
  ASSERT_NE(Tool(BuildObjectType::circle), nullptr);
  ASSERT_NE(Tool(BuildObjectType::bolt), nullptr);
  for (BuildObjectType absent : {BuildObjectType::motor, BuildObjectType::rivet, BuildObjectType::jet})
    EXPECT_EQ(Tool(absent), nullptr) << BuildObjectTypeName(absent);
  // Screen y grows upwards, so a larger y means higher on the strip: block, wheel, bolt, as in the
  // level's tools list.
  EXPECT_GT(Where("Tool_rectangle").y, Where("Tool_circle").y);
  EXPECT_GT(Where("Tool_circle").y, Where("Tool_bolt").y);
}

TEST_F(ToolsPanelTest, TheBlockTileShowsTheLevelsLongestBlock) {
  const Transform* mostAt = scene->Find("Tool_rectangle")->transform()->Find("Longest");
  ASSERT_NE(mostAt, nullptr);
  const SceneObject* most = mostAt->gameObject();
  EXPECT_TRUE(most->activeInHierarchy());
  EXPECT_EQ(most->GetComponent<UIText>()->text, "\u2264 8");
  EXPECT_EQ(scene->Find("Tool_circle")->transform()->Find("Longest"), nullptr) << "wheels have no limit";
  EXPECT_FLOAT_EQ(ObjectBuilder::instance()->longestBlock, 8) << "the factory holds the level's limit";
}

// Follows the block counter through 2, 1, 0, back to 1 and down again, with parts made both by the
// mouse and straight through the factory.
TEST_F(ToolsPanelTest, CountersCountEveryCreationAndDestructionOfTheirKind) {
  EXPECT_EQ(CounterText(BuildObjectType::rectangle), "2");
  EXPECT_FALSE(CounterShown(BuildObjectType::circle)) << "no limit, no counter";

  PullAndDrop(BuildObjectType::rectangle, {-4, 3});
  EXPECT_EQ(CounterText(BuildObjectType::rectangle), "1");
  // Parts made by other means count too.
  BuildObject* second = ObjectBuilder::instance()->Build(BuildObjectType::rectangle);
  // A wheel has no limit, so making one must leave its count at -1 and its counter hidden.
  ObjectBuilder::instance()->Build(BuildObjectType::circle);
  Wait(0.3f);
  EXPECT_EQ(CounterText(BuildObjectType::rectangle), "0");
  EXPECT_FALSE(Tool(BuildObjectType::rectangle)->buttonInScroll->interactable());
  EXPECT_NEAR(Alpha(BuildObjectType::rectangle), 0.5f, 1e-3f) << "a used-up button fades";
  EXPECT_EQ(Tool(BuildObjectType::circle)->countObjects, -1);
  EXPECT_FALSE(CounterShown(BuildObjectType::circle));

  // A pull on a used-up button makes nothing.
  PullOut(BuildObjectType::rectangle, {2, 0});
  // Releasing where the pointer already is ends the press without another move, so the next steps
  // start with the button up.
  Up(InputSystem::instance()->touchPosition());
  EXPECT_EQ(Count(BuildObjectType::rectangle), 2);

  // Destroyed directly and not through the trash: the counter must follow the object's end,
  // whichever way it comes.
  ObjectBuilder::Destroy(second);
  Wait(0.3f);
  EXPECT_EQ(CounterText(BuildObjectType::rectangle), "1");
  EXPECT_TRUE(Tool(BuildObjectType::rectangle)->buttonInScroll->interactable());
  EXPECT_NEAR(Alpha(BuildObjectType::rectangle), 1.0f, 1e-3f);
  PullAndDrop(BuildObjectType::rectangle, {4, 3});
  EXPECT_EQ(Count(BuildObjectType::rectangle), 2) << "usable again";
}

TEST_F(ToolsPanelTest, PartsAlreadyInTheSceneCountAgainstTheLevelsLimit) {
  // A stored machine is built before the strip fills; its parts are not free.
  ObjectBuilder::instance()->Build(BuildObjectType::bolt);
  // One bolt stands in the scene, so 3 allowed leaves 2. The wheel's -1 means no limit and comes
  // through unchanged.
  const std::vector<GameLevel::Tool> left = ToolsPanel::PartsLeft(
      {{BuildObjectType::bolt, 3}, {BuildObjectType::rectangle, 0}, {BuildObjectType::circle, -1}});
  ASSERT_EQ(left.size(), 3u);
  EXPECT_EQ(left[0].countObjects, 2);
  EXPECT_EQ(left[1].countObjects, 0) << "never below 0";
  EXPECT_EQ(left[2].countObjects, -1);
}

// Pulls from the middle of a part button, in world units (shiftXToGenerate is 1).
struct PullCase {
  // Shown as the trace when a case fails.
  const char* name;
  // Offset from the press point, x to the right and y up; PullOut turns it into pixels at the
  // current zoom.
  Vector2 pull;
  bool creates;
};

// The two cases with x = 1 end differently, so the sideways distance alone does not decide: 1.5 up
// makes nothing, 3 down makes a part. Wheels are used because they have no limit, so no case can
// run out of them.
TEST_F(ToolsPanelTest, APullOutOfTheStripMakesAPartAndOtherDragsDoNot) {
  const PullCase cases[] = {
      {"1.2 left, 0.5 up", {-1.2f, 0.5f}, true},
      {"0.8 right", {0.8f, 0}, false},
      {"1 right, 1.5 up", {1, 1.5f}, false},
      {"1 right, 3 down", {1, -3}, true},
      {"2 right", {2, 0}, true},
      {"straight up", {0, 3}, false},
  };
  for (const PullCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Wheels from earlier cases stay in the scene, so each case compares with its own starting
    // count.
    const int before = Count(BuildObjectType::circle);
    PullOut(BuildObjectType::circle, c.pull);
    EXPECT_EQ(Count(BuildObjectType::circle), before + (c.creates ? 1 : 0));
    // Read while the button is still down, to see the part in mid-drag. The pointer is used again
    // after the release, when the drag must have ended.
    BuildObject* sel = ObjectBuilder::selectedObject();
    if (c.creates) {
      ASSERT_NE(sel, nullptr);
      EXPECT_EQ(sel->type, BuildObjectType::circle);
      EXPECT_TRUE(sel->inManipulation()) << "the new part is already being dragged";
      // Pulling on makes no second part in the same press.
      Move(InputSystem::instance()->touchPosition() + Vector2{60, 0});
      EXPECT_EQ(Count(BuildObjectType::circle), before + 1);
    }
    Up(InputSystem::instance()->touchPosition());
    Frames(2);
    // A case that makes nothing may have no selection at all.
    if (sel) {
      EXPECT_FALSE(sel->inManipulation()) << "the drag ends with the finger";
    }
  }
}

TEST_F(ToolsPanelTest, AVerticalDragScrollsTheStripInsteadOfMakingAPart) {
  const float top = Content()->anchoredPosition.y;
  const Vector2 from = Where("Tool_bolt");
  Move(from);
  Down(from);
  DragTo(from, from + Vector2{0, 160});
  // Three buttons fit: the strip is held at its ends and shows no gap under the finger.
  EXPECT_NEAR(Content()->anchoredPosition.y, top, 1);
  Up(from + Vector2{0, 160});
  EXPECT_EQ(Count(BuildObjectType::bolt), 0) << "the drag was the strip's, not a pull";
  Wait(1.0f);
  EXPECT_NEAR(Content()->anchoredPosition.y, top, 1);
}

TEST_F(ToolsPanelTest, ANewPartLandsAtTheFingerOnTheCurrentLayer) {
  // Set before the pull because the layer is taken when the part is made.
  GameController::instance()->isCurLayerUp = false;
  // Just past the pull's threshold at the last step, so the finger is where the part was made.
  PullOut(BuildObjectType::rectangle, {1.05f, 0});
  BuildObject* block = ObjectBuilder::selectedObject();
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->gameObject()->layer(), Layers::BuildObjectDown);
  // The pointer is in pixels and the block in world units, so the pointer is converted before the
  // two are compared.
  const Vector2 at = World(InputSystem::instance()->touchPosition());
  const Vector3 p = block->transform()->position();
  EXPECT_NEAR(p.x, at.x, 0.05f);
  EXPECT_NEAR(p.y, at.y, 0.05f);
  const Vector2 to = Px({3, 4});
  // Continues the same press from where the pull stopped. The block's own position must end at the
  // pointer, so no offset from the grab may creep in.
  DragTo(InputSystem::instance()->touchPosition(), to);
  Up(to);
  EXPECT_NEAR(block->transform()->position().x, 3, 0.05f) << "it followed the finger";
  EXPECT_NEAR(block->transform()->position().y, 4, 0.05f);
}

TEST_F(ToolsPanelTest, ABlockPulledOutWhileABlockIsSelectedCopiesItsShapeNotItsPlaceOrLayer) {
  // A long, turned block on the back layer, selected with a tap.
  GameController* gc = GameController::instance();
  // The old block goes to the back layer and the switch is then turned to the front, so a copy
  // that wrongly took the old block's layer would be caught.
  gc->isCurLayerUp = false;
  // The factory builds at the pointer, so placing the pointer first decides where the block
  // stands.
  InputSystem::instance()->touchPosition(Px({4, 3}));
  BuildObject* old = ObjectBuilder::instance()->Build(BuildObjectType::rectangle);
  gc->isCurLayerUp = true;
  SpriteRenderer* oldSprite = old->GetComponent<MainIcon>()->icon.get();
  oldSprite->size = {6, 1};
  old->transform()->SetRotation(30);
  Frames(1);
  Tap(Px({4, 3}));
  ASSERT_EQ(ObjectBuilder::selectedObject(), old);

  // The same short pull as in the test before: the seventh of eight steps reaches about 0.92 and
  // the last 1.05, so the copy is made on the last frame, right under the finger.
  PullOut(BuildObjectType::rectangle, {1.05f, 0});
  BuildObject* copy = ObjectBuilder::selectedObject();
  ASSERT_NE(copy, nullptr);
  // Without this, a pull that made nothing would leave the old block selected, and the size and
  // angle checks would compare it with itself.
  ASSERT_NE(copy, old);
  const SpriteRenderer* sprite = copy->GetComponent<MainIcon>()->icon.get();
  EXPECT_NEAR(sprite->size.x, 6, 1e-4f);
  EXPECT_NEAR(sprite->size.y, 1, 1e-4f);
  // DeltaAngle measures the shortest turn, so 30 and 390 degrees count as the same angle.
  EXPECT_NEAR(Mathf::DeltaAngle(copy->transform()->eulerZ(), 30), 0, 1e-3f);
  EXPECT_EQ(copy->gameObject()->layer(), Layers::BuildObjectUp) << "the layer new parts go to";
  const Vector2 at = World(InputSystem::instance()->touchPosition());
  EXPECT_NEAR(copy->transform()->position().x, at.x, 0.05f) << "at the finger";
  EXPECT_NEAR(copy->transform()->position().y, at.y, 0.05f);
  Up(InputSystem::instance()->touchPosition());
}

struct TrashCase {
  const char* name;
  // True drags the part 300 pixels below the trash before letting go; it is then deleted on
  // leaving the trash, before the release.
  bool moveOffBeforeRelease;
};

// Both rounds run in one scene. The second expects exactly one bolt after its pull and a counter
// of 1, so it depends on the first round having deleted its bolt and given it back.
TEST_F(ToolsPanelTest, APartDraggedOntoTheTrashIsDeleted) {
  for (const TrashCase c : {TrashCase{"released over the trash", false}, TrashCase{"moved off again", true}}) {
    SCOPED_TRACE(c.name);
    PullOut(BuildObjectType::bolt, {2, 0});
    ASSERT_EQ(Count(BuildObjectType::bolt), 1);
    ASSERT_TRUE(Shown("TrashButton")) << "a selection brings the trash";
    EXPECT_EQ(CounterText(BuildObjectType::bolt), "1");
    // Kept from here on because the scale is read again after the button has hidden, when Where
    // could no longer find it.
    Transform* trash = scene->Find("TrashButton")->transform();
    const Vector2 over = Where("TrashButton");
    DragTo(InputSystem::instance()->touchPosition(), over);
    // Long enough for the growth to finish, so the scale can be compared with exactly 2.
    Wait(0.6f);
    EXPECT_NEAR(trash->localScale().x, 2, 1e-3f) << "the trash grows under the finger";
    EXPECT_EQ(Count(BuildObjectType::bolt), 1) << "nothing goes while the finger is over it";
    if (c.moveOffBeforeRelease) {
      DragTo(over, over + Vector2{0, -300});
      EXPECT_EQ(Count(BuildObjectType::bolt), 0);
      Up(over + Vector2{0, -300});
    } else {
      Up(over);
      EXPECT_EQ(Count(BuildObjectType::bolt), 0);
    }
    Wait(0.6f);
    EXPECT_EQ(CounterText(BuildObjectType::bolt), "2") << "the deleted part is given back";
    EXPECT_FALSE(Shown("TrashButton")) << "nothing is selected any more";
    EXPECT_NEAR(trash->localScale().x, 1, 1e-3f);
  }
}

TEST_F(ToolsPanelTest, ATrashedBlockGivesBackTheBoltItCarries) {
  PullAndDrop(BuildObjectType::rectangle, {0, -5});
  PullAndDrop(BuildObjectType::bolt, {1.2f, -5});  // joins the block to the panel, and rides on it
  Frames(2);
  ASSERT_EQ(CounterText(BuildObjectType::bolt), "1");
  ASSERT_EQ(CounterText(BuildObjectType::rectangle), "1");
  // Grabs the block on the side away from the bolt at x = 1.2, so the press takes the block and
  // not the bolt.
  TrashAt({-1.2f, -5});
  EXPECT_EQ(Count(BuildObjectType::rectangle), 0);
  EXPECT_EQ(Count(BuildObjectType::bolt), 0);
  EXPECT_EQ(CounterText(BuildObjectType::rectangle), "2");
  EXPECT_EQ(CounterText(BuildObjectType::bolt), "2") << "the bolt went with the block and is given back";
}

// The history is block, block, trash. The first undo takes back the trash, giving two blocks; the
// second takes back the second placement, leaving one.
TEST_F(ToolsPanelTest, UndoRightAfterATrashBringsThePartBack) {
  PullAndDrop(BuildObjectType::rectangle, {0, -5});
  PullAndDrop(BuildObjectType::rectangle, {6, -5});
  Frames(2);
  TrashAt({6, -5});
  ASSERT_EQ(Count(BuildObjectType::rectangle), 1);
  Tap("UndoButton");
  Frames(2);
  EXPECT_EQ(Count(BuildObjectType::rectangle), 2) << "the trash was the last step";
  // A part rebuilt by an undo counts against the limit again: 2 allowed, 2 in the scene.
  EXPECT_EQ(CounterText(BuildObjectType::rectangle), "0");
  Tap("UndoButton");
  Frames(2);
  EXPECT_EQ(Count(BuildObjectType::rectangle), 1) << "the step before it: one block";
}

// A bolt dropped over the panel alone joins nothing; rebuilt by an undo it must still be in
// error, and play must still refuse it.
TEST_F(ToolsPanelTest, ABoltInErrorIsStillInErrorAfterAnUndo) {
  PullAndDrop(BuildObjectType::bolt, {0, 3});
  // Placed well away from the bolt, this block is only there to give the undo a step to take back;
  // the bolt must outlast that step.
  PullAndDrop(BuildObjectType::rectangle, {6, -5});
  Frames(2);
  Tap("UndoButton");
  Frames(2);
  ASSERT_EQ(Count(BuildObjectType::rectangle), 0);
  ASSERT_EQ(Count(BuildObjectType::bolt), 1);
  Tap("PlayButton");
  Frames(2);
  EXPECT_TRUE(GameController::instance()->isBuildMode) << "play refuses the bolt";
  ErrorMessage* box = ErrorMessage::instance();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->dialog->activeSelf());
  EXPECT_EQ(box->text->text, ErrorMessage::kNoConnection);
}

TEST_F(ToolsPanelTest, TheStripFoldsAndSlidesAwayInSimulation) {
  RectTransform* strip = scene->Find("ToolsPanel")->GetComponent<RectTransform>();
  RectTransform* fold = scene->Find("PanelBuildState")->GetComponent<RectTransform>();
  Transform* arrow = scene->Find("Arrow")->transform();
  const Vector2 shown = strip->anchoredPosition;
  EXPECT_NEAR(arrow->localRotation(), 180, 1e-3f) << "open: the arrow points back in";

  // The tab folds and unfolds the buttons; the tab itself stays on screen.
  Tap("ToolsPanelShowButton");
  Wait(0.7f);
  EXPECT_LT(fold->anchoredPosition.x, -100);
  EXPECT_NEAR(arrow->localRotation(), 0, 1e-3f);
  EXPECT_GT(Where("ToolsPanelShowButton").x, 0);
  Tap("ToolsPanelShowButton");
  Wait(0.7f);
  EXPECT_NEAR(fold->anchoredPosition.x, 0, 1e-3f);
  EXPECT_TRUE(ToolsPanel::instance()->showState);

  // To simulation with the strip open: first it folds, then the whole strip goes.
  Tap("PlayButton");
  ASSERT_FALSE(GameController::instance()->isBuildMode);
  Wait(0.25f);
  EXPECT_LT(fold->anchoredPosition.x, -1) << "folding";
  EXPECT_NEAR(strip->anchoredPosition.x, shown.x, 1e-3f) << "the strip waits for the fold";
  Wait(1.0f);
  EXPECT_LT(strip->anchoredPosition.x, -150) << "then slides away";
  EXPECT_FALSE(ToolsPanelShowButton::instance()->isOpen);

  // Back to building: the strip comes back open, as the player left it before the run.
  Tap("PlayButton");
  ASSERT_TRUE(GameController::instance()->isBuildMode);
  Wait(0.7f);
  EXPECT_NEAR(strip->anchoredPosition.x, shown.x, 1e-3f);
  EXPECT_NEAR(fold->anchoredPosition.x, 0, 1e-3f);
  EXPECT_TRUE(ToolsPanelShowButton::instance()->isOpen);

  // Folded by the player, it stays folded over a run.
  Tap("ToolsPanelShowButton");
  Wait(0.7f);
  Tap("PlayButton");
  Wait(1.2f);
  Tap("PlayButton");
  Wait(0.7f);
  EXPECT_LT(fold->anchoredPosition.x, -100);
  EXPECT_FALSE(ToolsPanelShowButton::instance()->isOpen);
}

// The tab goes with the strip in a run, on a pack level with a long strip too, whether the player
// left the strip open or folded, and is back under the finger in build mode.
class StripTabInARunTest : public ToolbarsFixture, public ::testing::WithParamInterface<Vector2> {
 protected:
  void SetUp() override {
    frame = GetParam();
    levelNumber = 40;
    ToolbarsFixture::SetUp();
  }
  bool TabOnScreen() {
    CanvasSystem::Current()->Layout();
    SceneObject* tab = scene->Find("ToolsPanelShowButton");
    if (!tab || !tab->activeInHierarchy()) return false;
    const Rect r = tab->GetComponent<RectTransform>()->screenRect();
    return r.x + r.width > 0.5f && r.x < frame.x && r.y + r.height > 0.5f && r.y < frame.y;
  }
};

TEST_P(StripTabInARunTest, TheTabHidesWithTheStripInARunAndComesBack) {
  Wait(4.0f);
  for (bool folded : {false, true}) {
    SCOPED_TRACE(folded ? "folded by the player" : "left open");
    if (folded) {
      Tap("ToolsPanelShowButton");
      Wait(0.7f);
    }
    ASSERT_TRUE(TabOnScreen());
    Tap("PlayButton");
    ASSERT_FALSE(GameController::instance()->isBuildMode);
    Wait(1.5f);
    EXPECT_FALSE(TabOnScreen());
    Tap("PlayButton");
    ASSERT_TRUE(GameController::instance()->isBuildMode);
    Wait(1.0f);
    EXPECT_TRUE(TabOnScreen());
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, StripTabInARunTest,
                         ::testing::Values(Vector2{1280, 720}, Vector2{1024, 768}, Vector2{720, 1280}),
                         [](const ::testing::TestParamInfo<Vector2>& i) {
                           return std::to_string(int(i.param.x)) + "x" + std::to_string(int(i.param.y));
                         });

// Builds parts the level does not offer too, which works because the factory is called directly
// and not through a strip button.
TEST_F(ToolsPanelTest, EachButtonShowsThePartItMakes) {
  for (BuildObjectType t : kPlayerParts) {
    SCOPED_TRACE(BuildObjectTypeName(t));
    PartIcon icon;
    icon.SetKind(t);
    BuildObject* part = ObjectBuilder::instance()->Build(t);
    ASSERT_NE(part, nullptr);
    const SpriteRenderer* body = part->GetComponent<MainIcon>()->icon.get();
    EXPECT_EQ(icon.shape, body->shape);
    // The icon is opaque whatever the body's transparency, so the body's alpha is set to 1 before
    // comparing.
    EXPECT_EQ(icon.color, body->color.WithAlpha(1));
    // The aspect is width over height, so a body 6 wide and 1 high would give 6.
    EXPECT_NEAR(icon.aspect, body->size.x / body->size.y, 1e-3f);
  }
}

// The same 2-unit pull makes a wheel in build mode, so the mode is what stops it here.
TEST_F(ToolsPanelTest, APullCaughtWhileTheStripSlidesAwayMakesNothing) {
  Tap("PlayButton");
  ASSERT_FALSE(GameController::instance()->isBuildMode);
  // Takes ten frames, about 0.17 s, so the button is still there to be pressed. A wait before this
  // would let the strip leave and the test would no longer try the pull.
  PullOut(BuildObjectType::circle, {2, 0});  // the strip is still on its way out
  Up(InputSystem::instance()->touchPosition());
  EXPECT_EQ(Count(BuildObjectType::circle), 0);
}

TEST_F(ToolsPanelTest, WithoutALevelTheStripOffersEveryPartWithoutLimit) {
  const std::vector<GameLevel::Tool> tools = ToolsPanel::LevelTools();
  EXPECT_EQ(tools.size(), 3u) << "this screen plays a level";
  SceneManager::Unload();
  ASSERT_TRUE(SceneManager::LoadNow("PlayScene"));
  scene = SceneManager::Current();
  Frames(2);
  for (BuildObjectType t : kPlayerParts) {
    ToolsButton* b = Tool(t);
    ASSERT_NE(b, nullptr) << BuildObjectTypeName(t);
    EXPECT_EQ(b->countObjects, -1);
    EXPECT_FALSE(b->counter->activeSelf());
  }
}

}  // namespace
}  // namespace cw
