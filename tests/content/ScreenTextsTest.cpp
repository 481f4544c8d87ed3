// Every screen and dialog walked in each language as a player meets them: no label on screen is
// blank, and each one is a text of the language shown (numbers, times and names aside).
#include <SDL.h>
#include <httplib.h>

#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "GameServer.h"
#include "ui/CustomScreensFixture.h"
#include "core/OnlineSettings.h"
#include "content/screens/LevelsScene.h"
#include "online/CommunityLevels.h"
#include "online/GPSDialog.h"
#include "online/ReplayDialog.h"
#include "persistence/CustomLevel.h"
#include "platform/engine/Scene.h"
#include "platform/render/Display.h"
#include "platform/services/RecordingPlayer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/UIText.h"
#include "text/LocalizationText.h"
#include "tutorial/TreaningMessage.h"
#include "ui/Dialog.h"
#include "ui/SettingsDialog.h"
#include "ui/SolvedLevelDialog.h"
#include "ui/WinDialog.h"

namespace cw {
namespace {

// Check uses this to exempt labels without words, such as a clock or a count, from the language
// test. The blank test comes before it, so an empty label is still caught.
bool HasLetters(const std::string& s) { return LocalizationText::HasWords(s); }

// Each test runs once per language code. The tests share one rhythm: open a scene or press a
// button, wait, then Check what is visible. SetUp fills texts_ for the chosen language; names_ may
// grow during a test when it brings in a name of its own.
class ScreenTextsTest : public CustomScreensFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    // Key sends its presses through SDL's event queue, so the queue must exist before a test
    // starts. SDL counts these inits, and TearDown gives this one back.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    // Events left over from an earlier test would otherwise be read by the first Key call of this
    // one.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    CustomScreensFixture::SetUp();
    SettingsDialog::SetLanguage(GetParam());
    // Stops here if the switch did not take; otherwise labels would be compared with the table of
    // another language.
    ASSERT_EQ(LocalizationText::Language(), GetParam());
    // Filled only after SetLanguage, since Content() has to be that of the language under test.
    for (const auto& [key, text] : LocalizationText::Content()) texts_.push_back(text);
  }

  void TearDown() override {
    CustomScreensFixture::TearDown();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }

  // A text of the language: word for word, or a "{0}" text with anything in place of the mark.
  bool IsText(const std::string& label) const {
    // For a text like "Level {0}" the head is "Level " and the tail is empty, so "Level 12"
    // matches. Only the first mark is a wildcard; whatever follows it must match letter for
    // letter.
    for (const std::string& t : texts_) {
      if (t == label) return true;
      const size_t at = t.find("{0}");
      if (at == std::string::npos) continue;
      const std::string head = t.substr(0, at), tail = t.substr(at + 3);
      // The strict > demands at least one character in place of the mark. It also keeps head and
      // tail from overlapping in a short label, and label.size() - tail.size() from wrapping below
      // zero.
      if (label.size() > head.size() + tail.size() && label.compare(0, head.size(), head) == 0 &&
          label.compare(label.size() - tail.size(), tail.size(), tail) == 0)
        return true;
    }
    return false;
  }

  // Multiplies the alpha of the groups from the label upwards: a group at 0.5 inside one at 0.4
  // gives 0.2. A group that ignores its parents still counts itself, then ends the walk.
  static float GroupAlpha(Transform* t) {
    float a = 1;
    for (; t; t = t->parent()) {
      if (const CanvasGroup* g = t->gameObject()->GetComponent<CanvasGroup>()) {
        a *= g->alpha;
        if (g->ignoreParentGroups) break;
      }
    }
    return a;
  }

  /// The labels a player sees now: shown, not faded out, on the frame.
  static std::vector<UIText*> Visible() {
    std::vector<UIText*> out;
    const Rect screen{0, 0, float(Display::width()), float(Display::height())};
    for (UIText* t : SceneManager::Current()->FindObjectsOfType<UIText>()) {
      if (!t->enabled() || !t->gameObject()->activeInHierarchy()) continue;
      // The label's own colour and its groups' fade are judged together, so text in a dialog that
      // has faded out is skipped even while its objects are still active.
      if (t->DrawColor(GroupAlpha(t->transform())).a < 0.05f) continue;
      auto* rt = t->GetComponent<RectTransform>();
      if (!rt) continue;
      const Rect r = rt->screenRect();
      // A label must reach more than one pixel into the frame. On a frame 800 wide, one starting
      // at x = 799 is off screen, while one cut by the edge still counts.
      if (r.x + r.width <= 1 || r.x >= screen.width - 1 || r.y + r.height <= 1 || r.y >= screen.height - 1)
        continue;
      if (r.width < 1 || r.height < 1) continue;
      out.push_back(t);
    }
    return out;
  }

  /// Fails on every blank label and every label that is not a text of the language shown.
  void Check(const std::string& where) {
    // Visible decides by screen rectangles, so the canvas is laid out first to take in changes
    // made since its last layout.
    if (CanvasSystem* c = CanvasSystem::Current()) c->Layout();
    int seen = 0;
    for (UIText* t : Visible()) {
      ++seen;
      const std::string& s = t->text;
      // A blank label fails only if its object has a name and that name is not in blankOk_. EXPECT
      // rather than ASSERT lets one pass report every bad label on the screen.
      EXPECT_FALSE(s.empty() && !t->gameObject()->name().empty() && blankOk_.count(t->gameObject()->name()) == 0)
          << GetParam() << " " << where << ": blank label " << t->gameObject()->name();
      // names_ is compared with the whole label, so ".lvl" passes but a longer label containing it
      // does not.
      if (!HasLetters(s) || names_.count(s)) continue;
      EXPECT_TRUE(IsText(s)) << GetParam() << " " << where << ": " << t->gameObject()->name() << " shows \"" << s
                             << "\"";
    }
    // Without this count, a screen that never opened or shows no labels would pass unnoticed.
    EXPECT_GT(seen, 0) << where;
  }

  // Press and release are queued together and read within one frame, so the key is not left held
  // for the next step.
  void Key(SDL_Keycode sym) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = sym;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
    Frames(1, [] { Input::PollSdlEvents(Display::height()); });
  }

  std::vector<std::string> texts_;
  // Labels that may stay blank while shown: a text field waiting for its first letter.
  // Labels that stay blank while they have nothing to say: a name field before its first letter,
  // a best time not yet set, the cloud's last message.
  std::set<std::string> blankOk_{"Text", "Message", "Status", "BestTime", "GPSMessage", "UploadErrorMessage"};
  // Names: the level files' extension.
  std::set<std::string> names_{".lvl"};
};

TEST_P(ScreenTextsTest, MenusLevelsAndAPuzzleWithItsDialogs) {
  // Stored before the scene opens, so that the value is in place when the scene starts.
  Store("isTutorial", 0);
  Open("StartScene");
  Wait(1.5f);
  Check("main menu");
  Press("SettingsButton");
  // The waits let a dialog finish opening or closing. Check reads whatever is visible at that
  // moment, so a check made too early could miss labels still fading in.
  Wait(1.2f);
  Check("settings");
  Press("SettingsCloseButton");
  Wait(1.2f);
  Press("CreditsButton");
  Wait(1.2f);
  Check("credits");
  Key(SDLK_ESCAPE);
  Wait(1.2f);
  Press("CloudButton");
  Wait(1.2f);
  Check("cloud");
  Key(SDLK_ESCAPE);
  Wait(1.2f);
  // The first Escape closed the cloud dialog; this one, on the bare menu, brings up the quit
  // question.
  Key(SDLK_ESCAPE);
  Wait(1.2f);
  Check("quit");
  Press("QuitNoButton");
  Wait(1.2f);

  Go("PlayButton", "LevelsScene");
  Wait(1);
  Check("level selection");
  Press("Level1");
  Wait(1.5f);
  // The presses below belong to the play screen, so there is no point in going on from another
  // one.
  ASSERT_EQ(Current(), "PlayScene");
  Check("puzzle in build mode");
  Press("PlayButton");
  Wait(1.5f);
  Check("puzzle while it runs");
  // The same button ends the run, so the pause menu is opened from build mode.
  Press("PlayButton");
  Wait(1.5f);
  Press("PauseButton");
  Wait(1.2f);
  Check("pause");
  Press("ControlsButton");
  Wait(1.2f);
  Check("controls");
  Press("ControlsBackButton");
  Wait(1.2f);
  Press("SettingsButton");
  Wait(1.2f);
  Check("settings from pause");
  Press("SettingsCloseButton");
  Wait(1.2f);
  Press("ContinueButton");
  Wait(1.2f);
  // The replay dialog is checked only where the screen has one.
  if (ReplayDialog* r = ReplayDialog::instance()) {
    r->Show(true);
    Wait(1.2f);
    Check("replay");
    r->Show(false);
    Wait(1.2f);
  }
  // The recording's own player, over a file that is not there.
  ASSERT_NE(RecordingPlayer::Open((tmp.path() / "none.mp4").string()), nullptr);
  Wait(0.5f);
  Check("recording player");
  Key(SDLK_ESCAPE);
  Wait(0.5f);
  EXPECT_EQ(RecordingPlayer::Current(), nullptr) << "Escape closes the player";

  ASSERT_NE(WinDialog::instance(), nullptr);
  // Shown directly, which spares the test from solving the level.
  WinDialog::instance()->Show(true);
  Wait(2.5f);
  Check("win");
}

TEST_P(ScreenTextsTest, SandboxEditorCustomPlayAndTheFileBrowser) {
  Open("StartScene");
  Go("SandBoxButton", "SandboxScene");
  Wait(1);
  Check("sandbox");
  Press("ToMainButton");
  Wait(1);
  Check("sandbox menu");
  Press("EnvironmentButton");
  Wait(1);
  Check("sandbox landscape");
  Press("ToMainButton");
  Wait(1);
  Press("SlotsButton");
  Wait(1);
  Check("sandbox slots");
  Press("Slot2");
  Wait(1.2f);
  Check("slot dialog");
  // Escape leaves the slot dialog without choosing anything in it, and the sandbox is then left
  // through its menu.
  Key(SDLK_ESCAPE);
  Wait(1.2f);
  Press("ToMainButton");
  Wait(1);
  Go("ExitSandbox", "StartScene");

  Go("LevelBuilderButton", "LevelEditorScene");
  Wait(1);
  Check("editor");
  Press("FileSaveButton");
  Wait(1.2f);
  Check("file browser, save");
  // Closes the browser without saving, so the load button can be reached next.
  Key(SDLK_ESCAPE);
  Wait(1.2f);
  Press("FileLoadButton");
  Wait(1.2f);
  Check("file browser, open");
  Key(SDLK_ESCAPE);
  Wait(1.2f);
  Go("PlayCustomButton", "CustomPlayScene");
  Wait(1);
  Check("custom play");
  if (SolvedLevelDialog* d = SolvedLevelDialog::instance()) {
    // The dialog is opened by hand, since no level has been solved here.
    d->GetComponent<Dialog>()->Show(true);
    Wait(1.2f);
    Check("solved");
  }
}

// With a game server set: the editor's Share, the menu's Community button, the shared levels and
// one of them played.
TEST_P(ScreenTextsTest, TheCommunityScreensWithAGameServer) {
  server::ServerConfig c;
  c.dir = (tmp.path() / "server").string();
  server::GameServer server(c);
  // Port 0 lets the system pick a free port; server.port() then gives the one to use. The address
  // is set before a scene opens, so the screens start with it.
  ASSERT_TRUE(server.Start("127.0.0.1", 0));
  ASSERT_TRUE(OnlineSettings::SetGameServer("http://127.0.0.1:" + std::to_string(server.port())));
  // Runs frames until the community screen is no longer busy. The short sleep gives a request real
  // time to finish, at least 4 s over all 2000 rounds. The object is looked up anew each round
  // because a press can change the scene, and a scene without one ends the wait at once.
  auto settle = [this] {
    for (int i = 0; i < 2000; ++i) {
      CommunityLevels* l = SceneManager::Current()->FindObjectOfType<CommunityLevels>();
      if (!l || !l->busy()) break;
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    Frames(2);
  };

  Open("StartScene");
  Go("LevelBuilderButton", "LevelEditorScene");
  Pull(T::sRectangle, {0, -5});
  Wait(1);
  Check("editor with a game server");
  CustomLevel shared;
  // Taken while the editor is still open with the rectangle in it; the next Open replaces that
  // scene.
  shared.GetLevel();
  httplib::Client api("127.0.0.1", server.port());
  auto up = api.Post("/api/players", nlohmann::json{{"name", "Bob"}}.dump(), "application/json");
  // The result is tested before its status, because httplib returns an empty one when the request
  // got no response.
  ASSERT_TRUE(up && up->status == 201);
  const httplib::Headers bob{
      {"Authorization", "Bearer " + nlohmann::json::parse(up->body)["token"].get<std::string>()}};
  auto r = api.Post("/api/levels?name=Hill", bob, shared.Serialize(), "application/octet-stream");
  ASSERT_TRUE(r && r->status == 201);
  // A level's name is the player's own and belongs to no language, so it is exempted before the
  // lists that show it are checked.
  names_.insert("Hill");

  Open("StartScene");
  Wait(1);
  Check("menu with a game server");
  Go("CommunityButton", CommunityLevels::kScene);
  settle();
  Check("community levels");
  Press("CommunityLevel1");
  settle();
  Wait(1);
  Check("a community level");
  server.Stop();
}

TEST_P(ScreenTextsTest, BothTutorialsAndTheHelpVideo) {
  Open("TrainingScene1");
  Wait(1);
  Check("first tutorial");
  Open("ButtonsHelpScene");
  Wait(1);
  Check("second tutorial");
  // On through the steps, each message read, until one offers its video.
  bool video = false;
  // The bound of 12 rounds ends the test if the tutorial stops advancing.
  for (int i = 0; i < 12 && !video; ++i) {
    SceneObject* panel = SceneManager::Current()->Find("MessagePanel");
    SceneObject* button = SceneManager::Current()->Find("VideoButton");
    // Looked for before the message panel, as both can be up in the same step and a press on the
    // panel would move past the video.
    if (button && button->activeInHierarchy()) {
      Check("second tutorial, step " + std::to_string(i));
      Press("VideoButton");
      Wait(0.5f);
      Check("help video");
      video = true;
    } else if (panel && panel->activeInHierarchy()) {
      Check("second tutorial, step " + std::to_string(i));
      Press("MessagePanel");
    } else if (SceneManager::Current()->Find("ToolsPanelShowButton")) {
      // With no message up, the step is taken to wait for the tools panel, so that is opened.
      Press("ToolsPanelShowButton");
    }
    Wait(1.5f);
  }
  // Makes sure the help video was really checked and the loop did not merely run out.
  EXPECT_TRUE(video) << "no step offered its video";
}

// The code also becomes the suffix of the test's name, so a failure tells its language. A further
// language is covered by adding its code here.
INSTANTIATE_TEST_SUITE_P(Languages, ScreenTextsTest, ::testing::Values("EN", "RU"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace cw
