// The game in a browser page. The page's URL gives the options (?level=3 is --level 3); the
// frame loop is the browser's (one call per animation frame), and the data folder is kept in
// the page's IndexedDB, copied there as soon as anything in it changes (see web/pre.js).
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/GameScreens.h"
#include "app/StateWriter.h"
#include "camera/TextureScale.h"
#include "persistence/FileHelper.h"
#include "persistence/RunFile.h"
#include "platform/audio/AudioSystem.h"
#include "game/PlayerData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "platform/input/TextInput.h"
#include "platform/log/Log.h"
#include "platform/log/Quote.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/resources/Resources.h"
#include "platform/store/DataPaths.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/CanvasSystem.h"
#include "ui/RunControls.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UIText.h"

#include <nlohmann/json.hpp>

namespace {

// Where the page mounts its IndexedDB folder (see web/pre.js).
constexpr const char* kDataDir = "/data";

// The frame as the canvas takes it: RGBA bytes, opaque. One pass in wasm, none in JavaScript.
std::vector<uint32_t> rgba;

EM_JS(void, cw_put_frame, (const void* pixels, int w, int h), {
  Module.cogworkPresent(pixels, w, h);
});
// The frame is drawn at the device's pixels (CSS size x devicePixelRatio), so text and edges are
// sharp on a phone; past Module.cogworkMaxPixels the ratio is cut, since each frame pixel costs
// drawing time. Module.cogworkScale is the frame pixels per CSS pixel.
EM_JS(void, cw_page_size, (int* w, int* h), {
  var cw = Math.max(1, window.innerWidth), ch = Math.max(1, window.innerHeight);
  var ratio = Math.max(1, window.devicePixelRatio || 1);
  var most = Module.cogworkMaxPixels || 1000000;
  ratio = Math.max(1, Math.min(ratio, Math.sqrt(most / (cw * ch))));
  Module.cogworkScale = ratio;
  HEAP32[w >> 2] = Math.max(1, Math.floor(cw * ratio));
  HEAP32[h >> 2] = Math.max(1, Math.floor(ch * ratio));
});
EM_JS(double, cw_page_scale, (), { return Module.cogworkScale || 1; });
// A finger rather than a mouse: controls take taps in at least 44 CSS pixels.
EM_JS(int, cw_coarse_pointer, (), {
  return (window.matchMedia && window.matchMedia('(pointer: coarse)').matches) || navigator.maxTouchPoints > 0 ? 1 : 0;
});
constexpr double kTouchTargetCss = 44;
constexpr double kLeastTextCss = 12;

// A phone: taps find controls in 44 CSS pixels, and no text is smaller than 12.
void FitToFinger() {
  const bool finger = cw_coarse_pointer() != 0;
  const double k = cw_page_scale();
  cw::CanvasSystem::touchTarget = finger ? float(kTouchTargetCss * k) : 0.0f;
  cw::UIText::leastPixels = finger ? float(std::ceil(kLeastTextCss * k)) : 0.0f;
}
EM_JS(void, cw_sync_store, (), { Module.cogworkSync(); });
EM_JS(int, cw_owns_data, (), { return Module.cogworkOwnsData ? 1 : 0; });
EM_JS(void, cw_text_field, (int on), { Module.cogworkTextField(on !== 0); });
EM_JS(void, cw_show_error, (const char* text), { Module.cogworkError(UTF8ToString(text)); });
// The page's clipboard: SDL's in the browser keeps its text inside the game.
EM_JS(int, cw_clipboard_write, (const char* text), {
  if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
  navigator.clipboard.writeText(UTF8ToString(text)).catch(function (e) { console.warn('clipboard: ' + e); });
  return 1;
});
EM_JS(int, cw_clipboard_read, (), {
  if (!navigator.clipboard || !navigator.clipboard.readText) return 0;
  navigator.clipboard.readText().then(
      function (t) { Module.ccall('cogwork_pasted', null, ['string', 'number'], [t, 1]); },
      function (e) {
        console.warn('clipboard: ' + e);
        Module.ccall('cogwork_pasted', null, ['string', 'number'], [null, 0]);
      });
  return 1;
});

void Present(const uint32_t* xrgb, int w, int h, int pitch) {
  rgba.resize(size_t(w) * size_t(h));
  uint32_t* out = rgba.data();
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = xrgb + size_t(y) * size_t(pitch);
    for (int x = 0; x < w; ++x) {
      const uint32_t p = row[x];
      *out++ = 0xFF000000u | ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
    }
  }
  cw_put_frame(rgba.data(), w, h);
}

// Quiet frames after which the loop waits for the page's input instead of the next frame.
constexpr int kFramesBeforeSleep = 30;

EM_JS(void, cw_sleep, (), { Module.cogworkSleep(); });

struct Loop {
  bool keepDrawing = false;  // measurements: a frame every time, idle or not
  double last = 0;  // ms
  int quiet = 2;    // frames since anything happened
  int width = 0, height = 0;
  bool asleep = false;  // the main loop is paused until cogwork_wake
};
Loop loop;

// The game's quit (the quit dialog, or the page going away): saved, stored, and no more frames.
void Stop() {
  cw::PreferenceStore::Save();
  cw_sync_store();
  cw::Log::Info("cogwork stopped");
  emscripten_cancel_main_loop();
  cw_show_error("Cogwork has stopped; your progress is saved. Reload the page to play again.");
}

void Frame(void*) {
  // The page follows the browser window (resize, rotation); the frame takes its size.
  int w = 0, h = 0;
  cw_page_size(&w, &h);
  if (w != loop.width || h != loop.height) {
    loop.width = w;
    loop.height = h;
    if (SDL_Window* win = cw::Display::window()) SDL_SetWindowSize(win, w, h);
    cw::Display::Resize(w, h);
    FitToFinger();
    loop.quiet = 0;
  }
  cw::Input::BeginFrame();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    loop.quiet = 0;
    if (e.type == SDL_QUIT) return Stop();
    // SDL tells the canvas's CSS size; the frame follows the page's pixels above instead.
    cw::Input::ProcessSdlEvent(e, cw::Display::height());
  }
  const double now = emscripten_get_now();
  // Nothing moves and nothing runs: no frame is drawn, and the time still is not game time.
  if (loop.quiet >= 2 && !loop.keepDrawing) {
    cw::App::Asleep((now - loop.last) / 1000.0);
    loop.last = now;
    // Still for a while: no more animation frames until the page sees input (see web/pre.js).
    if (++loop.quiet > kFramesBeforeSleep) {
      loop.asleep = true;
      emscripten_pause_main_loop();
      cw_sleep();
    }
    return;
  }
  const float dt = cw::App::FrameTime((now - loop.last) / 1000.0);
  cw::App::Asleep((now - loop.last) / 1000.0 - dt);
  loop.last = now;
  int code = 0;
  if (cw::App::Step(dt, &code)) return Stop();
  loop.quiet = cw::App::SomethingMoves() ? 0 : loop.quiet + 1;
}

// Options that name files or change how frames are made have no meaning in a page.
std::string Refused(const cw::Options& o) {
  if (o.headless) return "--headless";
  if (o.frames >= 0) return "--frames";
  if (!o.script.empty()) return "--script";
  if (!o.screenshot.empty()) return "--screenshot";
  if (!o.state.empty()) return "--state";
  if (!o.dataDir.empty()) return "--data-dir";
  if (o.sdlEvents) return "--sdl-events";
  if (o.check) return "--check";
  if (!o.playRun.empty()) return "--play-run";
  if (!o.video.empty()) return "--video";
  return {};
}

int Fail(const std::string& text) {
  std::fprintf(stderr, "cogwork: %s\n", text.c_str());
  cw_show_error(text.c_str());
  return 2;
}

}  // namespace

extern "C" {
void cogwork_keep_audio_resume();
void cogwork_wake();

// For the page's test (scripts/web-test), which then taps and drags as a player does. Texts live
// until the next call. The scene state as JSON:
EMSCRIPTEN_KEEPALIVE const char* cogwork_state() {
  static std::string text;
  text = cw::StateWriter::Build().dump();
  return text.c_str();
}

// "X Y": the centre of the named control in CSS pixels from the top-left; empty when absent.
EMSCRIPTEN_KEEPALIVE const char* cogwork_control(const char* name) {
  static std::string text;
  cw::Vector2 p;
  const double k = cw_page_scale();
  text = cw::CanvasSystem::FindControlCenter(name, &p)
             ? std::to_string(p.x / k) + " " + std::to_string((float(cw::Display::height()) - p.y) / k)
             : std::string();
  return text.c_str();
}

// The shown controls and texts as JSON, in CSS pixels from the top-left: for each control its
// name, the box it is drawn in and the box a tap finds it in; for each text its size in pixels.
EMSCRIPTEN_KEEPALIVE const char* cogwork_controls() {
  static std::string text;
  const double k = cw_page_scale();
  const float height = float(cw::Display::height());
  auto box = [&](const cw::Rect& r) {
    return nlohmann::json::array({r.x / k, (height - r.y - r.height) / k, r.width / k, r.height / k});
  };
  nlohmann::json controls = nlohmann::json::array(), texts = nlohmann::json::array();
  if (cw::CanvasSystem* cs = cw::CanvasSystem::Current()) {
    for (const cw::ControlBox& c : cs->Controls())
      controls.push_back({{"name", c.gameObject->name()}, {"drawn", box(c.drawn)}, {"touch", box(c.touch)},
                          {"partlyScrolled", c.partlyScrolled}});
  }
  if (cw::Scene* scene = cw::SceneManager::Current()) {
    for (cw::Canvas* canvas : cw::UILayout::RootCanvases(scene)) {
      const cw::Vector2 screen = cw::UILayout::CanvasScreen(canvas);
      cw::UILayout::Walk(
          canvas,
          [&](const cw::UINode& n) {
            auto* t = n.object->GetComponent<cw::UIText>();
            if (!t || !t->isActiveAndEnabled() || t->text.empty() || !(n.alpha * t->color.a > 0.05f)) return;
            const cw::GraphicDraw d = cw::Graphic::MakeDraw(n);
            const cw::Vector2 c = d.center;
            if (!cw::Rect{0, 0, screen.x, screen.y}.Contains(c) || !cw::UILayout::InsideClip(n, c)) return;
            texts.push_back({{"name", n.object->name()}, {"text", t->text.substr(0, 40)}, {"px", t->DrawnFontSize(d) / k},
                             {"at", box(d.box)}});
          },
          false);
    }
  }
  text = nlohmann::json{{"controls", controls}, {"texts", texts}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return text.c_str();
}

// Measurements: draw every animation frame even when nothing changes (1) or not (0).
EMSCRIPTEN_KEEPALIVE void cogwork_keep_drawing(int on) {
  loop.keepDrawing = on != 0;
  if (on) cogwork_wake();
}

// Measurements: `frames` whole frames (the game's step, drawing, the hand-over to the canvas)
// back to back, as fast as they go; the milliseconds they took.
EMSCRIPTEN_KEEPALIVE double cogwork_bench(int frames) {
  const double start = emscripten_get_now();
  int code = 0;
  for (int i = 0; i < frames; ++i) {
    cw::Input::BeginFrame();
    cw::App::Step(1.0f / 60, &code);
  }
  return emscripten_get_now() - start;
}

// The page's clipboard answered a read of the Paste button (ok 0: it may not be read).
EMSCRIPTEN_KEEPALIVE void cogwork_pasted(const char* text, int ok) {
  cw::RunControls::Pasted(ok ? std::optional<std::string>(text ? text : "") : std::nullopt);
  cogwork_wake();
}

// "X Y": a world point in CSS pixels from the top-left; empty without a camera.
EMSCRIPTEN_KEEPALIVE const char* cogwork_world(float x, float y) {
  static std::string text;
  text.clear();
  if (cw::Camera* cam = cw::Camera::main()) {
    const cw::Vector3 s = cam->WorldToScreenPoint(cw::Vector3{x, y, 0});
    const double k = cw_page_scale();
    text = std::to_string(s.x / k) + " " + std::to_string((float(cw::Display::height()) - s.y) / k);
  }
  return text.c_str();
}

// Input, a resize or a turn after the loop went to sleep: frames again.
EMSCRIPTEN_KEEPALIVE void cogwork_wake() {
  loop.quiet = 0;
  if (!loop.asleep) return;
  loop.asleep = false;
  // The time asleep is wall time all the same: two taps a while apart are no double tap.
  const double now = emscripten_get_now();
  cw::App::Asleep((now - loop.last) / 1000.0);
  loop.last = now;
  emscripten_resume_main_loop();
}

// A release, in its DOM event: its frame now, so what it switches (fullscreen) is asked for while
// the browser still counts it as the player's gesture (see web/pre.js).
EMSCRIPTEN_KEEPALIVE void cogwork_input_frame() {
  cogwork_wake();
  Frame(nullptr);
}

// Text from the page's input element (a phone's keyboard): "\b" a backspace, "\n" return.
EMSCRIPTEN_KEEPALIVE void cogwork_type(const char* text) {
  if (text) cw::TextInput::Type(text);
  loop.quiet = 0;
}

// The page is being hidden (another tab, the phone's home screen, closing): save now.
EMSCRIPTEN_KEEPALIVE void cogwork_page_hidden() {
  if (cw::PreferenceStore::isOpen()) cw::PreferenceStore::Save();
  cw_sync_store();
}
}

int main(int argc, char** argv) {
  using namespace cw;
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto opts = CommandLine::Parse(args, &error);
  if (!opts) return Fail(error);
  if (const std::string bad = Refused(*opts); !bad.empty()) return Fail(bad + " is not available in the browser");
  // The page plays the pack's levels; a number past them would open an empty field.
  if (opts->level > PlayerData::kPackPlayableLevels)
    return Fail("option --level needs a level number from 1 to " + std::to_string(PlayerData::kPackPlayableLevels));
  GameScreens::RegisterAll();
  // ?run=CODE replays a shared run on its level; ?machine=LEVEL:CODE opens the level with it.
  std::optional<RunRecord> run;
  if (!opts->runCode.empty()) run = ShareCode::Read(opts->runCode, nullptr)->run;
  std::string sceneError;
  const std::string scene = App::FirstScene(*opts, run, &sceneError);
  if (scene.empty()) return Fail(sceneError);

  // One thread in the browser: picture resizes run on it.
  TextureScale::processorCount = 1;
  DataPaths::SetDataDir(kDataDir);
  Log::OpenFile(std::string(kDataDir) + "/cogwork.log");
  PreferenceStore::saved = [] { cw_sync_store(); };
  TextInput::focusChanged = [](bool on) { cw_text_field(on ? 1 : 0); };
  // Another tab of the page holds the data: this one plays on and keeps nothing.
  PreferenceStore::mayWrite = [] { return cw_owns_data() != 0; };
  RunControls::pageClipboardWrite = [](const std::string& text) { return cw_clipboard_write(text.c_str()) != 0; };
  RunControls::pageClipboardRead = [] { return cw_clipboard_read() != 0; };
  PreferenceStore::Open(DataPaths::PathTo(PreferenceStore::kFileName));
  cw::FileHelper::CleanLeftovers();
  Log::Info("cogwork starting in the browser: scene %s, assets in %s", scene.c_str(), Resources::Root().c_str());

  Display::presenter = Present;
  cw_page_size(&loop.width, &loop.height);
  std::string displayError;
  if (!Display::Open(loop.width, loop.height, false, "Cogwork", &displayError)) return Fail("no display: " + displayError);
  FitToFinger();
  cogwork_keep_audio_resume();
  AudioSystem::Init(false);
  if (!App::Start(*opts, run, scene, false)) return Fail("the first screen could not be built");
  loop.last = emscripten_get_now();
  loop.quiet = 0;
  // The browser calls Frame once per animation frame; main returns to it here for good.
  emscripten_set_main_loop_arg(Frame, nullptr, 0, 1);
  return 0;
}
