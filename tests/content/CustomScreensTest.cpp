// The sandbox, the level editor and the play screen of a custom level, driven as a player drives
// them from the main menu: parts pulled from the strips, slots saved and loaded, a level made,
// played, solved, brought back, saved as a file and opened again.
#include <SDL.h>

#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "ui/CustomScreensFixture.h"
#include "build/BuildObject.h"
#include "build/ObjectBuilder.h"
#include "game/GravityZone.h"
#include "mechanisms/Joint.h"
#include "persistence/CustomLevel.h"
#include "persistence/LevelFiles.h"
#include "persistence/SlotsCommon.h"
#include "persistence/SolutionStorage.h"
#include "persistence/UndoneManager.h"
#include "platform/input/TextInput.h"
#include "platform/log/PlayerNotices.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/store/DataPaths.h"
#include "platform/store/FullDiskVfs.h"
#include "platform/store/StoreOnDisk.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "text/LocalizationText.h"
#include "ui/Dialog.h"
#include "ui/ToolsPanel.h"
#include "ui/ErrorMessage.h"
#include "ui/FileBrowserDialog.h"
#include "ui/SandboxMain.h"
#include "ui/SandboxSlotDialog.h"
#include "ui/ShortMessage.h"
#include "ui/SolvedLevelDialog.h"
#include "ui/ToolsPanel.h"
#include "ui/UIStyle.h"

namespace cw {
namespace {

namespace fs = std::filesystem;
using T = BuildObjectType;

class CustomScreensTest : public CustomScreensFixture {};

TEST_F(CustomScreensTest, SandboxSlotKeepsAMachineAndALoadIsOneUndoStep) {
  Open("StartScene");
  Go("SandBoxButton", "SandboxScene");
  Pull(T::rectangle, {2, 0});
  ASSERT_EQ(Count(T::rectangle), 1);
  const Vector3 placed = Objects()[0]->transform()->position();

  Press("ToMainButton");
  Press("SlotsButton");
  Press("Slot3");
  Wait(1.2f);
  ASSERT_TRUE(Shown("SandboxSlotDialog"));
  EXPECT_EQ(SandboxSlotDialog::instance()->name->text, "SLOT 3");
  EXPECT_FALSE(SandboxSlotDialog::instance()->curSolutionImage->gameObject()->activeSelf()) << "nothing stored yet";
  Press("SlotSaveButton");
  Wait(2.5f);
  EXPECT_FALSE(Shown("SandboxSlotDialog"));
  EXPECT_FALSE(PreferenceStore::GetString(SlotsCommon::SanboxSlot2FileName(3)).empty());
  EXPECT_FALSE(PreferenceStore::GetString(SlotsCommon::SanboxSlotTexture2FileName(3)).empty());
  EXPECT_TRUE(PreferenceStore::GetString(SlotsCommon::SanboxSlot2FileName(2)).empty());
  // The icon shows the picture now, the others still say they are empty.
  SceneObject* slot3 = SceneManager::Current()->Find("Slot3");
  EXPECT_TRUE(slot3->transform()->Find("Screen")->gameObject()->activeSelf());
  EXPECT_FALSE(slot3->transform()->Find("Empty")->gameObject()->activeSelf());
  EXPECT_TRUE(SceneManager::Current()->Find("Slot2")->transform()->Find("Empty")->gameObject()->activeSelf());

  // Leaving and coming back: the same machine.
  Press("ToMainButton");
  Go("ExitSandbox", "StartScene");
  Go("SandBoxButton", "SandboxScene");
  ASSERT_EQ(Count(T::rectangle), 1);
  EXPECT_NEAR(Objects()[0]->transform()->position().x, placed.x, 1e-3);

  // A second block, then the slot: its one block is back, and undo returns the two.
  Pull(T::circle, {-3, 1});
  ASSERT_EQ(Objects().size(), 2u);
  Press("ToMainButton");
  Press("SlotsButton");
  Press("Slot3");
  Wait(1.2f);
  EXPECT_TRUE(SandboxSlotDialog::instance()->curSolutionImage->gameObject()->activeSelf());
  Press("SlotLoadButton");
  Wait(1.5f);
  ASSERT_EQ(Objects().size(), 1u);
  EXPECT_EQ(Objects()[0]->type, T::rectangle);
  Press("UndoButton");
  EXPECT_EQ(Count(T::rectangle), 1);
  EXPECT_EQ(Count(T::circle), 1);
}

// The disk fills up while the player saves a slot: the notice band says so at once, the slot is
// kept in memory, and the next save (leaving the sandbox) writes it all.
TEST_F(CustomScreensTest, ASlotSavedOnAFullDiskIsToldAndWrittenAtTheNextSave) {
  FullDiskVfs::Install();
  ASSERT_TRUE(PreferenceStore::Open(tmp / "prefs.db"));  // through the layer from now on
  Open("SandboxScene");
  Pull(T::rectangle, {2, 0});
  Press("ToMainButton");
  Press("SlotsButton");
  Press("Slot2");
  Wait(1.2f);
  {
    FullDiskVfs::Full full;
    Press("SlotSaveButton");
    Wait(0.5f);
    UIText* notice = SceneManager::Current()->Find("NoticeText")->GetComponent<UIText>();
    ASSERT_TRUE(notice->gameObject()->activeInHierarchy());
    EXPECT_EQ(notice->text, PreferenceStore::kDiskFull);
    Wait(2.5f);
  }
  EXPECT_FALSE(StoreOnDisk::Value(tmp / "prefs.db", SlotsCommon::SanboxSlot2FileName(2)));
  EXPECT_FALSE(PreferenceStore::GetString(SlotsCommon::SanboxSlot2FileName(2)).empty()) << "kept in memory";
  Press("ToMainButton");
  Go("ExitSandbox", "StartScene");
  EXPECT_TRUE(StoreOnDisk::Value(tmp / "prefs.db", SlotsCommon::SanboxSlot2FileName(2)));
  EXPECT_TRUE(StoreOnDisk::Value(tmp / "prefs.db", SlotsCommon::SanboxSlotTexture2FileName(2)));
}

// In Russian the notice is Russian.
TEST_F(CustomScreensTest, NoticesShowInThePlayersLanguage) {
  Open("StartScene");
  LocalizationText::SetLanguage("RU");
  PlayerNotices::Post(PreferenceStore::kReadOnlyFolder);
  Frames(2);
  UIText* notice = SceneManager::Current()->Find("NoticeText")->GetComponent<UIText>();
  EXPECT_NE(notice->text, PreferenceStore::kReadOnlyFolder);
  EXPECT_EQ(notice->text, LocalizationText::TextOrKey(PreferenceStore::kReadOnlyFolder));
  EXPECT_NE(notice->text.find("\xd0"), std::string::npos) << "Cyrillic";
  LocalizationText::SetLanguage("EN");
}

TEST_F(CustomScreensTest, SandboxEnvironmentOffersLevelPiecesThatSlotsKeep) {
  Open("SandboxScene");
  Press("ToMainButton");
  Press("EnvironmentButton");
  EXPECT_EQ(ToolsPanel::instance(), nullptr) << "the parts' strip is put away";
  Pull(T::sRectangle, {0, -3});
  Pull(T::dCircle, {3, 2});
  EXPECT_EQ(Count(T::sRectangle), 1);
  EXPECT_EQ(Count(T::dCircle), 1);
  const std::string machine = SolutionStorage::Solution2String();
  SolutionStorage::ClearSolution();
  SolutionStorage::String2Solution(machine);
  EXPECT_EQ(Count(T::sRectangle), 1);
  EXPECT_EQ(Count(T::dCircle), 1);

  // A run with the landscape strip open: the strip steps aside and no menu covers the machine;
  // back in build mode the strip is there again.
  Press("PlayButton");
  Wait(1);
  ASSERT_FALSE(GameController::instance()->isBuildMode);
  EXPECT_FALSE(SandboxMain::instance()->main->activeSelf());
  EXPECT_FALSE(SandboxMain::instance()->enveronment->activeSelf());
  Press("PlayButton");
  Wait(1);
  ASSERT_TRUE(GameController::instance()->isBuildMode);
  EXPECT_TRUE(SandboxMain::instance()->enveronment->activeSelf());
  EXPECT_FALSE(SandboxMain::instance()->main->activeSelf());
}

TEST_F(CustomScreensTest, EditorLevelIsPlayedSolvedBroughtBackSavedAndOpened) {
  Open("StartScene");
  Go("LevelBuilderButton", "LevelEditorScene");
  // A ground, a figure over a yellow zone on it, and a block that belongs to the solution.
  Pull(T::sRectangle, {0, -5});
  ASSERT_EQ(Count(T::sRectangle), 1);
  Place(T::gCircle, {0, 3});
  Place(T::yRectangle, {0, -3});
  Place(T::star, {0, 0});  // on the way down
  Place(T::rectangle, {7, 4});
  Frames(2);
  EXPECT_FALSE(GameController::instance()->isWin) << "the editor does not play";

  Go("PlayCustomButton", "CustomPlayScene");
  EXPECT_EQ(Objects().size(), 5u);
  // The layout is the maker's: a drag on the ground moves nothing.
  BuildObject* ground = nullptr;
  for (BuildObject* b : Objects())
    if (b->type == T::sRectangle) ground = b;
  ASSERT_NE(ground, nullptr);
  const Vector3 groundAt = ground->transform()->position();
  Down(Screen({1, -5}));
  Move(Screen({1, -1}));
  Up(Screen({1, -1}));
  EXPECT_NEAR(ground->transform()->position().y, groundAt.y, 1e-4);

  Pull(T::circle, {-6, 2});
  ASSERT_EQ(Count(T::circle), 1);
  Vector3 wheelAt;
  for (BuildObject* b : Objects())
    if (b->type == T::circle) wheelAt = b->transform()->position();

  Press("PlayButton");
  Wait(4.5f);
  ASSERT_TRUE(GameController::instance()->isWin);
  EXPECT_EQ(GameController::instance()->stars, 1);
  ASSERT_TRUE(Shown("SolvedLevelDialog"));
  EXPECT_TRUE(SolvedLevelDialog::instance()->screenshotImage->texture) << "the solved level's picture";

  Go("ToLevelBuilderButton", "LevelEditorScene");
  EXPECT_EQ(Count(T::sRectangle) + Count(T::gCircle) + Count(T::yRectangle) + Count(T::star), 4);
  EXPECT_EQ(Count(T::rectangle), 1);
  ASSERT_EQ(Count(T::circle), 1);
  for (BuildObject* b : Objects())
    if (b->type == T::circle) EXPECT_NEAR(b->transform()->position().y, wheelAt.y, 1e-3) << "where it was built";

  // Saved under a name typed on the on-screen keys and the physical keyboard.
  Press("FileSaveButton");
  Wait(1.2f);
  ASSERT_TRUE(Shown("FileBrowserDialog"));
  Press("Key_m");
  Press("Key_y");
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::snprintf(e.text.text, sizeof e.text.text, "Level");
  Frames(1, [&] { Input::ProcessSdlEvent(e, 720); });
  EXPECT_EQ(FileBrowserDialog::instance()->browser->fileName, "myLevel");
  Press("FileConfirmButton");
  Wait(1.2f);
  const std::string path = tmp / "MyLevels/myLevel.lvl";
  ASSERT_TRUE(fs::exists(path));
  std::string text;
  ASSERT_TRUE(LevelFiles::Read(path, &text, nullptr));
  auto file = CustomLevel::FromText(text);
  ASSERT_TRUE(file.ok());
  EXPECT_EQ(std::count(file->level.begin(), file->level.end(), ':'), 4);
  EXPECT_EQ(std::count(file->solution.begin(), file->solution.end(), ':'), 2);
#ifdef COGWORK_RECORDS_BINARY
  const std::string cmd = std::string("\"") + COGWORK_RECORDS_BINARY + "\" decode \"" + path + "\" > \"" +
                          (tmp / "decoded.json") + "\"";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << "the records tool reads what the game wrote";
#endif

  // Escape puts the browser away; the field's typing stops with it.
  Press("FileSaveButton");
  Wait(1.2f);
  ASSERT_TRUE(Shown("FileBrowserDialog"));
  SDL_Event esc{};
  esc.type = SDL_KEYDOWN;
  esc.key.keysym.sym = SDLK_ESCAPE;
  Frames(1, [&] { Input::ProcessSdlEvent(esc, 720); });
  Wait(1.2f);
  EXPECT_FALSE(Shown("FileBrowserDialog"));
  Frames(1, [&] { Input::ProcessSdlEvent(e, 720); });
  EXPECT_EQ(FileBrowserDialog::instance()->browser->fileName, "") << "a closed browser takes no typing";

  // Cleared, then opened again: both halves rebuilt, and undo brings back the empty scene.
  SolutionStorage::ClearSolution();
  UndoneManager::Step();
  Press("FileLoadButton");
  Wait(1.2f);
  Press("FileRow1");
  Press("FileConfirmButton");
  Wait(1.2f);
  EXPECT_EQ(Objects().size(), 6u);
  EXPECT_EQ(Count(T::circle), 1);
  Press("UndoButton");
  EXPECT_EQ(Objects().size(), 0u);
}

// A bolt joining a part to the level's ground is joined to that ground again after the editor
// and the play screen have each captured the scene (their numberings are separate).
TEST_F(CustomScreensTest, ConnectorsToTheLayoutSurviveTheRoundTrip) {
  Open("LevelEditorScene");
  Place(T::star, {-8, 6});  // a level object made after nothing, to shift the numbering
  ASSERT_TRUE(Place(T::rectangle, {0, 2}));
  ASSERT_TRUE(Place(T::sRectangle, {2, 1.0f}));
  BuildObject* bolt = Place(T::bolt, {1.5f, 1.2f});
  bolt->GetComponent<Joint>()->Connect();
  Frames(2);
  // The types of the build objects a bolt's joint holds.
  auto joined = [] {
    std::vector<T> kinds;
    for (BuildObject* b : Objects()) {
      if (b->type != T::bolt) continue;
      Joint* j = b->GetComponent<Joint>();
      for (SceneObject* body : {j->connectedFrom.get(), j->connectedTo.get()}) {
        Transform* up = body ? body->transform()->parent() : nullptr;
        BuildObject* owner = up ? up->gameObject()->GetComponent<BuildObject>() : nullptr;
        if (owner) kinds.push_back(owner->type);
      }
    }
    std::sort(kinds.begin(), kinds.end());
    return kinds;
  };
  const std::vector<T> want{T::rectangle, T::sRectangle};
  ASSERT_EQ(joined(), want);
  Go("PlayCustomButton", "CustomPlayScene");
  ASSERT_EQ(Objects().size(), 4u);
  EXPECT_EQ(joined(), want);
  Go("LevelBuilderBackButton", "LevelEditorScene");
  EXPECT_EQ(joined(), want);
  CustomLevel& level = *GameManager::curCustomLevel;
  ASSERT_EQ(std::count(level.solution.begin(), level.solution.end(), ':'), 2);
  const std::string again = level.solution;
  level.GetSolution();
  EXPECT_EQ(level.solution, again) << "a second capture of the same scene writes the same machine";
}

TEST_F(CustomScreensTest, BadLevelFilesLeaveTheSceneAndSayWhy) {
  Open("LevelEditorScene");
  Place(T::sRectangle, {0, -4});
  Frames(1);
  const std::string good = [] {
    CustomLevel l;
    l.level = "sRectangle,AAAA:";
    return *l.ToText();
  }();
  const std::string dir = LevelFiles::MyLevelsPath();
  CustomLevel other;
  other.level = SolutionStorage::Solution2String();
  const std::string valid = *other.ToText();
  const struct {
    const char* name;
    std::string content;
    const char* says;
  } cases[] = {
      {"truncated", valid.substr(0, valid.size() / 2), "not a level file"},
      {"wrong", "AAEAAAD/////AQAAAAAAAAAMAgAAAA9Bc3NlbWJseS1DU2hhcnAFAQAAABFSZWN0U2VyaWFsaXphdGlvbggAAAAJcG9zaXRpb25YCXBvc2l0aW9uWQlwb3NpdGlvbloIcm90YXRpb24Gc2NhbGVYBnNjYWxlWQVsYXllcgRpbmR4AAAAAAAAAAALCwsLCwsICAIAAABAP1S/0OIAQZqZIcEAAAAApHCFQKRwhUAKAAAAAQAAAAs=", "not a level file"},
      {"garbage", "\x01\x02 not base64 at all \xff", "not a level file"},
      {"damaged", good, "damaged"},
      {"huge", std::string(10u << 20, 'A'), "too large"},
      {"many", [] {
         CustomLevel l;
         for (size_t i = 0; i <= SolutionStorage::kMaxLevelPieces; ++i) l.level += "sRectangle,AAAA:";
         return *l.ToText();
       }(), "at most 1000 pieces"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(dir + "/" + c.name + ".lvl", std::ios::binary) << c.content;
    const std::string before = SolutionStorage::Solution2String();
    FileBrowserDialog::instance()->OnSuccessLoad(dir + "/" + c.name + ".lvl");
    Frames(2);
    EXPECT_EQ(SolutionStorage::Solution2String(), before);
    EXPECT_NE(ErrorText().find(std::string(c.name) + ".lvl"), std::string::npos) << ErrorText();
    EXPECT_NE(ErrorText().find(c.says), std::string::npos) << ErrorText();
  }
}

TEST_F(CustomScreensTest, HostileNamesAreRefusedAndSavesReplaceWhole) {
  Open("LevelEditorScene");
  FileBrowser* browser = FileBrowserDialog::instance()->browser.get();
  for (const std::string& name : {std::string(""), std::string("../evil"), std::string("a/b"), std::string("a\\b"),
                                  std::string(".."), std::string(".hidden"), std::string(70, 'x')}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(LevelFiles::CheckName(name).empty());
    FileBrowserDialog::instance()->OnSave();
    browser->fileName = name;
    browser->Confirm();
    EXPECT_TRUE(browser->isOpen) << "refused, the browser stays open";
    EXPECT_NE(browser->message->text, "");
    browser->Cancel();
  }
  EXPECT_TRUE(fs::is_empty(LevelFiles::MyLevelsPath()));
  EXPECT_FALSE(fs::exists(tmp / "evil.lvl"));

  // A second save under the same name asks first, then replaces the file whole.
  for (int round = 0; round < 2; ++round) {
    FileBrowserDialog::instance()->OnSave();
    browser->fileName.clear();
    browser->Type("keep\n");
    if (round == 1) {
      EXPECT_TRUE(browser->isOpen) << "overwrite asks first";
      EXPECT_EQ(browser->confirmLabel->text, "Overwrite");
      browser->Confirm();
    }
    EXPECT_FALSE(browser->isOpen);
    Wait(1.2f);
  }
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(LevelFiles::MyLevelsPath())) names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{"keep.lvl"}) << "no temporary file is left behind";
}

TEST_F(CustomScreensTest, TheBrowserTakesANameAsThePlayerMeansItAndSaysWhenSaved) {
  Open("LevelEditorScene");
  FileBrowser* browser = FileBrowserDialog::instance()->browser.get();
  Press("FileSaveButton");
  ASSERT_TRUE(browser->isOpen);
  // A refusal is about the name it was for: typing on clears it.
  TextInput::Type("\n");
  Frames(1);
  EXPECT_EQ(browser->message->color, UIStyle::kError);
  TextInput::Type("name.");
  Frames(1);
  EXPECT_NE(browser->message->color, UIStyle::kError);
  TextInput::Type("\n");
  Frames(1);
  EXPECT_FALSE(browser->isOpen);
  EXPECT_TRUE(fs::exists(fs::path(LevelFiles::MyLevelsPath()) / "name.lvl"));
  EXPECT_FALSE(fs::exists(fs::path(LevelFiles::MyLevelsPath()) / "name..lvl"));
  Wait(0.3f);
  EXPECT_EQ(ShortMessage::instance()->message->text, "Level saved.");
  Wait(2);

  // The overwrite question ends when the name changes.
  Press("FileSaveButton");
  TextInput::Type("name\n");
  Frames(1);
  ASSERT_EQ(browser->confirmLabel->text, "Overwrite");
  TextInput::Type("2");
  Frames(1);
  EXPECT_EQ(browser->confirmLabel->text, "Save");
  EXPECT_NE(browser->message->color, UIStyle::kError);
  TextInput::Type("\n");
  Frames(1);
  EXPECT_FALSE(browser->isOpen) << "a new name saves at once";
  EXPECT_TRUE(fs::exists(fs::path(LevelFiles::MyLevelsPath()) / "name2.lvl"));

  // A level written on the minute is listed at that minute.
  const auto onTheMinute = std::chrono::sys_seconds{std::chrono::seconds{1767225600}};  // 2026-01-01 00:00 UTC
  fs::last_write_time(fs::path(LevelFiles::MyLevelsPath()) / "name.lvl", std::chrono::file_clock::from_sys(onTheMinute));
  std::int64_t listed = 0;
  for (const LevelFiles::Entry& e : LevelFiles::List())
    if (e.name == "name") listed = e.modified;
  EXPECT_EQ(listed, 1767225600);
}

// Inside the zone a loose body falls along the zone's own down; outside, along the world's.
TEST_F(CustomScreensTest, GravityZonePullsAlongItsOwnDown) {
  Open("SandboxScene");
  BuildObject* zone = Place(T::bRectangle, {0, 4});
  zone->transform()->SetRotation(90);  // its down points along +x
  BuildObject* inside = Place(T::dCircle, {0, 4});
  BuildObject* outside = Place(T::dCircle, {8, 4});
  Frames(2);
  Press("PlayButton");
  Wait(0.5f);
  const Vector3 a = inside->transform()->Find("body")->position();
  const Vector3 b = outside->transform()->Find("body")->position();
  EXPECT_GT(a.x, 0.3f) << "pushed to the zone's down";
  EXPECT_NEAR(a.y, 4, 0.1f) << "the world's pull is cancelled inside";
  EXPECT_LT(b.y, 3.0f);
  EXPECT_NEAR(b.x, 8, 0.05f);
}

}  // namespace
}  // namespace cw

namespace cw {
namespace {

// Opened just after the screen starts, while the dialog's first hide is still running: the end
// of that hide leaves the browser open and its confirm still loads.
TEST_F(CustomScreensTest, BrowserOpenedAtOnceStillLoads) {
  Open("LevelEditorScene");
  Place(T::sRectangle, {0, -4});
  CustomLevel level;
  level.level = SolutionStorage::Solution2String();
  SolutionStorage::ClearSolution();
  std::ofstream(LevelFiles::MyLevelsPath() + "/ground.lvl", std::ios::binary) << *level.ToText();
  Press("FileLoadButton");
  Wait(1.5f);
  Press("FileConfirmButton");
  Wait(0.2f);
  EXPECT_EQ(Count(T::sRectangle), 1);
}

// A kind the game can build and label, added to the kinds table, is offered by the editor (the
// player's parts too), each once.
TEST_F(CustomScreensTest, TheEditorOffersEveryKindThatHasATemplateAndALabel) {
  Open("LevelEditorScene");
  const ToolsPanel* panel = SceneManager::Current()->FindObjectOfType<ToolsPanel>(true);
  ASSERT_NE(panel, nullptr);
  for (const KindRow& k : kinds::kTable) {
    SCOPED_TRACE(std::string(k.name));
    const auto offered = std::count_if(panel->sceneTools.begin(), panel->sceneTools.end(),
                                       [&](const GameLevel::Tool& t) { return t.type == k.type; });
    EXPECT_EQ(offered, !k.templ.empty() && !k.label.empty() ? 1 : 0);
  }
}

}  // namespace
}  // namespace cw
