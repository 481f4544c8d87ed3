// Runs kept as data: the run file and the share codes refuse what they did not write; a run
// driven by pointer and knob is kept and replays bit for bit in the play screen, which the player
// can take over; machines and runs go through the clipboard as codes.
#include <SDL.h>
#include <sys/wait.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <tuple>

#include "build/BuildObject.h"
#include "content/Screens.h"
#include "MenusFixture.h"
#include "ui/CustomScreensFixture.h"
#include "game/GameLevel.h"
#include "game/LevelsPackManager.h"
#include "game/RunRecorder.h"
#include "mechanisms/MotorLinks.h"
#include "mechanisms/MotorRotate.h"
#include "mechanisms/MotorSwitch.h"
#include "persistence/CustomLevel.h"
#include "persistence/PlayerSolution.h"
#include "persistence/RunFile.h"
#include "persistence/SolutionStorage.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/store/DataPaths.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIText.h"
#include "ui/ErrorMessage.h"
#include "ui/RunControls.h"
#include "ui/SolvedLevelDialog.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

RunRecord SampleRun() {
  RunRecord r;
  r.buildId = "test-build";
  r.level = 10;
  r.machine = "rectangle,AAEA:bolt,AAEB:";
  r.inputs = {{0, RunInput::Kind::Switch, 2, 1},     {0, RunInput::Kind::MotorSpeed, 2, -25.5f},
              {3, RunInput::Kind::Knob, 0, 0.125f},  {3, RunInput::Kind::Pause, 0, 0},
              {90, RunInput::Kind::Resume, 0, 0},    {91, RunInput::Kind::Knob, 0, -1},
              {200, RunInput::Kind::Switch, 2, 0},   {300, RunInput::Kind::Stop, 0, 0}};
  r.won = false;
  r.time = 5.0166f;
  r.stars = 2;
  r.steps = 300;
  r.seed = 0x9e3779b97f4a7c15ull;
  return r;
}

TEST(RunFileTest, KeepsEveryFieldAndNeverReadsDamageAsAnotherRun) {
  const RunRecord run = SampleRun();
  const std::string bytes = RunFile::Encode(run);
  std::optional<RunRecord> back = RunFile::Decode(bytes, nullptr);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, run);

  RunRecord custom = run;
  custom.level = 0;
  custom.customLevel = "sRectangle,AAEC:";
  EXPECT_EQ(RunFile::Decode(RunFile::Encode(custom), nullptr), custom);

  for (size_t n = 0; n < bytes.size(); ++n) {
    EXPECT_FALSE(RunFile::Decode(bytes.substr(0, n), nullptr)) << "cut at " << n;
    for (uint8_t bit : {uint8_t(1), uint8_t(0x80)}) {
      std::string bad = bytes;
      bad[n] = char(uint8_t(bad[n]) ^ bit);
      std::optional<RunRecord> read = RunFile::Decode(bad, nullptr);
      EXPECT_TRUE(!read || *read == run) << "byte " << n;
    }
  }
  std::string why;
  EXPECT_FALSE(RunFile::Decode(bytes + "x", &why));
  EXPECT_EQ(why, "a damaged run file");
  std::string other = bytes;
  other[5] = char(RunFile::kVersion + 1);
  EXPECT_FALSE(RunFile::Decode(other, &why));
  EXPECT_EQ(why, "a run file of another version");
}

TEST(RunFileTest, AForeignOrMissingFileIsRefusedByName) {
  const fs::path dir = fs::path(testing::TempDir()) / "cw_runfile";
  fs::create_directories(dir);
  const std::string png = (dir / "picture.run").string();
  std::ofstream(png, std::ios::binary) << "\x89PNG\r\n\x1a\n....";
  std::string why;
  EXPECT_FALSE(RunFile::Read(png, &why));
  EXPECT_EQ(why, png + ": not a run file");
  EXPECT_FALSE(RunFile::Read((dir / "none.run").string(), &why));
  EXPECT_NE(why.find("none.run"), std::string::npos);

  const std::string good = (dir / "good.run").string();
  ASSERT_TRUE(RunFile::Write(good, SampleRun(), &why)) << why;
  EXPECT_EQ(RunFile::Read(good, &why), SampleRun());
  EXPECT_FALSE(fs::exists(good + ".tmp"));
}

TEST(ShareCodeTest, MachinesAndRunsRoundTripAsUrlSafeText) {
  const std::string machine = SampleRun().machine;
  const std::string code = ShareCode::Machine(7, machine);
  EXPECT_EQ(code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"), std::string::npos);
  std::optional<ShareCode::Decoded> d = ShareCode::Read("  " + code + "\n", nullptr);
  ASSERT_TRUE(d);
  EXPECT_FALSE(d->isRun);
  EXPECT_EQ(d->level, 7);
  EXPECT_EQ(d->machine, machine);

  d = ShareCode::Read(ShareCode::Run(SampleRun()), nullptr);
  ASSERT_TRUE(d);
  EXPECT_TRUE(d->isRun);
  EXPECT_EQ(d->run, SampleRun());
  EXPECT_EQ(d->level, 10);

  for (const std::string& bad : {std::string(""), std::string("M"), std::string("Xabcd"), code.substr(0, code.size() - 3),
                                 code + "A", "M" + code.substr(2), code.substr(0, 6) + "*" + code.substr(7)}) {
    std::string why;
    EXPECT_FALSE(ShareCode::Read(bad, &why)) << bad;
    EXPECT_FALSE(why.empty());
  }
}

/// Where every body stands, bit for bit, by name and placement: a screen that reloaded its level
/// after a run holds the same bodies in another order than a fresh one.
std::vector<std::tuple<std::string, uint32_t, uint32_t, uint32_t>> Bodies() {
  std::vector<std::tuple<std::string, uint32_t, uint32_t, uint32_t>> out;
  for (Rigidbody2D* rb : SceneManager::Current()->FindObjectsOfType<Rigidbody2D>()) {
    const Vector2 p = rb->position();
    out.emplace_back(rb->name(), std::bit_cast<uint32_t>(p.x), std::bit_cast<uint32_t>(p.y),
                     std::bit_cast<uint32_t>(rb->rotation()));
  }
  std::sort(out.begin(), out.end());
  return out;
}

using Trace = std::map<uint32_t, std::vector<std::tuple<std::string, uint32_t, uint32_t, uint32_t>>>;

class RunsTest : public MenusFixture {
 protected:
  static constexpr int kLevel = 10;

  void SetUp() override {
    MenusFixture::SetUp();
    std::error_code ec;
    fs::remove_all(DataPaths::PathTo(RunFile::kFolder), ec);
    // A player who has reached the motor level and left its reference machine on it.
    std::optional<GameLevel> asset = GameLevel::Load(kLevel);
    ASSERT_TRUE(asset && !asset->solution.empty());
    reference = asset->solution;
    PlayerData::isTutorial().SetVal(false);
    Store("LevelAccess" + std::to_string(kLevel - 1), 1);
    PreferenceStore::SetString(PlayerSolution::Key(kLevel), reference);
    ASSERT_TRUE(PreferenceStore::Save());
    PlayerData::Reset();
    GameManager::OnPack(0);
    Screens::SetLaunch(kLevel, false);
    Open("PlayScene");
    // The stored machine's motors take their switches as they start.
    Frames(2);
  }

  void Tap(Vector2 p) {
    Move(p);
    Down(p);
    Up(p);
  }
  /// One frame; while a run goes (live or replayed), the bodies after each of its steps.
  void Step(Trace* trace, const std::function<void()>& feed = {}) {
    Frames(1, feed);
    RunRecorder* r = RunRecorder::instance();
    if (trace && r && (r->recording() || r->replaying())) (*trace)[r->steps()] = Bodies();
  }
  std::vector<MotorSwitch*> Switches() {
    std::vector<MotorSwitch*> out;
    for (MotorLinks* m : SceneManager::Current()->FindObjectsOfType<MotorLinks>())
      if (MotorSwitch* sw = m->motorSwitch.get()) out.push_back(sw);
    return out;
  }

  /// A run by pointer: a switch on while building, play, the knob pushed and eased by hand, the
  /// pause dialog up and down, the switch off and on again, then the build button.
  void PlayByHand(Trace* trace) {
    std::vector<MotorSwitch*> switches = Switches();
    ASSERT_FALSE(switches.empty());
    if (!switches[0]->state()) Tap(switches[0]->GetComponent<RectTransform>()->screenCenter());
    ASSERT_TRUE(switches[0]->state());
    Press("PlayButton");
    ASSERT_FALSE(GameController::instance()->isBuildMode);
    const Vector2 knob = Where("Knob");
    const float travel = MotorRotate::instance()->maxShift;
    Move(knob);
    Down(knob);
    for (int i = 1; i <= 20; ++i) Step(trace, [&] { Input::SetMousePosition(knob + Vector2{travel * 0.05f * float(i), 0}); });
    for (int i = 0; i < 40; ++i) Step(trace);
    for (int i = 1; i <= 10; ++i) Step(trace, [&] { Input::SetMousePosition(knob + Vector2{travel * (1 - 0.03f * float(i)), 0}); });
    Up(knob + Vector2{travel * 0.7f, 0});
    Press("PauseButton");
    for (int i = 0; i < 70; ++i) Step(trace);
    Press("ContinueButton");
    for (int i = 0; i < 70; ++i) Step(trace);
    const Vector2 sw = switches[0]->GetComponent<RectTransform>()->screenCenter();
    Tap(sw);
    for (int i = 0; i < 10; ++i) Step(trace);
    Tap(sw);
    Down(knob);
    for (int i = 1; i <= 30; ++i) Step(trace, [&] { Input::SetMousePosition(knob + Vector2{travel * 0.02f * float(i), 0}); });
    for (int i = 0; i < 40; ++i) Step(trace);
    Up(knob + Vector2{travel * 0.6f, 0});
    Press("PlayButton");
  }

  std::string reference;
};

TEST_F(RunsTest, ARunByPointerIsKeptAndReplaysBitForBitUntilTakenOver) {
  Trace live;
  PlayByHand(&live);
  GameController* gc = GameController::instance();
  ASSERT_TRUE(gc->isBuildMode);
  const std::string machine = SolutionStorage::Solution2String();
  const std::string path = RunFile::PathFor(kLevel, "last");
  ASSERT_TRUE(fs::exists(path));
  EXPECT_LT(fs::file_size(path), 8192u);
  std::optional<RunRecord> run = RunFile::Read(path, nullptr);
  ASSERT_TRUE(run);
  EXPECT_EQ(run->level, kLevel);
  EXPECT_EQ(run->buildId, RunFile::BuildId());
  EXPECT_FALSE(run->won);
  std::map<RunInput::Kind, int> kinds;
  for (const RunInput& in : run->inputs) ++kinds[in.kind];
  EXPECT_EQ(kinds[RunInput::Kind::Switch], 3) << "on as the run starts, then off and on";
  EXPECT_GT(kinds[RunInput::Kind::Knob], 20);
  EXPECT_EQ(kinds[RunInput::Kind::Pause], 1);
  EXPECT_EQ(kinds[RunInput::Kind::Resume], 1);
  EXPECT_EQ(kinds[RunInput::Kind::Stop], 1);
  EXPECT_EQ(run->inputs.back().kind, RunInput::Kind::Stop);
  EXPECT_FALSE(fs::exists(RunFile::PathFor(kLevel, "best"))) << "a run not won is no best run";
  EXPECT_GT(run->steps, live.rbegin()->first);

  // The pause dialog's "Last run" plays it on a fresh screen of the level.
  Press("PauseButton");
  Wait(1.1f);
  Press("LastRunButton");
  Trace replay;
  for (int i = 0; i < 200 && !(RunRecorder::instance() && RunRecorder::instance()->replaying()); ++i) Step(&replay);
  ASSERT_TRUE(RunRecorder::instance()->replaying());
  bool knobMoved = false, switchLit = false;
  for (int i = 0; i < 2000 && RunRecorder::instance()->replaying(); ++i) {
    Step(&replay);
    RectTransform* knob = MotorRotate::instance()->rectTransform.get();
    knobMoved = knobMoved || knob->anchoredPosition.x != MotorRotate::instance()->startPosX;
    for (MotorSwitch* sw : Switches()) switchLit = switchLit || sw->state();
  }
  EXPECT_TRUE(knobMoved) << "the knob moves by itself";
  EXPECT_TRUE(switchLit) << "the switch lights";
  ASSERT_GT(live.size(), 250u);
  for (auto& [step, bodies] : live) {
    ASSERT_TRUE(replay.count(step)) << step;
    ASSERT_EQ(replay[step], bodies) << "bodies differ after step " << step;
  }
  // The replay ends in build mode with the run's machine; nothing of the player's was touched.
  gc = GameController::instance();
  EXPECT_TRUE(gc->isBuildMode);
  EXPECT_EQ(SolutionStorage::Solution2String(), machine);
  EXPECT_EQ(PreferenceStore::GetString(PlayerSolution::Key(kLevel), ""), machine);
  EXPECT_EQ(RunFile::Read(path, nullptr), run) << "a replay is not a new run";

  // Taken over in the middle: build mode at once, the knob let go, the next run is the player's.
  Press("PauseButton");
  Wait(1.1f);
  Press("LastRunButton");
  Wait(3);
  ASSERT_TRUE(RunRecorder::instance()->replaying());
  Press("TakeOverButton");
  gc = GameController::instance();
  EXPECT_FALSE(RunRecorder::instance()->replaying());
  EXPECT_TRUE(gc->isBuildMode);
  Press("PlayButton");
  EXPECT_TRUE(RunRecorder::instance()->recording());
  Press("PlayButton");
  EXPECT_NE(RunFile::Read(path, nullptr), run) << "the player's own run after the take-over";
}

TEST_F(RunsTest, ALaterRunOnTheSameScreenReplaysBitForBit) {
  // A first run, then the machine is changed by hand: the screen's world has a history.
  PlayByHand(nullptr);
  ASSERT_TRUE(GameController::instance()->isBuildMode);
  const std::string before = SolutionStorage::Solution2String();
  BuildObject* plank = nullptr;
  for (BuildObject* b : SceneManager::Current()->FindObjectsOfType<BuildObject>())
    if (b->type == BuildObjectType::rectangle) plank = b;
  ASSERT_TRUE(plank);
  // A little along and up: the bolts still hold it to the wheels.
  const Vector3 p = plank->transform()->position();
  const Vector3 at = Camera::main()->WorldToScreenPoint(p);
  const Vector3 to = Camera::main()->WorldToScreenPoint(p + Vector3{0.2f, 0.15f, 0});
  const Vector2 from{at.x, at.y}, by{to.x - at.x, to.y - at.y};
  Move(from);
  Down(from);
  for (int i = 1; i <= 10; ++i) Move(from + by * (0.1f * float(i)));
  Up(from + by);
  Frames(2);
  // Then turned a little clockwise past nought by its handle (the bolts still inside it).
  const Transform* icon = plank->transform()->Find("rotateIcon");
  ASSERT_TRUE(icon && icon->gameObject()->activeInHierarchy()) << "the moved plank is selected";
  const Vector3 centre = plank->transform()->position(), grip = icon->position();
  const Vector3 gripAt = Camera::main()->WorldToScreenPoint(grip);
  const Vector3 downAt = Camera::main()->WorldToScreenPoint(grip - Vector3{0, 0.08f, 0});
  const Vector2 g{gripAt.x, gripAt.y};
  const Vector2 turn = Vector2{0, downAt.y - gripAt.y} * (grip.x > centre.x ? 1.0f : -1.0f);
  Move(g);
  Down(g);
  for (int i = 1; i <= 4; ++i) Move(g + turn * (0.25f * float(i)));
  Up(g + turn);
  Frames(2);
  const float turned = plank->transform()->eulerZ();
  ASSERT_GT(turned, 350) << "turned clockwise past nought";
  ASSERT_NE(SolutionStorage::Solution2String(), before) << "the machine was moved";

  Trace live;
  PlayByHand(&live);
  ASSERT_TRUE(GameController::instance()->isBuildMode);
  std::optional<RunRecord> run = RunFile::Read(RunFile::PathFor(kLevel, "last"), nullptr);
  ASSERT_TRUE(run);
  EXPECT_NE(run->machine, before);

  Press("PauseButton");
  Wait(1.1f);
  Press("LastRunButton");
  Trace replay;
  for (int i = 0; i < 200 && !(RunRecorder::instance() && RunRecorder::instance()->replaying()); ++i) Step(&replay);
  ASSERT_TRUE(RunRecorder::instance()->replaying());
  for (int i = 0; i < 2000 && RunRecorder::instance()->replaying(); ++i) Step(&replay);
  ASSERT_GT(live.size(), 250u);
  for (auto& [step, bodies] : live) {
    ASSERT_TRUE(replay.count(step)) << step;
    ASSERT_EQ(replay[step], bodies) << "bodies differ after step " << step;
  }
  EXPECT_LE(run->steps - live.rbegin()->first, 3u) << "compared up to where the run ended";
}

TEST_F(RunsTest, CodesGoThroughTheClipboardAndWrongOnesChangeNothing) {
  const std::string machine = SolutionStorage::Solution2String();
  Press("PauseButton");
  Wait(1.1f);
  Press("CopyButton");
  Press("ContinueButton");
  Wait(1.1f);
  char* text = SDL_GetClipboardText();
  ASSERT_TRUE(text);
  const std::string code = text;
  SDL_free(text);
  std::optional<ShareCode::Decoded> d = ShareCode::Read(code, nullptr);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->level, kLevel);
  EXPECT_EQ(d->machine, machine);
  EXPECT_LT(code.size(), machine.size() / 2) << "compressed";

  // A machine beyond the strip's tools, one for another level, a damaged code: refused, unchanged.
  std::string tooMany = machine;
  for (int i = 0; i < 3; ++i) tooMany += machine.substr(0, machine.find(':') + 1);
  for (const std::string& bad : {ShareCode::Machine(kLevel, tooMany), ShareCode::Machine(kLevel + 1, machine),
                                 code.substr(0, code.size() / 2)}) {
    SolutionStorage::ClearSolution();
    const std::string before = SolutionStorage::Solution2String();
    ASSERT_EQ(SDL_SetClipboardText(bad.c_str()), 0);
    Press("PasteButton");
    Frames(2);
    EXPECT_EQ(SolutionStorage::Solution2String(), before);
    EXPECT_TRUE(ErrorMessage::instance()->dialog->activeSelf());
    Tap({640, 300});
    Frames(1);
  }

  ASSERT_EQ(SDL_SetClipboardText(code.c_str()), 0);
  Press("PasteButton");
  EXPECT_EQ(SolutionStorage::Solution2String(), machine);

  // A kept run that is damaged is refused by name and stays as it is.
  const std::string best = RunFile::PathFor(kLevel, "best");
  std::ofstream(best, std::ios::binary) << "CWRUN\x01garbage";
  Press("PauseButton");
  Wait(1.1f);
  Press("BestRunButton");
  Frames(2);
  EXPECT_TRUE(ErrorMessage::instance()->dialog->activeSelf());
  EXPECT_NE(ErrorMessage::instance()->text->text.find(best), std::string::npos) << ErrorMessage::instance()->text->text;
  EXPECT_EQ(fs::file_size(best), 13u);
  Tap({640, 300});
  Press("ContinueButton");
  Wait(1.1f);

  // A run's code replays it.
  Press("PlayButton");
  Wait(1);
  Press("PlayButton");
  std::optional<RunRecord> run = RunFile::Read(RunFile::PathFor(kLevel, "last"), nullptr);
  ASSERT_TRUE(run);
  ASSERT_EQ(SDL_SetClipboardText(ShareCode::Run(*run).c_str()), 0);
  Press("PasteButton");
  bool replayed = false;
  for (int i = 0; i < 240 && !replayed; ++i) {
    Frames(1);
    replayed = RunRecorder::instance() && RunRecorder::instance()->replaying();
  }
  EXPECT_TRUE(replayed);
}

TEST_F(RunsTest, ThePagesClipboardTakesTheCopyAndAnswersThePasteLater) {
  // The browser's clipboard: written at once, read in the page's own time.
  std::string written;
  int reads = 0;
  RunControls::pageClipboardWrite = [&](const std::string& t) {
    written = t;
    return true;
  };
  RunControls::pageClipboardRead = [&] { return ++reads > 0; };
  struct Unset {
    ~Unset() {
      RunControls::pageClipboardWrite = nullptr;
      RunControls::pageClipboardRead = nullptr;
    }
  } unset;
  const std::string machine = SolutionStorage::Solution2String();
  Press("PauseButton");
  Wait(1.1f);
  Press("CopyButton");
  Press("ContinueButton");
  Wait(1.1f);
  std::optional<ShareCode::Decoded> d = ShareCode::Read(written, nullptr);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->machine, machine);

  SolutionStorage::ClearSolution();
  const std::string empty = SolutionStorage::Solution2String();
  Press("PasteButton");
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(SolutionStorage::Solution2String(), empty) << "nothing until the page answers";
  RunControls::Pasted(written);
  Frames(1);
  EXPECT_EQ(SolutionStorage::Solution2String(), machine);

  // A page that may not read its clipboard pastes what the game itself copied.
  SolutionStorage::ClearSolution();
  Press("PasteButton");
  RunControls::Pasted(std::nullopt);
  Frames(1);
  EXPECT_EQ(SolutionStorage::Solution2String(), machine);
  EXPECT_EQ(reads, 2);
}

// A level made in the editor keeps its runs under a name of its own, holding the level itself:
// they replay on its play screen and from the command line.
class CustomRunsTest : public CustomScreensFixture {
 protected:
  CustomRunsTest() { dt = 1.0f / 60; }

  void Tap(Vector2 p) {
    Move(p);
    Down(p);
    Up(p);
  }

  void Step(Trace* trace) {
    Frames(1);
    RunRecorder* r = RunRecorder::instance();
    if (r && (r->recording() || r->replaying())) (*trace)[r->steps()] = Bodies();
  }
};

TEST_F(CustomRunsTest, AnEditorLevelsWonRunIsKeptAndReplaysBitForBit) {
  Open("StartScene");
  Go("LevelBuilderButton", "LevelEditorScene");
  // A ground, and a figure over a yellow zone on it.
  Pull(T::sRectangle, {0, -5});
  Place(T::gCircle, {0, 3});
  Place(T::yRectangle, {0, -3});
  Go("PlayCustomButton", "CustomPlayScene");
  Pull(T::circle, {-6, 2});
  Press("PlayButton");
  Trace live;
  for (int i = 0; i < 600 && !GameController::instance()->isWin; ++i) Step(&live);
  ASSERT_TRUE(GameController::instance()->isWin);
  const std::string layout = GameManager::curCustomLevel->level;
  const std::string best = RunFile::PathFor(0, layout, "best"), last = RunFile::PathFor(0, layout, "last");
  EXPECT_NE(fs::path(best).filename().string().find("Custom"), std::string::npos);
  ASSERT_TRUE(fs::exists(best));
  ASSERT_TRUE(fs::exists(last));
  EXPECT_LT(fs::file_size(best), 8192u);
  std::optional<RunRecord> run = RunFile::Read(best, nullptr);
  ASSERT_TRUE(run);
  EXPECT_EQ(run->level, 0);
  EXPECT_EQ(run->customLevel, layout);
  EXPECT_TRUE(run->won);
  EXPECT_EQ(run->stars, 0);
  EXPECT_NE(RunFile::PathFor(0, layout + " ", "best"), best) << "another level, another file";

  // From the editor again; the play screen's "Best run" replays it to the same bodies.
  Wait(3);
  ASSERT_TRUE(Shown("SolvedLevelDialog"));
  Go("ToLevelBuilderButton", "LevelEditorScene");
  Go("PlayCustomButton", "CustomPlayScene");
  Press("BestRunButton");
  Trace replay;
  for (int i = 0; i < 200 && !(RunRecorder::instance() && RunRecorder::instance()->replaying()); ++i) Step(&replay);
  ASSERT_TRUE(RunRecorder::instance()->replaying());
  for (int i = 0; i < 600 && RunRecorder::instance()->replaying(); ++i) Step(&replay);
  EXPECT_TRUE(GameController::instance()->isWin);
  ASSERT_GT(live.size(), 30u);
  for (auto& [step, bodies] : live) {
    ASSERT_TRUE(replay.count(step)) << step;
    ASSERT_EQ(replay[step], bodies) << "bodies differ after step " << step;
  }
  EXPECT_EQ(RunFile::Read(best, nullptr), run) << "a replay is not a new run";

  // Headless from the file: the level says it is none of the pack's.
  const std::string cmd = std::string("env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + COGWORK_BINARY +
                          " --headless --play-run \"" + best + "\" --data-dir \"" + std::string(tmp / "other") + "\" 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_TRUE(p);
  std::string out;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  const int status = pclose(p);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
  const size_t at = out.find("{\"level\":0,\"won\":true,\"time\":");
  ASSERT_NE(at, std::string::npos) << out;
  EXPECT_NEAR(std::strtod(out.c_str() + at + 29, nullptr), run->time, 0.006) << out;
  EXPECT_NE(out.find(",\"stars\":0}", at), std::string::npos) << out;

  // A damaged kept run is refused by name and stays as it is.
  Wait(3);
  ASSERT_TRUE(Shown("SolvedLevelDialog"));
  Go("ToLevelBuilderButton", "LevelEditorScene");
  Go("PlayCustomButton", "CustomPlayScene");
  std::ofstream(last, std::ios::binary | std::ios::trunc) << "CWRUN\x01garbage";
  Press("LastRunButton");
  Frames(2);
  EXPECT_NE(ErrorText().find(last), std::string::npos) << ErrorText();
  EXPECT_EQ(fs::file_size(last), 13u);
  EXPECT_EQ(Current(), "CustomPlayScene");
  Tap({640, 300});
  Frames(1);

  // Taken over mid-way: build mode at once, with the run's machine, and the kept buttons back.
  Press("BestRunButton");
  for (int i = 0; i < 200 && !(RunRecorder::instance() && RunRecorder::instance()->replaying()); ++i) Frames(1);
  ASSERT_TRUE(RunRecorder::instance()->replaying());
  Wait(0.5f);
  Press("TakeOverButton");
  EXPECT_FALSE(RunRecorder::instance()->replaying());
  EXPECT_TRUE(GameController::instance()->isBuildMode);
  EXPECT_EQ(Count(T::circle), 1);
  Frames(1);
  RunControls* controls = SceneManager::Current()->FindObjectOfType<RunControls>();
  ASSERT_TRUE(controls && controls->lastRunButton);
  EXPECT_TRUE(controls->lastRunButton->activeSelf());
}


}  // namespace
}  // namespace cw
