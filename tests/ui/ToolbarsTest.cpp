// The build and simulation toolbars on the real play screen: what the selection shows, the
// chain, layer and group switches with their toasts, the layer reversal, the play button.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ToolbarsFixture.h"
#include "build/HelpFigure.h"
#include "build/Layers.h"
#include "build/BuildScaleIcon.h"
#include "build/MainIcon.h"
#include "build/ObjectState.h"
#include "mechanisms/Joint.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UIText.h"
#include "text/LocalizationText.h"
#include "ui/BuildGroupButtons.h"
#include "ui/ChainButton.h"
#include "ui/HelpButton.h"
#include "ui/LayersReversButton.h"
#include "ui/ShortMessage.h"

namespace cw {
namespace {

class ToolbarsTest : public ToolbarsFixture {
 protected:
  /// A part of the kind with its root at `at`, made by the factory at the pointer.
  BuildObject* Make(BuildObjectType type, Vector2 at) {
    InputSystem::instance()->touchPosition(Px(at));
    BuildObject* b = ObjectBuilder::instance()->Build(type);
    if (b) b->gameObject()->SendMessage("UnselectedView");
    return b;
  }
  static SceneObject* BodyOf(BuildObject* b) { return b->GetComponent<MainIcon>()->icon->gameObject(); }
  /// A tap on a part's body (or a connector's icon), as a player selects it.
  void Select(BuildObject* b) {
    const Vector3 p = BodyOf(b)->transform()->position();
    Tap(Px({p.x, p.y}));
  }
  /// The toast shown now, or "" when none runs.
  static std::string Toast() {
    ShortMessage* m = ShortMessage::instance();
    return m && m->inUse && m->message ? m->message->text : "";
  }
  /// Lets a toast that was asked for show its text.
  void Settle() { Wait(0.2f); }
  /// Waits for the running toast to go.
  void Quiet() { Wait(4.5f); }
};

struct SelectionCase {
  BuildObjectType type;
  bool reverse, chains;
};

TEST_F(ToolbarsTest, TheSelectionDecidesWhichButtonsShow) {
  // The play screen's record button, and save and load buttons of a scene that has them, show
  // only while nothing is selected.
  BuildGroupButtons* bar = BuildGroupButtons::instance();
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->recordButton);
  bar->saveButton = scene->CreateObject("SaveButton", bar->transform());
  bar->loadButton = scene->CreateObject("LoadButton", bar->transform());
  for (const char* name : {"TrashButton", "ReverseButton", "ChainButton", "FixedChainButton"})
    EXPECT_FALSE(Shown(name)) << name << " shows before anything is selected";
  for (const char* name : {"GroupButton", "LayerButton", "HelpButton", "PlayButton"}) EXPECT_TRUE(Shown(name)) << name;

  const SelectionCase cases[] = {
      {BuildObjectType::rectangle, true, true}, {BuildObjectType::circle, true, false},
      {BuildObjectType::jet, true, false},      {BuildObjectType::bolt, false, false},
      {BuildObjectType::motor, false, false},   {BuildObjectType::rivet, false, false},
  };
  std::map<std::string, Vector2> places;
  for (const SelectionCase& c : cases) {
    SCOPED_TRACE(BuildObjectTypeName(c.type));
    BuildObject* b = Make(c.type, {4, 2});
    ASSERT_NE(b, nullptr);
    Select(b);
    ASSERT_EQ(ObjectBuilder::selectedObject(), b);
    EXPECT_TRUE(Shown("TrashButton"));
    EXPECT_EQ(Shown("ReverseButton"), c.reverse);
    EXPECT_EQ(Shown("ChainButton"), c.chains);
    EXPECT_EQ(Shown("FixedChainButton"), c.chains);
    for (const char* name : {"RecordButton", "SaveButton", "LoadButton"}) EXPECT_FALSE(Shown(name)) << name;
    // Each keeps the place it has with a block selected (the first case, which shows all four):
    // a press where the trash was for a block hits the trash for a wheel or a bolt too.
    for (const char* name : {"TrashButton", "ReverseButton", "ChainButton", "FixedChainButton"}) {
      if (!Shown(name)) continue;
      const Vector2 at = Where(name);
      if (!places.count(name)) places[name] = at;
      EXPECT_NEAR(at.x, places[name].x, 0.5f) << name;
      EXPECT_NEAR(at.y, places[name].y, 0.5f) << name;
    }

    // A tap on empty space clears the selection.
    Tap(Px({-2, -3}));
    EXPECT_EQ(ObjectBuilder::selectedObject(), nullptr);
    for (const char* name : {"TrashButton", "ReverseButton", "ChainButton", "FixedChainButton"})
      EXPECT_FALSE(Shown(name)) << name;
    for (const char* name : {"RecordButton", "SaveButton", "LoadButton"}) EXPECT_TRUE(Shown(name)) << name;
    ObjectBuilder::Destroy(b);
  }
}

TEST_F(ToolbarsTest, ChainButtonsSwitchChainModeForABlockOnly) {
  BuildObject* wheel = Make(BuildObjectType::circle, {4, 2});
  BuildObject* block = Make(BuildObjectType::rectangle, {-4, 2});
  Select(wheel);
  ChainButton* chain = BuildGroupButtons::instance()->chainButton->GetComponent<ChainButton>();
  chain->OnClick();  // hidden for a wheel; pressed anyway it does nothing
  Settle();
  EXPECT_FALSE(GameController::isChainMode);
  EXPECT_EQ(Toast(), "");

  Select(block);
  Tap("ChainButton");
  Settle();
  EXPECT_TRUE(GameController::isChainMode);
  EXPECT_EQ(Toast(), "Chain Mode - On");
  EXPECT_TRUE(Shown("ChainModeOn"));
  Tap("ChainButton");
  Settle();
  EXPECT_FALSE(GameController::isChainMode);
  EXPECT_EQ(Toast(), "Chain Mode - Off");
  EXPECT_TRUE(scene->Find("ChainButton")->transform()->Find("ChainModeOff")->gameObject()->activeSelf());

  Tap("FixedChainButton");
  Settle();
  EXPECT_TRUE(GameController::isChainMode);
  EXPECT_EQ(Toast(), "Fixed Chain Mode - On");
  // Clearing the selection ends chain mode, and the button shows it.
  Tap(Px({-2, -3}));
  Settle();
  EXPECT_FALSE(GameController::isChainMode);
  EXPECT_EQ(Toast(), "Chain Mode - Off");
  Select(block);
  EXPECT_FALSE(BuildGroupButtons::instance()->fixedchainButton->GetComponent<ChainButton>()->chainModeOn->activeSelf());
}

TEST_F(ToolbarsTest, LayerAndGroupSwitchesSetTheModesAndSaySo) {
  GameController* gc = GameController::instance();
  EXPECT_EQ(Toast(), "") << "the switches say nothing when the screen starts";
  EXPECT_TRUE(gc->isCurLayerUp);
  EXPECT_TRUE(Shown("OnView"));

  Tap("LayerButton");
  Settle();
  EXPECT_FALSE(gc->isCurLayerUp);
  EXPECT_EQ(Toast(), "Bottom Layer");
  EXPECT_TRUE(Shown("OffView"));
  EXPECT_EQ(Make(BuildObjectType::rectangle, {4, 2})->gameObject()->layer(), Layers::BuildObjectDown);
  Tap("LayerButton");
  Settle();
  EXPECT_TRUE(gc->isCurLayerUp);
  EXPECT_EQ(Toast(), "Top Layer");

  BuildObject* block = Make(BuildObjectType::rectangle, {-4, 2});
  Select(block);
  ASSERT_EQ(ObjectBuilder::selectedObject(), block);
  Tap("GroupButton");
  Settle();
  EXPECT_TRUE(gc->isGroupMode);
  EXPECT_EQ(Toast(), "Group Block Mode");
  EXPECT_EQ(ObjectBuilder::selectedObject(), nullptr) << "switching resets every object";
  Tap("GroupButton");
  Settle();
  EXPECT_FALSE(gc->isGroupMode);
  EXPECT_EQ(Toast(), "Single Block Mode.");
}

TEST_F(ToolbarsTest, ReversingASelectedBlockMovesItToTheOtherLayerAndKeepsItSelected) {
  BuildObject* block = Make(BuildObjectType::rectangle, {0, 2});
  ASSERT_EQ(block->gameObject()->layer(), Layers::BuildObjectUp);
  Select(block);
  const float z = block->transform()->position().z;
  ASSERT_LE(z, -10) << "on the front side";

  Tap("ReverseButton");
  Settle();
  EXPECT_EQ(Toast(), "Change Layer");
  EXPECT_EQ(block->gameObject()->layer(), Layers::BuildObjectDown);
  EXPECT_NEAR(block->transform()->position().z, z + 10, 1e-4f);
  EXPECT_EQ(ObjectBuilder::selectedObject(), block);
  EXPECT_EQ(block->GetComponent<ObjectState>()->objectState, BuildObjectsState::selected);

  Tap("ReverseButton");
  EXPECT_EQ(block->gameObject()->layer(), Layers::BuildObjectUp);
  EXPECT_NEAR(block->transform()->position().z, z, 1e-4f);
}

TEST_F(ToolbarsTest, AfterAReversalABoltHangsOnTheFrontBody) {
  // Block a in front carries a bolt joined to block b behind it.
  BuildObject* a = Make(BuildObjectType::rectangle, {0, 2});
  GameController::instance()->isCurLayerUp = false;
  BuildObject* b = Make(BuildObjectType::rectangle, {1, 2.5f});
  BuildObject* bolt = Make(BuildObjectType::bolt, {0.5f, 2.2f});
  Joint* joint = bolt->GetComponent<Joint>();
  joint->AddHint(BodyOf(a), BodyOf(b));
  Frames(2);
  Select(a);
  ASSERT_EQ(joint->connectedFrom.get(), BodyOf(a)) << "a touch keeps the pair as it was";
  // Depths that leave a behind b once it goes to the back layer.
  a->transform()->SetPosition({0, 2, -10.5f});
  b->transform()->SetPosition({1, 2.5f, -1});

  Tap("ReverseButton");
  ASSERT_EQ(a->gameObject()->layer(), Layers::BuildObjectDown);
  ASSERT_NEAR(a->transform()->position().z, -0.5f, 1e-4f) << "a is behind b now";
  EXPECT_EQ(joint->connectedFrom.get(), BodyOf(b));
  EXPECT_EQ(joint->connectedTo.get(), BodyOf(a));
  EXPECT_EQ(bolt->transform()->parent(), BodyOf(b)->transform());
  EXPECT_NEAR(bolt->transform()->position().z, -1.05f, 1e-4f) << "just in front of b";
}

TEST_F(ToolbarsTest, ReversingAGroupMovesEveryMemberAndRehangsItsBolts) {
  // Three blocks in a row, front - back - front, bolted where they overlap.
  GameController* gc = GameController::instance();
  BuildObject* a = Make(BuildObjectType::rectangle, {0, 2});
  gc->isCurLayerUp = false;
  BuildObject* b = Make(BuildObjectType::rectangle, {3.5f, 2});
  gc->isCurLayerUp = true;
  BuildObject* c = Make(BuildObjectType::rectangle, {7, 2});
  Joint* ab = Make(BuildObjectType::bolt, {1.75f, 2})->GetComponent<Joint>();
  Joint* cb = Make(BuildObjectType::bolt, {5.25f, 2})->GetComponent<Joint>();
  ab->AddHint(BodyOf(a), BodyOf(b));
  cb->AddHint(BodyOf(c), BodyOf(b));
  Frames(2);

  // Group mode, then a drag on one block gathers all three.
  Tap("GroupButton");
  ASSERT_TRUE(gc->isGroupMode);
  Move(Px({-1, 2}));
  Down(Px({-1, 2}));
  DragTo(Px({-1, 2}), Px({-1, 1.5f}), 4);
  Up(Px({-1, 1.5f}));
  ASSERT_NE(a->transform()->parent(), nullptr) << "the blocks are grouped";
  ASSERT_EQ(b->transform()->parent(), a->transform()->parent());
  ASSERT_EQ(c->transform()->parent(), a->transform()->parent());
  const float za = a->transform()->position().z, zb = b->transform()->position().z;

  Tap("ReverseButton");
  EXPECT_EQ(a->gameObject()->layer(), Layers::BuildObjectDown);
  EXPECT_EQ(b->gameObject()->layer(), Layers::BuildObjectUp);
  EXPECT_EQ(c->gameObject()->layer(), Layers::BuildObjectDown);
  EXPECT_NEAR(a->transform()->position().z, za + 10, 1e-4f);
  EXPECT_NEAR(b->transform()->position().z, zb - 10, 1e-4f);
  for (BuildObject* o : {a, b, c})
    EXPECT_EQ(o->GetComponent<ObjectState>()->objectState, BuildObjectsState::unselected);
  // The middle block is in front now: both bolts hang on it.
  for (Joint* j : {ab, cb}) {
    EXPECT_EQ(j->connectedFrom.get(), BodyOf(b));
    EXPECT_NEAR(j->transform()->position().z, b->transform()->position().z - 0.05f, 1e-4f);
  }
  EXPECT_EQ(ab->connectedTo.get(), BodyOf(a));
  EXPECT_EQ(cb->connectedTo.get(), BodyOf(c));
}

TEST_F(ToolbarsTest, ThePlayButtonShowsTheModeItLeadsToAndTheToolbarsFollow) {
  RectTransform* build = scene->Find("BuildGroupButtons")->GetComponent<RectTransform>();
  RectTransform* sim = scene->Find("SimulationGroupButtons")->GetComponent<RectTransform>();
  const float shownY = build->anchoredPosition.y;
  EXPECT_TRUE(Shown("SimulationIcon"));
  EXPECT_FALSE(Shown("BuildIcon"));
  EXPECT_GT(sim->anchoredPosition.y, shownY + 100) << "the simulation toolbar starts away";

  Tap("PlayButton");
  Wait(0.7f);
  ASSERT_FALSE(GameController::instance()->isBuildMode);
  EXPECT_FALSE(Shown("SimulationIcon"));
  EXPECT_TRUE(Shown("BuildIcon"));
  EXPECT_NEAR(sim->anchoredPosition.y, shownY, 1e-3f);
  EXPECT_GT(build->anchoredPosition.y, shownY + 100);
  EXPECT_EQ(Toast(), "Simulation Mode");
  // Undo and redo go with the build toolbar; a run can still be paused.
  EXPECT_FALSE(Shown("UndoButton"));
  EXPECT_FALSE(Shown("RedoButton"));
  EXPECT_TRUE(Shown("PauseButton"));

  // A switch made elsewhere (a tutorial, a script, the level check) shows on the button and
  // the toolbars too.
  GameController::instance()->OnGameModeButton();
  Wait(0.7f);
  EXPECT_TRUE(Shown("SimulationIcon"));
  EXPECT_NEAR(build->anchoredPosition.y, shownY, 1e-3f);
  EXPECT_EQ(Toast(), "Build Mode");
  EXPECT_TRUE(Shown("UndoButton"));
  EXPECT_TRUE(Shown("RedoButton"));
  GameController::instance()->OnGameModeButton();
  Wait(0.7f);
  EXPECT_FALSE(Shown("UndoButton"));
  EXPECT_TRUE(Shown("PauseButton"));
}

TEST_F(ToolbarsTest, HelpFadesInTheLevelsHelpFigures) {
  SceneObject* hint = scene->CreateObject("hint");
  auto* sprite = hint->AddComponent<SpriteRenderer>(SpriteShape::RoundedBox, Color::white().WithAlpha(0));
  hint->AddComponent<HelpFigure>()->spriteRenderer = sprite;
  Tap("HelpButton");
  Wait(0.6f);
  EXPECT_NEAR(sprite->color.a, 1, 1e-3f);
  EXPECT_EQ(Toast(), "") << "a screen without a hint shows none";
}

// A pack level whose star needs a trick says how when help is asked for, in the player's language.
class LevelHintTest : public ToolbarsTest {
 protected:
  void SetUp() override {
    levelNumber = 52;
    ToolbarsTest::SetUp();
  }
};

TEST_F(LevelHintTest, HelpOnALevelWithATrickStarShowsItsHint) {
  Wait(1.0f);
  Tap("HelpButton");
  Settle();
  const std::string hint = LocalizationText::GetText(HelpButton::HintKey(52));
  ASSERT_FALSE(hint.empty());
  EXPECT_EQ(Toast(), hint);
  EXPECT_NE(hint.find("chain"), std::string::npos) << hint;
}


// Every control of the build screen inside the frame and clear of the others (pause, undo and redo
// at the top left too) and of the corner left for the motor panel; after a resize too.
class ToolbarsLayoutTest : public ToolbarsTest, public ::testing::WithParamInterface<Vector2> {
 protected:
  void SetUp() override {
    frame = GetParam();
    ToolbarsTest::SetUp();
  }
  void ExpectLaidOut(Vector2 size) {
    CanvasSystem::Current()->Layout();
    const float k = scene->Find("GUICanvas")->GetComponent<Canvas>()->scaleFactor();
    const Rect screen{0, 0, size.x, size.y};
    const Rect motorPanel{0, 0, 700 * k, 124 * k};
    const char* names[] = {"StripPanel",  "ToolsPanelShowButton", "TrashButton", "ReverseButton",
                           "ChainButton", "FixedChainButton", "LayerButton",  "GroupButton",
                           "HelpButton",  "PlayButton",     "PauseButton", "UndoButton",  "RedoButton",
                           "SnapButton"};
    std::vector<Rect> rects;
    for (const char* name : names) {
      SceneObject* o = scene->Find(name);
      ASSERT_NE(o, nullptr) << name;
      const Rect r = o->GetComponent<RectTransform>()->screenRect();
      EXPECT_GE(r.x, screen.x - 0.5f) << name;
      EXPECT_GE(r.y, screen.y - 0.5f) << name;
      EXPECT_LE(r.x + r.width, screen.width + 0.5f) << name;
      EXPECT_LE(r.y + r.height, screen.height + 0.5f) << name;
      EXPECT_GE(std::min(r.width, r.height), 44 * k) << name << " is big enough for a finger";
      const Rect inCorner = UILayout::Intersect(r, motorPanel);
      EXPECT_FALSE(inCorner.width > 0.5f && inCorner.height > 0.5f) << name << " keeps out of the motor panel";
      for (size_t i = 0; i < rects.size(); ++i) {
        const Rect both = UILayout::Intersect(r, rects[i]);
        EXPECT_FALSE(both.width > 0.5f && both.height > 0.5f) << name << " overlaps " << names[i];
      }
      rects.push_back(r);
    }
  }
};

TEST_P(ToolbarsLayoutTest, EveryControlFitsAndNothingOverlaps) {
  // A block selected shows every selection button.
  BuildObject* block = Make(BuildObjectType::rectangle, {4, 2});
  Select(block);
  ASSERT_TRUE(Shown("FixedChainButton"));
  ExpectLaidOut(frame);
  // A turned phone, a resized window: the same layout, from the anchors.
  const Vector2 other{frame.y * 2, frame.y};
  Display::Resize(int(other.x), int(other.y));
  Frames(2);
  ExpectLaidOut(other);
}

INSTANTIATE_TEST_SUITE_P(Screens, ToolbarsLayoutTest,
                         ::testing::Values(Vector2{1280, 720}, Vector2{2400, 1080}, Vector2{1024, 768}),
                         [](const ::testing::TestParamInfo<Vector2>& i) {
                           return std::to_string(int(i.param.x)) + "x" + std::to_string(int(i.param.y));
                         });

// On a pack level, every control the play screen shows is clear of every other, at the desktop,
// the old 4:3 and the upright sizes, in build mode and in a run.
class ShownControlsApartTest : public ToolbarsTest, public ::testing::WithParamInterface<Vector2> {
 protected:
  void SetUp() override {
    frame = GetParam();
    levelNumber = 1;
    ToolbarsTest::SetUp();
  }
  void ExpectApart(const char* when) {
    SCOPED_TRACE(when);
    CanvasSystem* cs = CanvasSystem::Current();
    ASSERT_NE(cs, nullptr);
    cs->Layout();
    const std::vector<ControlBox> boxes = cs->Controls();
    ASSERT_FALSE(boxes.empty());
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        Transform *a = boxes[i].gameObject->transform(), *b = boxes[j].gameObject->transform();
        // A tile inside the strip lies on the strip by design.
        if (a->IsChildOf(b) || b->IsChildOf(a)) continue;
        const Rect both = UILayout::Intersect(boxes[i].drawn, boxes[j].drawn);
        EXPECT_FALSE(both.width > 0.5f && both.height > 0.5f)
            << boxes[i].gameObject->name() << " overlaps " << boxes[j].gameObject->name();
      }
  }
};

TEST_P(ShownControlsApartTest, NoTwoShownControlsOverlapInBuildModeOrInARun) {
  Wait(4.0f);  // the opening zoom and the bars' slides end
  ASSERT_TRUE(Shown("PasteButton"));
  ASSERT_TRUE(Shown("HelpButton"));
  ExpectApart("build mode");
  Tap("PlayButton");
  Wait(1.5f);
  ASSERT_FALSE(GameController::instance()->isBuildMode);
  ExpectApart("a run");
}

INSTANTIATE_TEST_SUITE_P(Screens, ShownControlsApartTest,
                         ::testing::Values(Vector2{1280, 720}, Vector2{1024, 768}, Vector2{720, 1280},
                                           Vector2{390, 844}),
                         [](const ::testing::TestParamInfo<Vector2>& i) {
                           return std::to_string(int(i.param.x)) + "x" + std::to_string(int(i.param.y));
                         });

// A block selected with its resize corner where the selection's trash shows: the view moves the
// corner clear of the toolbar, and grabbing the corner resizes the block instead of deleting it.
class HandleUnderToolbarTest : public ToolbarsTest {
 protected:
  void SetUp() override {
    levelNumber = 33;
    ToolbarsTest::SetUp();
  }
};

TEST_F(HandleUnderToolbarTest, GrabbingTheCornerUnderTheTrashResizesTheBlock) {
  Wait(4.0f);  // the opening zoom ends
  BuildObject* b = Make(BuildObjectType::rectangle, World({640, 360}));
  ASSERT_NE(b, nullptr);
  BuildScaleIcon* frameIcon = b->GetComponentInChildren<BuildScaleIcon>(true);
  ASSERT_NE(frameIcon, nullptr);
  Select(b);
  ASSERT_EQ(ObjectBuilder::selectedObject(), b);
  const Vector2 trash = Where("TrashButton");
  auto corner = [&] {
    const Vector3 p = frameIcon->rightUp->transform()->position();
    return Vector2{p.x, p.y};
  };
  // Lay the block so its top right corner is on the trash, then select it again.
  const Vector3 root = b->transform()->position();
  const Vector3 onTrash = Camera::main()->ScreenToWorldPoint({trash.x, trash.y, 0});
  const Vector2 move = Vector2{onTrash.x, onTrash.y} - corner();
  Wait(1.0f);  // two taps in a row would be a double tap: the view would zoom
  Tap(Px({-30, -30}));
  ASSERT_EQ(ObjectBuilder::selectedObject(), nullptr);
  Wait(1.0f);
  b->transform()->SetPosition({root.x + move.x, root.y + move.y, root.z});
  Frames(2);
  Select(b);
  ASSERT_EQ(ObjectBuilder::selectedObject(), b);
  Frames(3);
  const Vector2 grab = Px(corner());
  CanvasSystem::Current()->Layout();
  SceneObject* trashObject = scene->Find("TrashButton");
  ASSERT_NE(trashObject, nullptr);
  const Rect t = trashObject->GetComponent<RectTransform>()->screenRect();
  EXPECT_FALSE(grab.x >= t.x && grab.x <= t.x + t.width && grab.y >= t.y && grab.y <= t.y + t.height)
      << "the corner " << grab.x << "," << grab.y << " is under the trash";
  const Ref<BuildObject> kept = b;
  const float before = (frameIcon->rightUp->transform()->position() - frameIcon->leftUp->transform()->position()).magnitude();
  // The player's grab: press on the corner, pull it in along the block (the level caps its
  // length), let go.
  Move(grab);
  Down(grab);
  DragTo(grab, grab - Vector2{90, 0}, 10);
  Up(grab - Vector2{90, 0});
  Frames(3);
  ASSERT_TRUE(kept) << "the block is still there";
  const float after = (frameIcon->rightUp->transform()->position() - frameIcon->leftUp->transform()->position()).magnitude();
  EXPECT_LT(after, before - 0.5f) << "the block is shorter";
}

}  // namespace
}  // namespace cw
