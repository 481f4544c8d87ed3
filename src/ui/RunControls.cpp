#include "ui/RunControls.h"

#include <SDL.h>

#include <filesystem>

#include "audio/SoundManager.h"
#include "build/ObjectBuilder.h"
#include "game/GameController.h"
#include "game/GameManager.h"
#include "game/RunRecorder.h"
#include "persistence/CustomLevel.h"
#include "persistence/RunFile.h"
#include "persistence/SolutionStorage.h"
#include "persistence/UndoneManager.h"
#include "platform/engine/Scene.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UIText.h"
#include "text/LocalizationText.h"
#include "text/Localize.h"
#include "ui/Dialog.h"
#include "ui/ErrorMessage.h"
#include "ui/PauseDialog.h"
#include "ui/PlaySceneToolbars.h"
#include "ui/ScreenOrientation.h"
#include "ui/ScreenLoader.h"
#include "ui/ShortMessage.h"
#include "ui/WinDialog.h"

namespace cw {

namespace {

const std::string kPlayScene = "PlayScene";
constexpr float kRowHeight = 90;

// A press clicks, then acts.
void OnPress(Button* b, void (*act)()) {
  b->onClick.AddListener([act] {
    SoundManager::Button();
    act();
  });
}

Button* SmallButton(Transform* parent, const std::string& name, const std::string& label, Vector2 at, Vector2 anchor,
                    Vector2 size = {176, 60}) {
  Button* b = UIFactory::CreateButton(parent, name, label, size);
  b->GetComponent<RectTransform>()->Place(anchor, at, size);
  if (Transform* t = b->transform()->Find("Text"))
    if (auto* text = t->gameObject()->GetComponent<UIText>()) {
      text->fontSize = 26;
      Localize::Add(text);
    }
  return b;
}

// SDL keeps the clipboard with its video subsystem, which a headless run has not started.
bool ClipboardReady() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  Log::Warn("no clipboard: %s", SDL_GetError());
  return false;
}

}  // namespace

bool RunControls::SetClipboard(const std::string& text) {
  // SDL's copy too: a paste the page may not read falls back to it.
  const bool sdl = ClipboardReady() && SDL_SetClipboardText(text.c_str()) == 0;
  if (pageClipboardWrite) return pageClipboardWrite(text) || sdl;
  return sdl;
}

void RunControls::Pasted(std::optional<std::string> text) { pasted_ = std::move(text); }

std::optional<std::string> RunControls::GetClipboard() {
  if (!ClipboardReady()) return std::nullopt;
  char* text = SDL_GetClipboardText();
  if (!text) return std::nullopt;
  std::string out = text;
  SDL_free(text);
  return out;
}

void RunControls::Tell(const std::string& key) {
  if (ShortMessage* m = ShortMessage::instance()) m->Message(key);
}

void RunControls::Refuse(const std::string& key) {
  if (ErrorMessage* e = ErrorMessage::instance()) e->Message(key);
  else Log::Warn("%s", key.c_str());
}

void RunControls::CopyMachine() {
  if (!SetClipboard(RunRecorder::MachineCode())) return Refuse("No clipboard");
  Tell("Copied");
}

void RunControls::CopyRun() {
  RunRecorder* r = RunRecorder::instance();
  if (!r || !r->lastRun()) return Refuse("No run yet");
  if (!SetClipboard(ShareCode::Run(*r->lastRun()))) return Refuse("No clipboard");
  Tell("Copied");
}

void RunControls::Replay(const RunRecord& run) {
  RunRecorder::Handoff h;
  h.machine = run.machine;
  h.run = run;
  RunRecorder::HandOff(std::move(h));
  // A custom level's run plays on the screen it was made on, which holds that level.
  const GameController* gc = GameController::instance();
  if (run.level == 0 && gc && gc->isCustomPlayScene && SceneManager::Current()) {
    ScreenLoader::Load(SceneManager::Current()->name());
    return;
  }
  GameController::curLevel = run.level;
  ScreenLoader::Load(kPlayScene);
}

void RunControls::ReplayKept(const std::string& which) {
  const GameController* gc = GameController::instance();
  const CustomLevel* custom = gc && gc->isCustomPlayScene ? GameManager::curCustomLevel.get() : nullptr;
  if (gc && gc->isCustomPlayScene && !custom) return Refuse("No run yet");
  const int level = custom ? 0 : GameController::curLevel;
  const std::string path = RunFile::PathFor(level, custom ? std::string_view(custom->level) : std::string_view(), which);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return Refuse("No run yet");
  std::string why;
  std::optional<RunRecord> run = RunFile::Read(path, &why);
  if (!run || run->level != level || (custom && run->customLevel != custom->level)) {
    // The file stays as it is; the player is told which one could not be read.
    Refuse(LocalizationText::TextOrKey("Cannot read the run") + "\n" + (run ? path : why));
    return;
  }
  if (PauseDialog* p = PauseDialog::instance()) p->Show(false);
  Replay(*run);
}

void RunControls::Paste(const std::string& code) {
  GameController* gc = GameController::instance();
  if (!gc || !gc->isBuildMode || gc->isWin) return;
  std::optional<ShareCode::Decoded> d = ShareCode::Read(code, nullptr);
  if (!d) return Refuse("Damaged code");
  if (d->level != GameController::curLevel || gc->isCustomPlayScene) return Refuse("This code is for another level");
  if (const std::string why = RunRecorder::CheckMachine(d->machine); !why.empty()) return Refuse(why);
  if (d->isRun) return Replay(d->run);
  // One undo step, as any other change of the machine.
  SolutionStorage::ChangeSolution(d->machine);
  UndoneManager::Step();
  Tell("Machine pasted");
}

void RunControls::AddTo(Scene& s, PauseDialog* pause, WinDialog* win) {
  SceneObject* holder = s.CreateObject("RunControls");
  RunControls* rc = holder->AddComponent<RunControls>();
  if (pause)
    if (Transform* content = pause->transform()->Find("Content")) {
      // A row of its own under the way back into the level: the panel grows by it.
      if (RectTransform* panel = pause->GetComponent<RectTransform>()) panel->sizeDelta.y += kRowHeight;
      if (Transform* go = content->Find("ContinueButton"))
        if (auto* rt = go->gameObject()->GetComponent<RectTransform>()) rt->anchoredPosition.y += kRowHeight / 2;
      Button* last = SmallButton(content, "LastRunButton", "Last run", {-190, 30}, {0.5f, 0});
      Button* best = SmallButton(content, "BestRunButton", "Best run", {0, 30}, {0.5f, 0});
      Button* copy = SmallButton(content, "CopyButton", "Copy", {190, 30}, {0.5f, 0});
      OnPress(last, [] {
        ReplayKept("last");
      });
      OnPress(best, [] {
        ReplayKept("best");
      });
      OnPress(copy, [] {
        CopyMachine();
      });
    }
  if (win)
    if (Transform* frame = win->transform()->Find("Content") ? win->transform()->Find("Content")->Find("PictureFrame") : nullptr) {
      // In the picture's corner across from the replay button.
      Button* copy = SmallButton(frame, "CopyRunButton", "Copy", {14 + 90, 14 + 30}, {0, 0}, {180, 60});
      OnPress(copy, [] {
        CopyRun();
      });
    }
  if (SceneObject* gui = s.Find("GUICanvas")) {
    // Beside undo and redo, in the corner the toolbars leave them.
    Button* paste = SmallButton(gui->transform(), "PasteButton", "Paste", {356 + 70, -34}, {0, 1}, {140, 84});
    OnPress(paste, [] {
      // The page reads its clipboard in its own time and answers through Pasted.
      if (pageClipboardRead && pageClipboardRead()) return;
      std::optional<std::string> text = GetClipboard();
      if (!text) return Refuse("No clipboard");
      Paste(*text);
    });
    rc->pasteButton = paste->gameObject();
    // Held upright the top row is full: a row down, just left of the layer switch, so a narrow
    // phone squeezes it between that switch and the strip's tab instead of under either.
    if (ScreenOrientation* turn = gui->GetComponent<ScreenOrientation>()) {
      const Ref<RectTransform> rt = paste->GetComponent<RectTransform>();
      const Vector2 wide = rt->anchoredPosition, size = rt->sizeDelta;
      constexpr float kKey = PlaySceneToolbars::kToolbarButton, kGap = 16;
      const float layerLeft = -(PlaySceneToolbars::kBarRight + kKey + (kKey + kGap));
      const Vector2 tall{layerLeft - kGap, wide.y - 104};
      turn->AddLayout([rt, wide, size, tall](bool upright) {
        if (!rt) return;
        if (upright)
          rt->Place({1, 1}, tall, size);
        else
          rt->Place({0, 1}, wide, size);
      });
    }
    // Under the help button, clear of the clock, the toasts and the motor panel.
    Button* take = SmallButton(gui->transform(), "TakeOverButton", "Take over", {-160, -270}, {1, 1}, {260, 72});
    OnPress(take, [] {
      if (RunRecorder* r = RunRecorder::instance()) r->TakeOver();
    });
    rc->takeOverButton = take->gameObject();
    take->gameObject()->SetActive(false);
  }
}

void RunControls::AddToCustomPlay(Scene& s) {
  SceneObject* gui = s.Find("GUICanvas");
  if (!gui) return;
  RunControls* rc = s.CreateObject("RunControls")->AddComponent<RunControls>();
  // Top right, where a pack level has its help button and the replay its "Take over".
  Button* last = SmallButton(gui->transform(), "LastRunButton", "Last run", {-160, -190}, {1, 1}, {260, 72});
  Button* best = SmallButton(gui->transform(), "BestRunButton", "Best run", {-160, -270}, {1, 1}, {260, 72});
  Button* take = SmallButton(gui->transform(), "TakeOverButton", "Take over", {-160, -270}, {1, 1}, {260, 72});
  OnPress(last, [] {
    ReplayKept("last");
  });
  OnPress(best, [] {
    ReplayKept("best");
  });
  OnPress(take, [] {
    if (RunRecorder* r = RunRecorder::instance()) r->TakeOver();
  });
  rc->lastRunButton = last->gameObject();
  rc->bestRunButton = best->gameObject();
  rc->takeOverButton = take->gameObject();
  take->gameObject()->SetActive(false);
}

void RunControls::OnDestroy() { pasted_.reset(); }

void RunControls::Update() {
  if (pasted_) {
    std::optional<std::string> text = std::move(*pasted_);
    pasted_.reset();
    if (!text) text = GetClipboard();
    if (!text) Refuse("No clipboard");
    else Paste(*text);
  }
  GameController* gc = GameController::instance();
  RunRecorder* r = RunRecorder::instance();
  const bool replaying = r && r->replaying();
  if (SceneObject* t = takeOverButton.get(); t && t->activeSelf() != replaying) t->SetActive(replaying);
  // Hidden with a selection, as record, save and load are: its place is the selection's trash.
  const bool paste = gc && gc->isBuildMode && !gc->isWin && !replaying && gc->trainingLevel == 0 &&
                     !ObjectBuilder::selectedObject();
  if (SceneObject* p = pasteButton.get(); p && p->activeSelf() != paste) p->SetActive(paste);
  const bool kept = gc && gc->isBuildMode && !gc->isWin && !replaying;
  for (SceneObject* b : {lastRunButton.get(), bestRunButton.get()})
    if (b && b->activeSelf() != kept) b->SetActive(kept);
}

}  // namespace cw
