// The keys of a desktop player on every screen where a machine is built, and Escape on every
// dialog: SDL key events pushed into SDL's queue and read as the app's loop reads them.
#include <SDL.h>

#include <functional>

#include "ui/CustomScreensFixture.h"
#include "game/GameController.h"
#include "online/ReplayDialog.h"
#include "platform/services/RecordingPlayer.h"
#include "online/HelpVideoPlayer.h"
#include "tutorial/TreaningMessage.h"
#include "ui/SolvedLevelDialog.h"

namespace cw {
namespace {

// Sends key presses through SDL's event queue and checks which screen, dialog, parts or video
// remain. SetUp starts SDL's events before the screens load, and Key queues a press with its
// release, then runs the one frame that polls them. Two tests walk a table: each row holds a step
// that brings up a screen or dialog, and the loop then sends keys and checks the result. The waits
// between steps give fades, dialogs and undo time to finish before the next key.
class ScreenKeysTest : public CustomScreensFixture {
 public:
  // The cases' steps drive the screens through these.
  using CustomScreensFixture::Go;
  using MenusFixture::Press;
  using MenusFixture::Wait;

 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    // Drops events left in the queue by earlier code, which the first Key would otherwise poll
    // along with its own.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    CustomScreensFixture::SetUp();
  }
  // Undoes SetUp in reverse: the screens go first, while SDL's events are still up, and the quit
  // balances the counted init.
  void TearDown() override {
    CustomScreensFixture::TearDown();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }
  // SDL_PushEvent copies the event, so the same struct serves for the release. Both are polled in
  // one frame, and a modifier such as Ctrl travels in the event itself, with no key event of its
  // own.
  void Key(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
    Frames(1, [] { Input::PollSdlEvents(Display::height()); });
  }
  // Also false where there is no GameController, so a true result proves both that one exists and
  // that it is in build mode.
  static bool Building() { return GameController::instance() && GameController::instance()->isBuildMode; }
};

// The same keys wherever a player builds: arrows move the selection, Ctrl+Z takes it back,
// Delete trashes, Space runs the machine and stops it (the editor plays its level).
TEST_F(ScreenKeysTest, EveryBuildingScreenTakesTheSameKeys) {
  struct Screen {
    const char* name;
    std::function<void(ScreenKeysTest*)> open;
    T first, second;  // two kinds at the top of the screen's strip
  };
  const Screen screens[] = {
      {"SandboxScene", [](ScreenKeysTest* t) { t->Go("SandBoxButton", "SandboxScene"); }, T::rectangle, T::circle},
      {"LevelEditorScene", [](ScreenKeysTest* t) { t->Go("LevelBuilderButton", "LevelEditorScene"); },
       T::sRectangle, T::dRectangle},
      {"CustomPlayScene",
       [](ScreenKeysTest* t) {
         // The custom play screen is reached by way of the editor, so this row takes two steps.
         t->Go("LevelBuilderButton", "LevelEditorScene");
         t->Go("PlayCustomButton", "CustomPlayScene");
       },
       T::rectangle, T::circle},
  };
  for (const Screen& sc : screens) {
    SCOPED_TRACE(sc.name);
    Open("StartScene");
    sc.open(this);
    Wait(1);
    Key(SDLK_SPACE);
    Wait(1);
    // In the editor Space leaves the screen, so the row opens it again from the menu. Elsewhere
    // the second Space returns to build mode, which the part checks below start from.
    if (std::string(sc.name) == "LevelEditorScene") {
      EXPECT_EQ(Current(), "CustomPlayScene") << "Space plays the level being made";
      Open("StartScene");
      sc.open(this);
      Wait(1);
    } else {
      EXPECT_FALSE(Building()) << "Space runs the machine";
      Key(SDLK_SPACE);
      Wait(1);
      EXPECT_TRUE(Building()) << "and Space stops it";
    }
    Pull(sc.first, {2, 0});
    ASSERT_EQ(Count(sc.first), 1);
    BuildObject* block = nullptr;
    // The count of 1 asserted above makes the match unique.
    for (BuildObject* b : Objects())
      if (b->type == sc.first) block = b;
    ASSERT_NE(ObjectBuilder::selectedObject(), nullptr) << "a part pulled out stays selected";
    // Read from the part instead of assumed from the pull's target; from x = 2, say, one Right
    // must give 2.1.
    const float x = block->transform()->position().x;
    Key(SDLK_RIGHT);
    Wait(1);
    EXPECT_NEAR(block->transform()->position().x, x + 0.1f, 1e-3);
    // The first undo only moves the part back; the second removes it, so block is not used from
    // here on.
    Key(SDLK_z, KMOD_LCTRL);
    Wait(0.5f);
    Key(SDLK_z, KMOD_LCTRL);
    Wait(0.5f);
    EXPECT_EQ(Count(sc.first), 0) << "two undos: the nudge, then the pull";
    // One redo brings back the pull, not the nudge, which is enough for the count.
    Key(SDLK_y, KMOD_LCTRL);
    Wait(0.5f);
    ASSERT_EQ(Count(sc.first), 1);
    // The new part takes over the selection, so Delete removes this one. A second kind keeps its
    // count apart from the first part's.
    Pull(sc.second, {-3, 0});
    ASSERT_EQ(Count(sc.second), 1);
    Key(SDLK_DELETE);
    Wait(0.5f);
    EXPECT_EQ(Count(sc.second), 0);
  }
}

// Escape closes the top dialog, whatever it is and wherever it opened.
TEST_F(ScreenKeysTest, EscapeClosesTheTopDialogOnEveryDialog) {
  struct Case {
    const char* screen;
    const char* dialog;
    std::function<void(ScreenKeysTest*)> open;
    const char* after;  // the dialog shown once it closed, if any
  };
  // The lambda keeps just the pointer, which stays valid because the names passed in are string
  // literals.
  auto press = [](const char* b) { return [b](ScreenKeysTest* t) { t->Press(b); }; };
  const Case cases[] = {
      {"StartScene", "SettingsDialog", press("SettingsButton"), nullptr},
      {"StartScene", "CreditsDialog", press("CreditsButton"), nullptr},
      {"StartScene", "GPSDialog", press("CloudButton"), nullptr},
      {"PlayScene", "PauseDialog", press("PauseButton"), nullptr},
      {"PlayScene", "SettingsDialog",
       [](ScreenKeysTest* t) {
         // The settings open over the pause dialog, so one Escape must close them and leave the
         // pause dialog showing.
         t->Press("PauseButton");
         t->Wait(1.2f);
         t->Press("SettingsButton");
       },
       "PauseDialog"},
      {"PlayScene", "ControlsDialog",
       [](ScreenKeysTest* t) {
         t->Press("PauseButton");
         t->Wait(1.2f);
         t->Press("ControlsButton");
       },
       "PauseDialog"},
      {"PlayScene", "ReplayDialog", [](ScreenKeysTest*) { ReplayDialog::instance()->Show(true); }, nullptr},
      {"SandboxScene", "SandboxSlotDialog",
       [](ScreenKeysTest* t) {
         t->Press("ToMainButton");
         t->Wait(1);
         t->Press("SlotsButton");
         t->Wait(1);
         t->Press("Slot1");
       },
       nullptr},
      {"LevelEditorScene", "FileBrowserDialog", press("FileSaveButton"), nullptr},
      {"CustomPlayScene", "SolvedLevelDialog",
       [](ScreenKeysTest*) { SolvedLevelDialog::instance()->GetComponent<Dialog>()->Show(true); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.screen) + " " + c.dialog);
    // Each row loads its screen anew, so a dialog left open by the row before cannot affect the
    // result.
    Open(c.screen);
    Wait(1);
    c.open(this);
    Wait(1.2f);
    // Without this check a dialog that failed to open would pass as closed. A failure here ends
    // the whole test, including the rows still to come.
    ASSERT_TRUE(Shown(c.dialog));
    Key(SDLK_ESCAPE);
    Wait(1.2f);
    // Closing this dialog changes the screen, so the row checks the current screen and skips the
    // dialog checks.
    if (std::string(c.dialog) == "SolvedLevelDialog") {
      EXPECT_EQ(Current(), "LevelEditorScene") << "its one way out: back to the editor";
      continue;
    }
    EXPECT_FALSE(Shown(c.dialog));
    if (c.after) {
      EXPECT_TRUE(Shown(c.after));
    }
  }
  // Not dialogs, but over everything: the recording's player and a tutorial's help video.
  Open("PlayScene");
  // The test writes no file at this path; what matters here is that a player is open for Escape to
  // close.
  ASSERT_NE(RecordingPlayer::Open((tmp.path() / "none.mp4").string()), nullptr);
  Key(SDLK_ESCAPE);
  Frames(2);
  EXPECT_EQ(RecordingPlayer::Current(), nullptr);
  // The same key press must not reach the play screen beneath and open its pause dialog.
  EXPECT_FALSE(Shown("PauseDialog"));

  Open("ButtonsHelpScene");
  TreaningMessage* tm = TreaningMessage::instance();
  ASSERT_NE(tm, nullptr);
  // Set by hand before OnVideo, so the test does not depend on which message the tutorial is
  // showing.
  tm->videoUrl = "rect";
  tm->OnVideo();
  Frames(2);
  ASSERT_TRUE(tm->videoPlayer->activeInHierarchy());
  Key(SDLK_ESCAPE);
  Wait(1.2f);
  EXPECT_FALSE(tm->videoPlayer->activeInHierarchy());
  EXPECT_FALSE(Shown("PauseDialog")) << "Escape on a help video closes the video alone";
}

}  // namespace
}  // namespace cw

namespace cw {
namespace {

TEST_F(ScreenKeysTest, AHelpVideoThatEndedPlaysAgain) {
  Open("ButtonsHelpScene");
  TreaningMessage* tm = TreaningMessage::instance();
  ASSERT_NE(tm, nullptr);
  tm->videoUrl = "bolt";
  tm->OnVideo();
  HelpVideoPlayer* player = tm->videoPlayer->GetComponent<HelpVideoPlayer>();
  ASSERT_NE(player, nullptr);
  Wait(3);
  ASSERT_TRUE(player->playing());
  // The button is absent during playback and must turn up once the video has ended, or the press
  // below has nothing to hit.
  EXPECT_FALSE(SceneManager::Current()->Find("VideoAgainButton"));
  // Stops as soon as playback ends, or after 720 frames, 12 seconds at 60 a second; the assertion
  // after it tells the two apart.
  for (int i = 0; i < 60 * 12 && player->playing(); ++i) Frames(1);
  ASSERT_FALSE(player->playing()) << "the video ends";
  Press("VideoAgainButton");
  Wait(3);
  EXPECT_TRUE(player->playing()) << "and plays again from the start";
  EXPECT_FALSE(SceneManager::Current()->Find("VideoAgainButton"));
}

}  // namespace
}  // namespace cw
