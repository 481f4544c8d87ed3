#include "app/App.h"
#include "app/AssetsProblem.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>

#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "app/StateWriter.h"
#include "app/GameScreens.h"
#include "persistence/FileHelper.h"
#include "persistence/LevelFiles.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/log/Quote.h"
#include "platform/render/Display.h"
#include "platform/resources/Resources.h"
#include "platform/store/DataPaths.h"
#include "platform/store/OutputFile.h"
#include "platform/store/PreferenceStore.h"
#include "persistence/RunFile.h"
#include "persistence/SolutionStorage.h"
#ifndef __EMSCRIPTEN__
#include "platform/video/VideoEncoder.h"
#endif
#include "ui/SettingsDialog.h"

namespace cw {

namespace {

// Frames per second of a replay's video.
constexpr int kVideoRate = 30;

// Where a picture or state file named by the player goes; empty (and a log line) when refused.
std::string Target(const std::string& path, const char* what) {
  std::string why;
  const std::string to = OutputFile::Resolve(path, &why);
  if (to.empty()) Log::Error("cannot write %s %s: it %s", what, path.c_str(), why.c_str());
  return to;
}

bool WriteShot(const std::string& path) {
  const std::string to = Target(path, "picture");
  if (to.empty()) return false;
  Image img = Display::ReadPixels();
  if (img.empty() || !img.SavePng(to)) {
    Log::Error("cannot write picture %s", path.c_str());
    return false;
  }
  return true;
}

bool WriteState(const std::string& path) {
  const std::string to = Target(path, "state");
  return !to.empty() && StateWriter::WriteFile(to);
}

}  // namespace

int App::Main(const std::vector<std::string>& args) {
  std::string error;
  auto opts = CommandLine::Parse(args, &error);
  if (!opts) {
    std::fprintf(stderr, "cogwork: %s\n%s", error.c_str(), CommandLine::Usage().c_str());
    return 2;
  }
  if (opts->help) {
    std::printf("%s", CommandLine::Help().c_str());
    return 0;
  }
  return Run(*opts);
}

int App::Run(const Options& o, const FrameHook& afterFrame) {
  GameScreens::RegisterAll();
  // Everything the player passed is checked before the data folder is touched.
  // A level number alone means "play that level".
  // A run to replay names its level and brings its machine; it is read whole before anything else.
  std::optional<RunRecord> run;
  if (!o.playRun.empty()) {
    std::string why;
    run = RunFile::Read(o.playRun, &why);
    if (!run) {
      std::fprintf(stderr, "cogwork: cannot play the run %s\n", Quote::Text(why).c_str());
      return 2;
    }
  }
  if (!o.runCode.empty()) run = ShareCode::Read(o.runCode, nullptr)->run;
  // A custom level's run brings its layout, which is built only when it reads whole.
  if (run && run->level <= 0 && !SolutionStorage::IsReadable(run->customLevel)) {
    std::fprintf(stderr, "cogwork: cannot play the run %s: its level is damaged\n",
                 Quote::Text(o.playRun.empty() ? std::string("code") : o.playRun).c_str());
    return 2;
  }
  std::string sceneError;
  const std::string scene = FirstScene(o, run, &sceneError);
  if (scene.empty()) {
    std::fprintf(stderr, "cogwork: %s\n", sceneError.c_str());
    return 2;
  }
  for (const std::string* out : {&o.screenshot, &o.state, &o.video}) {
    std::string why;
    if (!out->empty() && OutputFile::Resolve(*out, &why).empty()) {
      std::fprintf(stderr, "cogwork: cannot write '%s': it %s\n", Quote::Text(*out).c_str(), why.c_str());
      return 2;
    }
  }
  std::vector<ScriptCommand> commands;
  if (!o.script.empty()) {
    std::string error, why;
    std::ifstream text;
    if (OutputFile::IsReadableFile(o.script, &why)) {
      text.open(o.script, std::ios::binary);
      if (!text) why = "cannot be opened";
    }
    if (!text.is_open()) {
      std::fprintf(stderr, "cogwork: cannot read script '%s': it %s\n", Quote::Text(o.script).c_str(), why.c_str());
      return 2;
    }
    auto parsed = Script::Parse(text, o.script, &error);
    if (!parsed) {
      std::fprintf(stderr, "cogwork: %s\n", error.c_str());
      return 2;
    }
    commands = std::move(*parsed);
  }

  // A game without its assets says so, on a screen of its own in a window, and touches no data
  // folder.
  if (const std::string problem = Resources::RootProblem(); !problem.empty()) {
    std::fprintf(stderr, "cogwork: %s\n", problem.c_str());
    return o.headless ? 2 : AssetsProblem::Run(problem, o.lang, o.width, o.height);
  }
  if (!o.lang.empty()) {
    const std::string known = " " + GameScreens::Languages() + " ";
    if (known.find(" " + o.lang + " ") == std::string::npos) {
      std::fprintf(stderr, "cogwork: no texts in language '%s' (the texts have:%s)\n", o.lang.c_str(),
                   known.substr(0, known.size() - 1).c_str());
      return 2;
    }
  }
  if (!o.dataDir.empty()) DataPaths::SetDataDir(o.dataDir);
  std::string dataDir = DataPaths::DataDir();
  if (dataDir.empty()) {
    std::fprintf(stderr, "cogwork: cannot create the data folder\n");
    return 1;
  }
  Log::OpenFile(dataDir + "/cogwork.log");
  // Opened now rather than at the first read, so a save set aside or held by another copy is
  // told on the first screen.
  PreferenceStore::Open(DataPaths::PathTo(PreferenceStore::kFileName));
  // While another copy runs, a temporary file may be its save in progress.
  if (!PreferenceStore::lockedByOtherCopy()) {
    LevelFiles::RemoveLeftovers();
    FileHelper::CleanLeftovers();
  }
  Log::Info("cogwork starting: scene %s, data in %s, assets in %s", scene.c_str(), dataDir.c_str(),
            Resources::Root().c_str());

  std::string displayError;
  if (!Display::Open(o.width, o.height, o.headless, "Cogwork", &displayError)) {
    std::fprintf(stderr, "cogwork: no display: %s (use --headless to run without one)\n", displayError.c_str());
    Log::CloseFile();
    return 1;
  }
  if (!o.headless) SettingsDialog::ApplyStoredFullscreen();
  AudioSystem::Init(o.headless);
  if (!Start(o, run, scene, o.headless)) {
    GameScreens::EndLaunch();
    Display::Close();
    return 2;
  }

  ScriptRunner runner(std::move(commands), WriteState, WriteShot);
  // Scripted input through SDL's own queue, read below as a window reads its events.
  // Headless runs read SDL's queue too: keys and events pushed into it reach the game as a
  // window's do.
  const bool pollEvents = true;
  bool eventsInited = false;
  if (o.headless) eventsInited = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
  if (o.sdlEvents) runner.UseSdlEvents(true);
  const bool scripted = !o.script.empty();
  // Headless with no picture to write and nobody reading the frame: nothing is drawn.
  Engine::SetDrawing(!(o.headless && o.screenshot.empty() && !scripted && !afterFrame));
  long maxFrames = o.frames;
  // A replay runs until it has its result; the frame count only bounds it.
  if (maxFrames < 0 && o.headless && !scripted)
    maxFrames = run ? long(run->steps) + 600 : GameScreens::DefaultHeadlessFrames();
#ifndef __EMSCRIPTEN__
  VideoEncoder video;
  std::vector<uint8_t> videoFrame;
  if (!o.video.empty()) {
    std::string why;
    if (!video.Open(OutputFile::Resolve(o.video, &why), Display::width(), Display::height(), kVideoRate, why)) {
      std::fprintf(stderr, "cogwork: cannot write the video '%s': %s\n", Quote::Text(o.video).c_str(), why.c_str());
      SceneManager::Unload();
      GameScreens::EndLaunch();
      Display::Close();
      Log::CloseFile();
      return 2;
    }
  }
#endif
  int code = 0;
  long frame = 0;
  const double ticks = double(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  // Frames since anything happened; a window that has seen two quiet ones waits for input.
  int quiet = 0;
  bool quit = false;
  auto handle = [&](const SDL_Event& e) {
    if (e.type == SDL_QUIT) quit = true;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
      Display::Resize(e.window.data1, e.window.data2);
    if (o.headless)
      Input::ProcessSdlEvent(e, Display::width(), Display::height());
    else
      Input::ProcessSdlEvent(e, Display::height());
  };
  while (!quit) {
    if (maxFrames >= 0 && frame >= maxFrames) break;
    if (scripted && maxFrames < 0 && runner.finished()) break;
    Input::BeginFrame();
    float dt = 1.0f / 60;
    if (!runner.BeforeFrame()) {
      std::fprintf(stderr, "cogwork: %s\n", runner.error().c_str());
      code = 2;
      break;
    }
    if (runner.closeRequested()) break;
    if (pollEvents) {
      SDL_Event e;
      bool events = false;
      if (!o.headless && quiet >= 2 && runner.finished()) {
        // Nothing moves and nothing runs: sleep until the player (or the window) does something.
        // Short naps rather than SDL_WaitEvent, whose wakeup message goes to a window that the
        // window manager may have destroyed under us.
        bool got = false;
        const Uint64 asleep = SDL_GetPerformanceCounter();
        while (!(got = SDL_PollEvent(&e)) && !Display::lost()) SDL_Delay(8);
        Asleep(double(SDL_GetPerformanceCounter() - asleep) / ticks);
        if (got) {
          handle(e);
          events = true;
        }
        // The time asleep is not game time.
        last = SDL_GetPerformanceCounter() - Uint64(ticks / 60);
      }
      while (SDL_PollEvent(&e)) {
        handle(e);
        events = true;
      }
      if (events) quiet = 0;
      // Closed (or destroyed under the last frame): no frame more, save and stop below.
      if (quit || Display::lost()) {
        if (Display::lost()) Log::Info("the window is gone; stopping");
        break;
      }
    }
    if (!o.headless) {
      Uint64 now = SDL_GetPerformanceCounter();
      const double took = double(now - last) / ticks;
      dt = FrameTime(took);
      Asleep(took - dt);
      last = now;
    }
    const bool stop = Step(dt, &code, [&] {
      if (afterFrame) afterFrame(frame);
#ifndef __EMSCRIPTEN__
      // Every other frame of 1/60 s: a video at 30 frames per second.
      if (!video.IsOpen() || frame % (60 / kVideoRate) != 0) return;
      const Image img = Display::ReadPixels();
      if (!img.empty() && img.width() == Display::width() && img.height() == Display::height()) {
        const int ch = img.channels();
        videoFrame.resize(size_t(img.width()) * img.height() * 4);
        for (size_t p = 0, n = size_t(img.width()) * img.height(); p < n; ++p) {
          for (int c = 0; c < 3; ++c) videoFrame[p * 4 + c] = img.pixels()[p * ch + c];
          videoFrame[p * 4 + 3] = 255;
        }
        video.AddFrame(videoFrame.data(), img.width() * 4);
      }
#endif
    });
    ++frame;
    if (stop) break;
    quiet = SomethingMoves() ? 0 : quiet + 1;
    if (!o.headless) Display::PaceFrame();
  }
#ifndef __EMSCRIPTEN__
  if (video.IsOpen()) {
    std::string why;
    if (!video.Close(&why)) {
      std::fprintf(stderr, "cogwork: the video '%s' is not whole: %s\n", Quote::Text(o.video).c_str(), why.c_str());
      code = 2;
    }
  }
#endif
  if (code != 2) {
    if (!o.screenshot.empty() && !WriteShot(o.screenshot)) code = 1;
    if (!o.state.empty() && !WriteState(o.state)) code = 1;
  }
  GameScreens::BeforeExit();
  Engine::SetDrawing(true);
  SceneManager::Unload();
  SceneManager::ClearPersistent();
  GameScreens::EndLaunch();
  if (eventsInited) SDL_QuitSubSystem(SDL_INIT_EVENTS);
  PreferenceStore::Save();
  AudioSystem::Shutdown();
  Display::Close();
  Log::Info("cogwork stopped");
  Log::CloseFile();
  return code;
}

std::string App::FirstScene(const Options& o, const std::optional<RunRecord>& run, std::string* error) {
  // A level number alone means "play that level".
  const int level = run ? run->level : o.level;
  // A custom level's run plays on the screen of a level from elsewhere, which stores no machine.
  const std::string scene = !o.scene.empty()         ? o.scene
                            : run && run->level <= 0 ? GameScreens::CustomRunScene()
                            : level > 0              ? "PlayScene"
                                                     : GameScreens::DefaultScene();
  if (SceneManager::Has(scene)) return scene;
  std::string names;
  for (auto& n : SceneManager::Names()) names += " " + n;
  if (error) *error = "unknown scene '" + Quote::Text(scene) + "' (known:" + names + ")";
  return {};
}

bool App::Start(const Options& o, const std::optional<RunRecord>& run, const std::string& scene, bool headless) {
  GameScreens::SetLaunch(run ? run->level : o.level, o.check, run && headless);
  if (run) GameScreens::HandOffRun(*run, headless);
  if (!o.machineCode.empty())
    GameScreens::HandOffMachine(ShareCode::Read(o.machineCode.substr(o.machineCode.find(':') + 1), nullptr)->machine);
  GameScreens::SetCheckHand(o.checkKnobDelay, o.checkKnobDrag);
  GameScreens::SetLanguage(o.lang);
  Engine::ResetClock();
  return SceneManager::LoadNow(scene);
}

bool App::Step(float dt, int* code, const std::function<void()>& drawn) {
  Display::BeginFrame(Color::black());
  Engine::Frame(dt);
  if (drawn) drawn();
  Display::Present();
  return GameScreens::QuitRequested(code);
}

bool App::SomethingMoves() {
  return Engine::Busy() || Input::pendingChanges() || Input::GetMouseButton(0) || Input::touchCount() > 0;
}

void App::Asleep(double seconds) {
  if (seconds > 0) Time::wallTime += seconds;
}

float App::FrameTime(double seconds) {
  const float dt = float(std::min(seconds, 0.1));
  return dt > 0 ? dt : 1.0f / 60;
}

}  // namespace cw
