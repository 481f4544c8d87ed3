/*
 * Runs the dialog shown after a won level, from building its widgets to loading the scene that
 * follows. Show(true) starts coWin, which announces the win, fills in the texts and later reveals
 * the stars. The three buttons end in Leave, which hides the dialog and notes a scene name in
 * scene2Load; OnHide loads that scene once the hide has ended. The leaving_ flag lets only the
 * first choice count.
 */
#include "ui/WinDialog.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "core/EventManager.h"
#include "core/PlayState.h"
#include "game/GameController.h"
#include "game/GameManager.h"
#include "game/LevelLoader.h"
#include "game/LevelsPackManager.h"
#include "game/PlayTimer.h"
#include "platform/engine/Scene.h"
#include "platform/log/Log.h"
#include "platform/render/Graphics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "text/LocalizationText.h"
#include "text/Localize.h"
#include "ui/Dialog.h"
#include "ui/MenuStyle.h"
#include "ui/PauseDialog.h"
#include "ui/SettingsDialog.h"
#include "ui/StarsPanel.h"
#include "ui/UIIcon.h"

namespace cw {

namespace {

constexpr float kPictureHeight = 270;
constexpr float kFrameBorder = 8;
constexpr float kColumnWidth = 300;
constexpr float kGap = 24;

}  // namespace

void WinDialog::Start() {
  // Show depends on this lookup: until Start has run, dialog is unset and Show only logs a
  // warning.
  dialog = GetComponent<Dialog>();
  if (Dialog* d = dialog.get()) {
    Ref<WinDialog> self = this;
    // The listener holds a Ref and tests it, so a hide that ends after this component is gone does
    // nothing.
    d->pfnOnEndHide.AddListener([self] {
      if (self) self->OnHide();
    });
  } else {
    Log::Warn("WinDialog: no dialog on %s", name().c_str());
  }
}

void WinDialog::Update() {
  UIImage* shot = screenshotImage.get();
  // The height test also protects the division below from a zero-sized screen.
  if (!shot || Graphics::height() <= 0) return;
  // The picture squeezes the whole screen into its pixels; shown in the screen's own shape it
  // looks as the player saw it.
  const float aspect = float(Graphics::width()) / float(Graphics::height());
  // On a 16:9 screen this gives 270 * 16 / 9 = 480. The limits are 270 and 648, so a screen of 3:1
  // gets 648 rather than 810.
  const float w = std::clamp(kPictureHeight * aspect, kPictureHeight, 2.4f * kPictureHeight);
  if (Transform* frame = shot->transform()->parent())
    if (auto* fr = frame->gameObject()->GetComponent<RectTransform>()) fr->sizeDelta.x = w + 2 * kFrameBorder;
  // The dialog follows the picture's width: for a picture of 480 it is 56 + 480 + 16 + 24 + 300 =
  // 876.
  if (Dialog* d = dialog.get())
    if (RectTransform* rt = d->rt.get())
      rt->sizeDelta.x = 2 * UIStyle::kMargin + w + 2 * kFrameBorder + kGap + kColumnWidth;
}

void WinDialog::Show(bool isShow) {
  Dialog* d = dialog.get();
  if (!d) {
    Log::Warn("WinDialog: no dialog to show");
    return;
  }
  if (isShow) {
    // Makes the buttons work again if the dialog was left through one of them before.
    leaving_ = false;
    // A pause dialog still open (the machine may finish while paused) gives way, leaving the dimmer on.
    if (PauseDialog* pause = PauseDialog::instance()) pause->GiveWay();
    if (SettingsDialog* settings = scene()->FindObjectOfType<SettingsDialog>()) settings->GiveWay();
    StartRoutine(coWin());
    SoundManager::Win();
  }
  d->Show(isShow);
}

Routine WinDialog::coWin() {
  // A recording running at the win ends here, without the replay dialog.
  EventManager::SetEvent(eWin);
  // The event's listeners get a frame to finish before hasRecord is read, since that value decides
  // whether the replay button appears.
  co_await NextFrame{};
  if (SceneObject* b = playButton.get()) b->SetActive(GameController::hasRecord);
  Localize::Set(nameDialog.get(), "Level {0}!", std::to_string(GameController::curLevel));

  PlayTimer* timer = PlayTimer::instance();
  // A missing timer counts as 0 and a missing pack as -1. Both fail the tests below, so the line
  // concerned keeps the text it had instead of showing a false time.
  const float runTime = timer ? timer->GetTime() : 0;
  const LevelsPackManager* pack = GameManager::curLevelsPack;
  const float best = pack ? pack->GetLevelTime(GameController::curLevel) : -1;
  if (runTime > 0)
    Localize::Set(curTime.get(), "TIME: {0}", PlayTimer::FormatTime(runTime));
  if (best > 0)
    Localize::Set(bestTime.get(), "BEST: {0}", PlayTimer::FormatTime(best));

  // The stars wait a second after the texts are set.
  co_await Seconds{1};
  if (StarsPanel* s = starsPanel.get()) s->Show();
}

void WinDialog::Leave(const std::string& scene) {
  // Later presses while the dialog is hiding are dropped, so they can't replace the chosen scene.
  if (leaving_) return;
  leaving_ = true;
  SoundManager::Button();
  if (Dialog* d = dialog.get()) d->Show(false);
  scene2Load = scene;
}

void WinDialog::OnClose() { Leave("LevelsScene"); }

void WinDialog::OnRestart() { Leave("PlayScene"); }

void WinDialog::OnNext() {
  // Leave makes the same test, but too late for this method: pressing Next after Restart would
  // already have changed curLevel, and the restart would load the wrong level.
  if (leaving_) return;
  LevelsPackManager* pack = GameManager::curLevelsPack;
  // nextLevel counts within the pack and curLevel across packs, so the shift is added before
  // comparing: shift 20 and nextLevel 5 mean level 25. The null test must come first, as the other
  // tests read the pack.
  if (!pack || pack->nextLevel < 1 || pack->levelNumberShift + pack->nextLevel == GameController::curLevel ||
      !LevelLoader::HasLevel(pack->levelNumberShift + pack->nextLevel)) {
    // Nothing recorded what comes next, the pack's last level was played, or the next one has not
    // shipped yet: the level selection knows.
    Log::Info("WinDialog: no next level to play; back to the level selection");
    Leave("LevelsScene");
    return;
  }
  // The pack moves on first, then its global number is copied to GameController, so both name the
  // same level when PlayScene loads.
  pack->curLocalLevel = pack->nextLevel;
  GameController::curLevel = pack->curGlobalLevel();
  Leave("PlayScene");
}

void WinDialog::OnHide() {
  // An empty name means the dialog was hidden without a button's choice, and the current scene
  // stays.
  if (!scene2Load.empty()) PlayState::LoadScene(scene2Load);
}

// Returns null when the dialog or its "Content" child can't be had. The widgets start empty or
// hidden, and coWin fills in the title, times and stars when a win is shown.
WinDialog* WinDialog::Create(Canvas* canvas) {
  Dialog* d = Dialog::Create(canvas, "WinDialog", "", {880, 540});
  if (!d) return nullptr;
  Transform* content = d->transform()->Find("Content");
  if (!content) return nullptr;
  // Added to the dialog's own object, because Start looks for the Dialog there.
  WinDialog* w = d->gameObject()->AddComponent<WinDialog>();
  w->nameDialog = d->title();
  if (UIText* t = w->nameDialog.get()) t->color = MenuStyle::kGold;
  Scene* s = canvas->scene();

  // The picture on the left, in a dark frame.
  const float frameH = kPictureHeight + 2 * kFrameBorder;
  // The 480 is only the starting width, that of a 16:9 screen; Update sets the real one.
  UIImage* frame = UIFactory::CreatePanel(content, "PictureFrame", {480 + 2 * kFrameBorder, frameH},
                                          Color::Hex(0x141c2c));
  frame->GetComponent<RectTransform>()->Place({0, 0.5f}, {0, 0}, {480 + 2 * kFrameBorder, frameH});
  frame->cornerRadius = 14;
  frame->raycastTarget = false;
  SceneObject* shotObj = s->CreateObject("Screenshot", frame->transform());
  // Stretched to the frame less its border, so Update only has to resize the frame and the picture
  // follows.
  shotObj->AddComponent<RectTransform>()->Stretch(kFrameBorder, kFrameBorder, kFrameBorder, kFrameBorder);
  UIImage* shot = shotObj->AddComponent<UIImage>();
  shot->shape = ImageShape::Texture;
  shot->raycastTarget = false;
  w->screenshotImage = shot;

  // The replay button sits on the picture's corner; the replay recorder wires its click.
  Button* replay = UIFactory::CreateButton(frame->transform(), "ReplayButton", "", {84, 84}, MenuStyle::kRestart);
  replay->GetComponent<RectTransform>()->Place({1, 0}, {-14, 14}, {84, 84});
  replay->GetComponent<UIImage>()->shape = ImageShape::Circle;
  UIIcon::Create(replay->transform(), "Icon", IconKind::Play)->GetComponent<RectTransform>()->Stretch(20, 20, 16, 20);
  // Stays hidden until coWin finds a recording to play.
  replay->gameObject()->SetActive(false);
  w->playButton = replay->gameObject();

  // The run on the right: stars, then the times.
  RectTransform* column = UIFactory::CreateRect(content, "Run", {kColumnWidth, frameH});
  column->SetAnchors({1, 0}, {1, 1});
  column->pivot = {1, 0.5f};
  column->anchoredPosition = {0, 0};
  // The anchors span the content's full height, so sizeDelta.y is added to that height. It must be
  // 0 here: the 286 given at creation would make the column that much too tall.
  column->sizeDelta = {kColumnWidth, 0};
  StarsPanel* stars = StarsPanel::Create(column->transform(), 3, 80);
  // The row is 3 * 80 * 1.15 = 276 wide, which fits the column's 300.
  stars->GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -20}, {3 * 80 * 1.15f, 80});
  w->starsPanel = stars;
  auto line = [&](const char* name, float y, float size, Color c, bool bold) {
    UIText* t = UIFactory::CreateText(column->transform(), name, "", size, {kColumnWidth, 56}, c);
    t->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, y}, {kColumnWidth, 56});
    t->bold = bold;
    // Without wrapping, a long text has to shrink to fit the single line, which bestFit allows.
    t->wrap = false;
    t->bestFit = true;
    t->raycastTarget = false;
    t->shadowColor = Color(0, 0, 0, 0.4f);
    t->shadowOffset = {0, -2};
    return t;
  };
  w->curTime = line("CurTime", -28, 38, UIStyle::kText, true);
  w->bestTime = line("BestTime", -88, 32, MenuStyle::kGold, true);

  // The best run to the game server, and the place it took there: hidden here, shown by the
  // game server's part of the dialog when a server takes runs.
  Button* send = UIFactory::CreateButton(column->transform(), "SubmitButton", "Submit", {200, 52}, MenuStyle::kPlay);
  send->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, -140}, {200, 52});
  if (Transform* text = send->transform()->Find("Text")) Localize::Add(text->gameObject()->GetComponent<UIText>());
  send->gameObject()->SetActive(false);
  w->submitButton = send;
  UIText* rank = line("RankText", -150, 26, UIStyle::kText, false);
  // Unlike the times, the rank may run over several lines, so wrapping is turned back on and the
  // box made 64 high.
  rank->wrap = true;
  rank->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, -150}, {kColumnWidth, 64});
  rank->gameObject()->SetActive(false);
  w->rankText = rank;

  Ref<WinDialog> self = w;
  // Ties a button to a member function through the checked Ref. A null button is skipped, as it is
  // in UIIcon::AddToButton, so a button that could not be made does not stop the others.
  auto wire = [&](Button* b, void (WinDialog::*fn)()) {
    if (b) b->onClick.AddListener([self, fn] {
        if (self) (self.get()->*fn)();
      });
  };
  Button* close = d->AddButton("CloseButton", "Levels", MenuStyle::kMenu);
  Button* again = d->AddButton("AgainButton", "Restart", MenuStyle::kRestart);
  Button* next = d->AddButton("NextButton", "Next", MenuStyle::kPlay);
  UIIcon::AddToButton(close, IconKind::Levels, 40);
  UIIcon::AddToButton(again, IconKind::Restart, 44);
  UIIcon::AddToButton(next, IconKind::Next, 40);
  wire(close, &WinDialog::OnClose);
  wire(again, &WinDialog::OnRestart);
  wire(next, &WinDialog::OnNext);
  return w;
}

}  // namespace cw
