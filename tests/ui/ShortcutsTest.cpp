// Keys as a desktop player presses them: SDL key events pushed into SDL's queue and read by the
// same call the app's frame loop makes.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "build/BuildObject.h"
#include "build/BuildRotateIcon.h"
#include "build/MainIcon.h"
#include "build/SnapGrid.h"
#include "build/Snapping.h"
#include "camera/CameraController.h"
#include "platform/render/SpriteRenderer.h"
#include "content/PlaySceneFixture.h"
#include "core/InputSystem.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIText.h"
#include "ui/ControlsDialog.h"
#include "ui/Dialog.h"
#include "ui/PauseDialog.h"
#include "ui/QuitDialog.h"
#include "ui/SettingsDialog.h"
#include "ui/ToolsButton.h"

namespace cw {
namespace {

// Tests the keyboard, wheel, touch and drag shortcuts on the fixture's running play scene. Key and
// the wheel and button events go the whole way, from SDL's queue through Read into the frame,
// while Tap, Press, Drag and Release come from the fixture. Checks read the scene after enough
// frames have run for the action to finish, so frame counts are part of each test.
class ShortcutsTest : public PlaySceneFixture {
 protected:
  // The events subsystem must be up before Push can work. The flush drops whatever an earlier test
  // left queued, so the scene's first frames start from an empty queue.
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    PlaySceneFixture::SetUp();
  }
  // The scene goes first and the flush follows, so events posted while it closes do not reach the
  // next test either. SDL counts subsystem starts, and the quit here balances the one in SetUp.
  void TearDown() override {
    PlaySceneFixture::TearDown();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }
  // SDL copies the event into its queue, so a caller may change the same struct and push it again,
  // as Key does. A result of 1 means queued; 0 is filtered out and a negative value is an error.
  static void Push(const SDL_Event& e) { ASSERT_EQ(SDL_PushEvent(const_cast<SDL_Event*>(&e)), 1); }
  /// A key pressed and released in one frame, then frames for what it started.
  void Key(SDL_Keycode sym, Uint16 mod = KMOD_NONE, int after = 1) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    Push(e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    Push(e);
    // Both events are queued before the first read, so down and up arrive in one frame. That frame
    // counts towards `after`: with 1, nothing runs beyond it.
    Read(after);
  }
  /// Frames that read SDL's queue as the app does.
  void Read(int n = 1) {
    Frames(n, [] { Input::PollSdlEvents(Display::height()); });
  }
  BuildObject* SelectedBlock(Vector2 at) {
    BuildObject* b = Place(BuildObjectType::rectangle, at);
    Tap(Px(at));
    EXPECT_EQ(ObjectBuilder::selectedObject(), b);
    return b;
  }
  // Searches the scene on each call. After an undo or redo the tests take the part from here again
  // instead of trusting a pointer they held before.
  std::vector<BuildObject*> Blocks() const {
    std::vector<BuildObject*> out;
    for (BuildObject* b : scene->FindObjectsOfType<BuildObject>())
      if (b->type == BuildObjectType::rectangle) out.push_back(b);
    return out;
  }
  static Vector2 At(const BuildObject* b) { return Vector2(b->transform()->position()); }
  // A missing object, or one without a Dialog, counts as not up, so EXPECT_FALSE(Up(...)) also
  // passes for a name that is not in the scene.
  bool Up(const char* dialog) const {
    SceneObject* o = scene->Find(dialog);
    Dialog* d = o ? o->GetComponent<Dialog>() : nullptr;
    return d && d->isShown();
  }
};

TEST_F(ShortcutsTest, ArrowsNudgeAndQETurnTheSelectedPartAndOneUndoTakesABurstBack) {
  // Expected change for one key press: `moved` in world units, `turned` in degrees.
  struct Case {
    SDL_Keycode key;
    Uint16 mod;
    Vector2 moved;
    float turned;
  };
  const Case cases[] = {
      {SDLK_RIGHT, KMOD_NONE, {0.1f, 0}, 0},  {SDLK_LEFT, KMOD_NONE, {-0.1f, 0}, 0},
      {SDLK_UP, KMOD_NONE, {0, 0.1f}, 0},     {SDLK_DOWN, KMOD_NONE, {0, -0.1f}, 0},
      {SDLK_RIGHT, KMOD_LSHIFT, {1, 0}, 0},   {SDLK_DOWN, KMOD_RSHIFT, {0, -1}, 0},
      {SDLK_q, KMOD_NONE, {0, 0}, 15},        {SDLK_e, KMOD_NONE, {0, 0}, -15},
  };
  const Vector2 o{-2, 2};
  BuildObject* b = SelectedBlock(o);
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetKeyName(c.key));
    const Vector2 before = At(b);
    const float deg = b->transform()->eulerZ();
    // The 20 frames are the rest that closes this edit's undo step. With the 2-frame gaps used for
    // the burst below, neighbouring edits would merge into one.
    Key(c.key, c.mod, 20);
    EXPECT_NEAR(At(b).x - before.x, c.moved.x, 1e-4f);
    EXPECT_NEAR(At(b).y - before.y, c.moved.y, 1e-4f);
    // The remainder folds a full turn away: E from 0 may read as 345, and 345 - 0 + 15 = 360 gives
    // 0.
    EXPECT_NEAR(std::remainder(b->transform()->eulerZ() - deg - c.turned, 360.0f), 0, 1e-3f);
    // Each edit is an undo step of its own once the keys rest.
    Key(SDLK_z, KMOD_LCTRL, 2);
    b = Blocks().at(0);
    EXPECT_NEAR(At(b).x, before.x, 1e-4f);
    EXPECT_NEAR(At(b).y, before.y, 1e-4f);
    Key(SDLK_y, KMOD_LCTRL, 2);
    b = Blocks().at(0);
    EXPECT_NEAR(At(b).x - before.x, c.moved.x, 1e-4f);
    // Selects the part again for the next key, at the place it has now: the redo keeps each move,
    // so the block wanders from (-2, 2) to (-1, 1) over the table.
    Tap(Px(At(b)));
  }
  // Held keys repeat: a burst of nudges is one step.
  const Vector2 start = At(b);
  for (int i = 0; i < 5; ++i) Key(SDLK_UP, KMOD_NONE, 2);
  // Lets the burst close before the undo. Five nudges of 0.1 make 0.5, and one Ctrl+Z must take
  // back all of it.
  Read(20);
  EXPECT_NEAR(At(b).y - start.y, 0.5f, 1e-4f);
  Key(SDLK_z, KMOD_LCTRL, 2);
  EXPECT_NEAR(At(Blocks().at(0)).y, start.y, 1e-4f);
}

TEST_F(ShortcutsTest, DeleteTrashesTheSelectionAndUndoRedoBringItBackAndAgain) {
  ToolsButton* tool = nullptr;
  for (ToolsButton* t : scene->FindObjectsOfType<ToolsButton>())
    if (t->type == BuildObjectType::rectangle) tool = t;
  ASSERT_NE(tool, nullptr);
  tool->countObjects = 3;
  SelectedBlock({-2, 2});
  // Read after the block is placed, so the checks hold whether or not placing it took one from the
  // stock.
  const int left = tool->countObjects;
  Frames(30);  // the trash slides in with the selection
  // Each pass deletes, undoes, redoes and undoes again. It ends with one block present, so the
  // second key starts from the same state as the first.
  for (SDL_Keycode key : {SDLK_DELETE, SDLK_BACKSPACE}) {
    Key(key);
    EXPECT_TRUE(Blocks().empty());
    EXPECT_EQ(tool->countObjects, left + 1) << "the counter sees it";
    Key(SDLK_z, KMOD_LCTRL);
    ASSERT_EQ(Blocks().size(), 1u);
    EXPECT_EQ(tool->countObjects, left);
    Key(SDLK_z, KMOD_LCTRL | KMOD_LSHIFT);  // redo
    EXPECT_TRUE(Blocks().empty());
    Key(SDLK_z, KMOD_RCTRL);
    ASSERT_EQ(Blocks().size(), 1u);
    Tap(Px(At(Blocks()[0])));
    Frames(30);
  }
  // Nothing selected: Delete does nothing.
  Tap(Px({4, -3}));
  // The block brought back by the last undo is still in the scene; the tap on empty ground only
  // dropped the selection.
  Key(SDLK_DELETE);
  EXPECT_EQ(Blocks().size(), 1u);
}

TEST_F(ShortcutsTest, SpaceRunsAndStopsTheMachineUnlessAPartIsMisplaced) {
  Key(SDLK_SPACE, KMOD_NONE, 2);
  EXPECT_FALSE(GameController::instance()->isBuildMode);
  Key(SDLK_SPACE, KMOD_NONE, 2);
  EXPECT_TRUE(GameController::instance()->isBuildMode);
  // A bolt over nothing: the check refuses the run, as for the play button.
  Place(BuildObjectType::bolt, {30, 30})->gameObject()->SendMessage("MoveStop");
  // This case comes last because the misplaced bolt stays in the scene and would refuse the runs
  // above as well.
  Key(SDLK_SPACE, KMOD_NONE, 2);
  EXPECT_TRUE(GameController::instance()->isBuildMode);
}

TEST_F(ShortcutsTest, EscapePausesClosesAndTheControlsPageListsEveryShortcut) {
  Key(SDLK_ESCAPE, KMOD_NONE, 60);
  ASSERT_TRUE(Up("PauseDialog"));
  EXPECT_TRUE(InputSystem::instance()->lockInput);
  // The same key starts the machine when no dialog is up, so staying in build mode shows that the
  // dialog holds it back.
  Key(SDLK_SPACE, KMOD_NONE, 2);
  EXPECT_TRUE(GameController::instance()->isBuildMode) << "keys wait while a dialog is up";
  // The Controls page, reached from the pause dialog; Escape goes back to the pause dialog.
  Tap(scene->Find("ControlsButton")->GetComponent<RectTransform>()->screenCenter());
  Frames(60);
  ASSERT_TRUE(Up("ControlsDialog"));
  EXPECT_FALSE(Up("PauseDialog"));
  const std::string text = scene->Find("ControlsText")->GetComponent<UIText>()->text;
  // Matched as substrings, letter case included, so text around them may change but renaming an
  // action on the page needs the same change here.
  for (const char* what : {"Undo", "Redo", "Trash", "Start or stop", "Nudge", "Turn", "Snap", "Zoom", "Move the view",
                           "pause", "Fullscreen"})
    EXPECT_NE(text.find(what), std::string::npos) << what;
  Key(SDLK_ESCAPE, KMOD_NONE, 60);
  EXPECT_FALSE(Up("ControlsDialog"));
  ASSERT_TRUE(Up("PauseDialog"));
  // Escape closes one level at a time; input is unlocked only when the last dialog has gone.
  Key(SDLK_ESCAPE, KMOD_NONE, 60);
  EXPECT_FALSE(Up("PauseDialog"));
  EXPECT_FALSE(InputSystem::instance()->lockInput);
}

TEST_F(ShortcutsTest, OnATouchScreenTheControlsPageListsTheGestures) {
  // A finger's taps through SDL's queue: the pause button, then its Controls.
  auto finger = [&](const char* control) {
    const Vector2 c = scene->Find(control)->GetComponent<RectTransform>()->screenCenter();
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 7;
    // SDL gives finger positions as fractions of the window with y from the top. In a frame 720
    // high, a control at y = 180 from the bottom becomes 1 - 0.25 = 0.75.
    e.tfinger.x = c.x / float(Display::width());
    e.tfinger.y = 1 - c.y / float(Display::height());
    // Headless there is no window to size the fingers by: the frame's own size.
    auto read = [&](int n) {
      Frames(n, [] {
        SDL_Event q;
        while (SDL_PollEvent(&q)) Input::ProcessSdlEvent(q, Display::width(), Display::height());
      });
    };
    Push(e);
    // The finger stays down for two frames, so the press is handled before the release is queued.
    read(2);
    e.type = SDL_FINGERUP;
    Push(e);
    read(60);
  };
  finger("PauseButton");
  ASSERT_TRUE(Up("PauseDialog"));
  finger("ControlsButton");
  ASSERT_TRUE(Up("ControlsDialog"));
  const std::string keys = scene->Find("ControlsKeys")->GetComponent<UIText>()->text;
  const std::string actions = scene->Find("ControlsText")->GetComponent<UIText>()->text;
  for (const char* what : {"Drag from the strip", "Pinch", "Two fingers", "Second finger", "Double tap"})
    EXPECT_NE(keys.find(what), std::string::npos) << what;
  for (const char* what : {"Add a part", "Trash", "Zoom", "Move the view"})
    EXPECT_NE(actions.find(what), std::string::npos) << what;
  EXPECT_EQ(keys.find("Ctrl"), std::string::npos) << "no keys on a touch screen";
  const SceneObject* wheel = scene->Find("WheelToggle");
  EXPECT_TRUE(!wheel || !wheel->activeInHierarchy()) << "the wheel is a mouse's";
  // Each gesture has its action on its line.
  EXPECT_EQ(std::count(keys.begin(), keys.end(), '\n'), std::count(actions.begin(), actions.end(), '\n'));
}

TEST_F(ShortcutsTest, F11AndAltEnterToggleFullscreen) {
  EXPECT_FALSE(Display::fullscreen());
  Key(SDLK_F11);
  EXPECT_TRUE(Display::fullscreen());
  EXPECT_TRUE(SettingsDialog::fullscreen()) << "the key and the settings' switch are one setting";
  // Starts from the state F11 left, which shows that both shortcuts flip one and the same setting.
  Key(SDLK_RETURN, KMOD_LALT);
  EXPECT_FALSE(Display::fullscreen());
  EXPECT_FALSE(SettingsDialog::fullscreen());
  Key(SDLK_RETURN);
  EXPECT_FALSE(Display::fullscreen()) << "Enter alone is no shortcut";
}

TEST_F(ShortcutsTest, TheWheelZoomsAboutThePointerInTheChosenDirectionAndSideButtonsPan) {
  Camera* cam = Camera::main();
  const Vector2 pointer{900, 500};
  // The world point under the pointer before any zoom. Both passes compare with this one value, so
  // drift that builds up over several zooms would show.
  const Vector3 before = cam->ScreenToWorldPoint({pointer.x, pointer.y, 0});
  auto wheel = [&](int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    e.wheel.preciseY = float(y);
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    Push(e);
    Read(1);
  };
  Frames(1, [pointer] { Input::SetMousePosition(pointer); });
  for (const bool upZoomsIn : {false, true}) {
    PreferenceStore::SetInt(CameraController::wheelUpZoomsIn, upZoomsIn ? 1 : 0);
    const float size = cam->orthographicSize;
    wheel(1);
    // The orthographic size is half the view's height in world units, so smaller means closer.
    // From size 5, one notch up gives 4 with the preference on and 6 with it off, and the notch
    // back restores 5.
    EXPECT_FLOAT_EQ(cam->orthographicSize, upZoomsIn ? size - 1 : size + 1);
    const Vector3 now = cam->ScreenToWorldPoint({pointer.x, pointer.y, 0});
    EXPECT_NEAR(now.x, before.x, 1e-3f);
    EXPECT_NEAR(now.y, before.y, 1e-3f);
    wheel(-1);
    EXPECT_FLOAT_EQ(cam->orthographicSize, size);
  }
  PreferenceStore::SetInt(CameraController::wheelUpZoomsIn, 0);
  // Over the tools strip the wheel scrolls the strip and leaves the world as it is.
  {
    const float size = cam->orthographicSize;
    Vector2 tool;
    ASSERT_TRUE(CanvasSystem::FindControlCenter("Tool_rectangle", &tool));
    Frames(1, [tool] { Input::SetMousePosition(tool); });
    wheel(-1);
    EXPECT_FLOAT_EQ(cam->orthographicSize, size) << "a wheel over a control is the control's alone";
    // Takes the pointer off the strip again, so what follows is not over a control.
    Frames(1, [pointer] { Input::SetMousePosition(pointer); });
  }
  // A right-button drag over a part moves the view, not the part.
  BuildObject* b = Place(BuildObjectType::rectangle, {0, 0});
  for (Uint8 button : {Uint8(SDL_BUTTON_RIGHT), Uint8(SDL_BUTTON_MIDDLE)}) {
    // Taken afresh for each button, like the pixel position below: the first drag leaves the view
    // panned, so the origin then lies at another pixel.
    const Vector3 camBefore = cam->transform()->position();
    const Vector2 p = Px({0, 0});
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = button;
    e.button.x = int(p.x);
    // SDL counts y from the top, Px from the bottom.
    e.button.y = Display::height() - int(p.y);
    Push(e);
    Read(1);
    for (int i = 1; i <= 4; ++i) {
      SDL_Event m{};
      m.type = SDL_MOUSEMOTION;
      m.motion.x = int(p.x) + 30 * i;
      m.motion.y = Display::height() - int(p.y);
      Push(m);
      Read(1);
    }
    e.type = SDL_MOUSEBUTTONUP;
    // The same x as the last motion, 4 * 30 = 120, so the release itself adds no movement.
    e.button.x = int(p.x) + 120;
    Push(e);
    Read(1);
    // The view is twice the orthographic size high. At size 5 in a 720-pixel frame a pixel is 10 /
    // 720 units, so 120 pixels are about 1.67; the camera goes left by that much as the world
    // follows the pointer right.
    const float unitsPerPixel = 2 * cam->orthographicSize / float(Display::height());
    EXPECT_NEAR(cam->transform()->position().x - camBefore.x, -120 * unitsPerPixel, 0.05f);
    EXPECT_NEAR(At(b).x, 0, 1e-4f);
  }
}

TEST_F(ShortcutsTest, DragsSnapWithShiftHeldOrTheToggleOn) {
  // Key lets go within the same frame, so holding Shift through a drag needs a separate down and
  // up, each read in a frame of its own.
  auto shift = [this](bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = SDLK_LSHIFT;
    e.key.keysym.mod = down ? KMOD_LSHIFT : KMOD_NONE;
    Push(e);
    Read(1);
  };
  // Where a block at the origin, grabbed at (0.3, 0.1), ends after a drag by `by`.
  struct Case {
    bool shiftHeld, toggle;
    Vector2 by, root;
  };
  // Snapped results are the nearest multiples of 0.25: 0.13 is past the midpoint 0.125 and goes to
  // 0.25, while -0.37 falls short of -0.375 and goes to -0.25.
  const Case cases[] = {
      {false, false, {1.1f, 0.05f}, {1.1f, 0.05f}},  {true, false, {1.1f, 0.05f}, {1.0f, 0}},
      {true, false, {0.13f, -0.37f}, {0.25f, -0.25f}}, {true, false, {-2.9f, 1.4f}, {-3.0f, 1.5f}},
      {false, true, {0.6f, 0.6f}, {0.5f, 0.5f}},      {true, true, {0.1f, 0.12f}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.by.x << "," << c.by.y << (c.shiftHeld ? " shift" : "") << (c.toggle ? " toggle" : ""));
    BuildObject* b = Place(BuildObjectType::rectangle, {0, 0});
    Frames(1);
    // The toolbar's snap toggle, as the player switches it.
    Toggle* snap = scene->Find("SnapButton")->GetComponent<Toggle>();
    snap->SetIsOn(c.toggle);
    if (c.shiftHeld) shift(true);
    // Grabbing off centre proves that the part's position is snapped, not the pointer's. In the
    // second case the pointer ends at (1.4, 0.15), which would round to (1.5, 0.25), yet the block
    // must land on (1, 0).
    const Vector2 grab{0.3f, 0.1f};
    Press(grab);
    for (int i = 1; i <= 6; ++i) Drag(grab + c.by * (float(i) / 6));
    ASSERT_NE(scene->Find("SnapGrid")->GetComponent<SnapGrid>(), nullptr);
    EXPECT_EQ(Snapping::usedNow(), c.shiftHeld || c.toggle) << "the grid shows while snapping";
    Release(grab + c.by);
    // Shift goes up only after the drop, so the release still counts as snapped.
    if (c.shiftHeld) shift(false);
    EXPECT_NEAR(At(b).x, c.root.x, 1e-3f);
    EXPECT_NEAR(At(b).y, c.root.y, 1e-3f);
    // Clears the origin, where the next case places and grabs its own block.
    ObjectBuilder::Destroy(b);
    snap->SetIsOn(false);
  }

  // Turning and resizing with Shift: angles keep to 15 degrees, sizes to 0.25.
  BuildObject* b = Place(BuildObjectType::rectangle, {0, 0});
  Tap(Px({0, 0}));
  Frames(2);
  shift(true);
  const Vector2 handle(b->GetComponent<BuildRotateIcon>()->icon->transform()->position());
  Press(handle);
  for (int i = 1; i <= 8; ++i) Drag(handle + Vector2{0, 0.23f * float(i)});
  Release(handle + Vector2{0, 1.84f});
  const float deg = b->transform()->eulerZ();
  // Needed beside the next check: 0 is a multiple of 15 too, so a block that never turned would
  // pass that one.
  EXPECT_GT(deg, 1);
  EXPECT_NEAR(std::remainder(deg, 15.0f), 0, 1e-3f) << deg;
  // Upright again, so that corner 1 is the right-up one and the pull right and up widens and
  // heightens the block.
  b->transform()->SetRotation(0);
  Tap(Px({0, 0}));
  Frames(2);
  const Vector2 corner = b->GetCorners().at(1);  // right-up
  Press(corner);
  // The pull adds up to (0.685, 0.305), which is off the 0.25 step in both directions, so the
  // sizes must be rounded to pass.
  for (int i = 1; i <= 5; ++i) Drag(corner + Vector2{0.137f, 0.061f} * float(i));
  Release(corner + Vector2{0.685f, 0.305f});
  shift(false);
  const Vector2 size = b->GetComponent<MainIcon>()->icon->size;
  EXPECT_NEAR(std::remainder(size.x, 0.25f), 0, 1e-3f) << size.x;
  EXPECT_NEAR(std::remainder(size.y, 0.25f), 0, 1e-3f) << size.y;
  EXPECT_GT(size.x, 4.5f);

  // A wheel's diameter keeps to the size step too.
  ObjectBuilder::Destroy(b);
  BuildObject* w = Place(BuildObjectType::circle, {0, 0});
  Tap(Px({0, 0}));
  Frames(2);
  shift(true);
  const Vector2 wc = w->GetCorners().at(1);
  Press(wc);
  for (int i = 1; i <= 5; ++i) Drag(wc + Vector2{0.33f, 0.29f} * float(i));
  Release(wc + Vector2{1.65f, 1.45f});
  shift(false);
  const SpriteRenderer* wheel = w->GetComponent<MainIcon>()->icon.get();
  // A wheel's width on screen is its sprite size times its scale: size 1 at scale 1.75 is 1.75
  // across. The check below that it exceeds the bare size means the scale grew past 1.
  const float diameter = wheel->size.x * wheel->transform()->localScale().x;
  EXPECT_GT(diameter, wheel->size.x);
  EXPECT_NEAR(std::remainder(diameter, 0.25f), 0, 1e-3f) << diameter;
}

// Same setup, for scenes other than the play scene: each test replaces the loaded scene first.
class MenuShortcutsTest : public ShortcutsTest {};

TEST_F(MenuShortcutsTest, EscapeOnTheMenuAsksBeforeQuitting) {
  ASSERT_TRUE(SceneManager::LoadNow("StartScene"));
  // Up and the lookups go through `scene`, which SetUp pointed at the play scene, so it must
  // follow the load before anything is looked up.
  scene = SceneManager::Current();
  Read(2);
  Key(SDLK_ESCAPE, KMOD_NONE, 60);
  ASSERT_TRUE(Up("QuitDialog"));
  Key(SDLK_ESCAPE, KMOD_NONE, 60);
  EXPECT_FALSE(Up("QuitDialog")) << "Escape again is No";
  Key(SDLK_ESCAPE, KMOD_NONE, 60);
  ASSERT_TRUE(Up("QuitDialog"));
  bool quit = false;
  Tap(scene->Find("QuitYesButton")->GetComponent<RectTransform>()->screenCenter());
  // Reads the queue with a callback that looks for SDL_QUIT. The callback captures nothing, so the
  // flag's address travels through the void pointer.
  Frames(1, [&quit] {
    Input::PollSdlEvents(Display::height(), [](const SDL_Event& e, void* q) {
      if (e.type == SDL_QUIT) *static_cast<bool*>(q) = true;
    }, &quit);
  });
  EXPECT_TRUE(quit) << "Yes quits the way the window's close button does";
}

TEST_F(MenuShortcutsTest, EscapeOnTheLevelSelectionGoesBackToTheMenu) {
  ASSERT_TRUE(SceneManager::LoadNow("LevelsScene"));
  scene = SceneManager::Current();
  Read(2);
  Key(SDLK_ESCAPE, KMOD_NONE, 150);
  // Asks for the current scene again, since Escape has changed it and `scene` still names the
  // level selection. The QuitDialog object merely has to exist, as the mark of the menu; it need
  // not be shown.
  ASSERT_NE(SceneManager::Current(), nullptr);
  EXPECT_NE(SceneManager::Current()->Find("QuitDialog"), nullptr) << "the menu is up";
}

}  // namespace
}  // namespace cw
