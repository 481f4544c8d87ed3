// View messages and the components that show them: recorded state, body fades and layer tint,
// connector views, highlights, help figures.
#include <string>
#include <vector>

#include "BuildFixture.h"
#include "build/BoltView.h"
#include "build/ColorSheme.h"
#include "build/HelpFigure.h"
#include "build/Highlight.h"
#include "build/Layers.h"
#include "build/MainIcon.h"
#include "build/MotorView.h"
#include "build/ObjectOverlap.h"
#include "build/ObjectState.h"
#include "build/RivetView.h"
#include "build/Touchable.h"
#include "platform/render/SpriteRenderer.h"

namespace cw {
namespace {

// Most of these tests send the view messages straight to the object instead of going through
// touches, then let frames pass where a fade has to finish.
class ViewStateTest : public BuildFixture {
 protected:
  // The cast drops a part frame, and the two extra frames make sure at least s seconds pass: 12.5
  // frames' worth becomes 12 + 2 = 14.
  void Seconds(float s) { Frames(int(s / kDt) + 2); }
  static void ExpectColor(Color got, Color want, const std::string& what) {
    EXPECT_NEAR(got.r, want.r, 1e-3) << what;
    EXPECT_NEAR(got.g, want.g, 1e-3) << what;
    EXPECT_NEAR(got.b, want.b, 1e-3) << what;
    EXPECT_NEAR(got.a, want.a, 1e-3) << what;
  }
};

TEST_F(ViewStateTest, ObjectStateRecordsTheLastStateMessage) {
  const struct {
    // Sent in order with no frame between them, so the state must be recorded as each message
    // arrives. Highlight and error views, and messages that name no state, leave the record as it
    // was.
    std::vector<const char*> messages;
    BuildObjectsState state;
    const char* name;
  } cases[] = {
      {{"SelectedView"}, BuildObjectsState::selected, "SelectedView"},
      {{"HighlightView", "SelectedView"}, BuildObjectsState::selected, "SelectedView"},
      {{"SelectedView", "HighlightView", "ErrorView"}, BuildObjectsState::selected, "SelectedView"},
      {{"MoveView"}, BuildObjectsState::move, "MoveView"},
      {{"RotateView", "OnNothing"}, BuildObjectsState::rotate, "RotateView"},
      {{"ScaleView"}, BuildObjectsState::scale, "ScaleView"},
      {{"MoveView", "UnselectedView"}, BuildObjectsState::unselected, "UnselectedView"},
  };
  for (const auto& c : cases) {
    // A new object for each row, so no state carries over from the row before.
    BuildObject* b = Make(BuildObjectType::rectangle);
    auto* st = b->GetComponent<ObjectState>();
    for (const char* m : c.messages) b->gameObject()->SendMessage(m);
    EXPECT_EQ(st->objectState, c.state) << c.name;
    EXPECT_EQ(st->nameFunction, c.name);
  }
}

TEST_F(ViewStateTest, BodiesFadeByStateAndDarkenOnTheBackLayer) {
  const struct {
    bool front;
    const char* message;
    float alpha;
  } cases[] = {
      {false, "UnselectedView", 1.0f}, {false, "SelectedView", 0.8f}, {true, "SelectedView", 0.8f},
      {true, "MoveView", 0.5f},        {false, "RotateView", 0.5f},   {true, "ScaleView", 0.5f},
      {false, "HighlightView", 0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.message) + (c.front ? " front" : " back"));
    // Set before Make, because the new object takes its layer from the current one.
    gc->isCurLayerUp = c.front;
    BuildObject* b = Make(BuildObjectType::rectangle);
    auto* icon = b->GetComponent<MainIcon>();
    // Has to happen before the first frame, when the resting tint is worked out from baseColor.
    icon->baseColor = Color::white();  // as if the template were white
    Frame();                           // the scene starts for it
    // The back layer takes 0.18 off each channel, which for white leaves 0.82. The fades that
    // follow change alpha only.
    const float shade = c.front ? 1.0f : 0.82f;
    EXPECT_EQ(icon->layer, c.front ? 0 : 1);
    ExpectColor(icon->icon->color, {shade, shade, shade, 1}, "at rest");
    b->gameObject()->SendMessage(c.message);
    Seconds(icon->duration);
    ExpectColor(icon->icon->color, {shade, shade, shade, c.alpha}, "after the fade");
  }
}

TEST_F(ViewStateTest, TheTintFollowsALayerSwapAtTheNextMessage) {
  BuildObject* b = Make(BuildObjectType::circle);
  auto* icon = b->GetComponent<MainIcon>();
  const Color base = icon->baseColor;
  Frame();
  ExpectColor(icon->icon->color, base, "front");
  // The test sends no view message of its own; the swap itself has to bring the selected view,
  // hence the 0.8 alpha expected below.
  b->ReverseLayer(true);
  Seconds(1);
  // The tint is subtracted from each channel, not multiplied. White cannot show the difference,
  // but the wheel's own base colour can.
  ExpectColor(icon->icon->color, {base.r - 0.18f, base.g - 0.18f, base.b - 0.18f, 0.8f}, "back, selected");
}

// A fixture object with a placement-error component, as the error kinds will carry.
TEST_F(ViewStateTest, AnObjectInErrorKeepsItsColourUntilTheErrorClears) {
  SceneObject* root = scene->CreateObject("part");
  SceneObject* body = scene->CreateObject("body", root->transform());
  root->SetLayer(Layers::BuildObjectUp);
  // Declared outside the block below because the test goes on using them after the build scope has
  // closed.
  ObjectOverlap* overlap = nullptr;
  MainIcon* icon = nullptr;
  SpriteRenderer* sprite = nullptr;
  {
    BuildScope build(scene);
    sprite = body->AddComponent<SpriteRenderer>(SpriteShape::RoundedBox, Color(0.2f, 0.4f, 0.6f, 1));
    root->AddComponent<BuildObject>();
    overlap = root->AddComponent<ObjectOverlap>();
    root->AddComponent<ObjectState>();
    icon = root->AddComponent<MainIcon>();
    // The icon gets its sprite inside the scope, before the first frame runs.
    icon->icon = sprite;
  }
  Frame();
  const Color error = ColorSheme::Current().errorMainIcon;
  overlap->SetError(true);
  // Painted by the test, so any later change of colour would have to come from the view messages.
  sprite->color = error;  // what the error kinds paint
  for (const char* m : {"SelectedView", "MoveView", "HighlightView"}) {
    root->SendMessage(m);
    // Long enough for a fade to finish, so a message that did start one would show.
    Seconds(1);
    ExpectColor(sprite->color, error, m);
  }
  // States are still recorded while the error holds: MoveView is kept, and the HighlightView after
  // it does not replace it.
  EXPECT_EQ(root->GetComponent<ObjectState>()->objectState, BuildObjectsState::move);
  overlap->SetError(false);
  // Called after the error is cleared, as views leave the colour alone until then. It shows the
  // recorded move state again, so the object's own colour returns with alpha 0.5.
  root->GetComponent<ObjectState>()->Restore();
  Seconds(1);
  ExpectColor(sprite->color, Color(0.2f, 0.4f, 0.6f, 0.5f), "the move state again");
}

TEST_F(ViewStateTest, ConnectorViewsShowColourOrderAndMarker) {
  const BuildObjectType kinds[] = {BuildObjectType::bolt, BuildObjectType::motor, BuildObjectType::rivet};
  const Color error = ColorSheme::Current().errorMainIcon;
  for (BuildObjectType kind : kinds) {
    SCOPED_TRACE(BuildObjectTypeName(kind));
    BuildObject* b = Make(kind);
    auto* view = b->GetComponent<ConnectorView>();
    ASSERT_NE(view, nullptr);
    // The template's own colour and order are read before any message, as the steps below are
    // measured against them.
    const Color normal = view->normalColor;
    const int order = view->normalOrder;
    EXPECT_EQ(view->mainIcon->sortingOrder, order);
    EXPECT_FALSE(view->selectedAria->enabled()) << "hidden in the template";
    // The steps run in sequence on one connector, so each also checks what the one before left:
    // MoveView after ErrorView must bring the normal colour back, and UnselectedView must lower
    // the order from 3.
    const struct {
      const char* message;
      Color color;
      int order;
      bool marker;
    } steps[] = {
        {"MoveView", normal, 3, true},
        {"SelectedView", normal, order, true},  // not joined
        {"ErrorView", error, order, true},
        {"MoveView", normal, 3, true},
        {"UnselectedView", normal, order, false},
        {"RotateView", normal, order, false},    // ignored
    };
    for (const auto& s : steps) {
      b->gameObject()->SendMessage(s.message);
      // No frame runs between the message and the check, so connectors must change at once instead
      // of fading. The colour is assigned, which is why exact comparison works.
      EXPECT_EQ(view->mainIcon->color.r, s.color.r) << s.message;
      EXPECT_EQ(view->mainIcon->color.g, s.color.g) << s.message;
      EXPECT_EQ(view->mainIcon->sortingOrder, s.order) << s.message;
      EXPECT_EQ(view->selectedAria->enabled(), s.marker) << s.message;
    }
  }
  // The loop above only asked for the common ConnectorView; here each kind must carry its own view
  // type.
  EXPECT_NE(Make(BuildObjectType::bolt)->GetComponent<BoltView>(), nullptr);
  EXPECT_NE(Make(BuildObjectType::motor)->GetComponent<MotorView>(), nullptr);
  EXPECT_NE(Make(BuildObjectType::rivet)->GetComponent<RivetView>(), nullptr);
}

TEST_F(ViewStateTest, HighlightsReachTheRootAndLeaveTheRecordedState) {
  BuildObject* b = Make(BuildObjectType::rectangle);
  auto* icon = b->GetComponent<MainIcon>();
  auto* st = b->GetComponent<ObjectState>();
  auto* hl = b->gameObject()->GetComponentInChildren<Highlight>();
  ASSERT_NE(hl, nullptr);
  b->gameObject()->SendMessage("SelectedView");
  // The highlight sits on a child, yet the root's icon must fade to 0.5 while the record stays at
  // selected.
  hl->DoHighlight(true);
  Seconds(1);
  EXPECT_NEAR(icon->icon->color.a, 0.5f, 1e-3);
  EXPECT_EQ(st->objectState, BuildObjectsState::selected);
  // Ending a highlight leads to the unselected view and is recorded, so the earlier selection does
  // not come back.
  hl->DoHighlight(false);
  Seconds(1);
  EXPECT_NEAR(icon->icon->color.a, 1.0f, 1e-3);
  EXPECT_EQ(st->objectState, BuildObjectsState::unselected);

  // A highlight on an object without parent speaks to that object itself.
  SceneObject* lone = scene->CreateObject("panel");
  auto* state = lone->AddComponent<ObjectState>();
  auto* own = lone->AddComponent<Highlight>();
  // Moves the state to selected first, so that the unselected result below must come from the
  // highlight and not from a starting value.
  lone->SendMessage("SelectedView");
  own->DoHighlight(false);
  EXPECT_EQ(state->objectState, BuildObjectsState::unselected);
}

TEST_F(ViewStateTest, TheErrorFlashRunsWhileItsStateIsOn) {
  BuildObject* b = Make(BuildObjectType::rectangle);
  auto* hl = b->gameObject()->GetComponentInChildren<Highlight>();
  SpriteRenderer* sprite = hl->spriteRenderer.get();
  const Color rest = ColorSheme::Current().visibleMainIcon[0];
  ExpectColor(hl->curColor, rest, "the front layer's rest colour");

  const float green = sprite->color.g;
  hl->SetErrorState(true);
  // Three frames catch the tween part way: green has dropped from its resting value but has not
  // yet reached the bottom.
  Frames(3);
  EXPECT_LT(sprite->color.g, green - 0.05f) << "on its way to red";
  EXPECT_GT(sprite->color.g, 0.05f);
  Seconds(0.3f);
  ExpectColor(sprite->color, hl->errorColor, "flash");
  hl->SetErrorState(true);  // the same value: nothing new starts
  hl->SetErrorState(false);
  // A single frame is enough for the resting colour, so the way back is a direct reset and not
  // another tween.
  Frame();
  ExpectColor(sprite->color, rest, "back after the flash");

  // Cleared while the tween into the flash still runs: the tween stops at once.
  hl->SetErrorState(true);
  Frame();
  hl->SetErrorState(false);
  // Gives a tween that was left running the time to paint over the resting colour, which would
  // fail the check below.
  Frames(20);
  ExpectColor(sprite->color, rest, "cleared early");
}

TEST_F(ViewStateTest, HelpFiguresFadeInAndOut) {
  SceneObject* o = scene->CreateObject("help");
  auto* sprite = o->AddComponent<SpriteRenderer>(SpriteShape::Finger, Color(1, 1, 1, 0));
  auto* help = o->AddComponent<HelpFigure>();
  help->Show(true);
  // Still part way through the fade-in; the next wait takes it past the end.
  Seconds(0.25f);
  EXPECT_GT(sprite->color.a, 0.1f);
  EXPECT_LT(sprite->color.a, 1.0f);
  Seconds(0.3f);
  EXPECT_NEAR(sprite->color.a, 1, 1e-4);
  help->Show(false);
  // Fading out is much quicker than fading in: it is over in about a tenth of a second, when the
  // fade-in was unfinished after 0.25.
  Seconds(0.1f);
  EXPECT_NEAR(sprite->color.a, 0, 1e-4);
}

TEST_F(ViewStateTest, AHandleSendsItsStateToItsRootOnly) {
  BuildObject* b = Make(BuildObjectType::rectangle);
  auto* t = b->gameObject()->GetComponentInChildren<Touchable>();
  EXPECT_EQ(t->priority, Layers::touthPriorityLow);
  int started = 0;
  // Counts how often the handle's state starts. The handle without a root adds to the same counter
  // later, so a count still at 1 means its listener never ran.
  t->state.onStart.AddListener([&] { ++started; });
  t->OnTouch();
  EXPECT_EQ(started, 1);
  // Touching the handle also selects the root it belongs to, although the test never selected it.
  EXPECT_EQ(ObjectBuilder::selectedObject(), b);

  // A handle with no root has nobody to tell.
  SceneObject* lone = scene->CreateObject("handle");
  auto* loneHandle = lone->AddComponent<Touchable>();
  loneHandle->state.onStart.AddListener([&] { ++started; });
  loneHandle->OnTouch();
  EXPECT_EQ(started, 1);
}

}  // namespace
}  // namespace cw
