#include "ui/SettingsDialog.h"

#include "audio/MusikButton.h"
#include "audio/SoundButton.h"
#include "audio/SoundManager.h"
#include "core/OnlineSettings.h"
#include "platform/log/Log.h"
#include "platform/log/PlayerNotices.h"
#include "platform/render/Display.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "text/Localization.h"
#include "text/LocalizationText.h"
#include "text/Localize.h"
#include "ui/Dialog.h"
#include "ui/MenuStyle.h"
#include "ui/PauseDialog.h"
#include "ui/UIIcon.h"
#include "ui/UIStyle.h"

namespace cw {

namespace {

constexpr Vector2 kSize{680, 580};
constexpr float kRowHeight = 64;
// Rows a finger's width apart on a touch screen.
float RowPitch() { return kRowHeight + (CanvasSystem::touchTarget > 0 ? 24 : 18); }
constexpr float kToggleWidth = 250;
constexpr float kSliderWidth = 300;

/// One row of the settings: a switch on the left and, optionally, its volume on the right.
Toggle* Row(Transform* content, int index, const std::string& name, const std::string& label, bool on) {
  const float y = -20 - float(index) * RowPitch();
  Toggle* t = UIFactory::CreateToggle(content, name, label, on, {kToggleWidth, kRowHeight});
  t->GetComponent<RectTransform>()->Place({0, 1}, {40, y}, {kToggleWidth, kRowHeight});
  if (UIText* l = t->transform()->Find("Label")->gameObject()->GetComponent<UIText>()) {
    l->color = UIStyle::kText;
    Localize::Add(l);
  }
  return t;
}

Slider* Volume(Transform* content, int index, const std::string& name, float value) {
  // A finger's slider fills its row.
  const float height = CanvasSystem::touchTarget > 0 ? kRowHeight : 44;
  const float y = -20 - float(index) * RowPitch() - (kRowHeight - height) / 2;
  Slider* s = UIFactory::CreateSlider(content, name, {kSliderWidth, height}, value);
  s->GetComponent<RectTransform>()->Place({1, 1}, {-40, y}, {kSliderWidth, height});
  return s;
}

}  // namespace

void SettingsDialog::Awake() {
  if (!dialog) dialog = GetComponent<Dialog>();
}

void SettingsDialog::Show(bool isShow) {
  Dialog* d = dialog.get();
  if (!d) return;
  shown_ = isShow;
  // The switch shows what the window is, however it got there (F11, Alt+Enter).
  if (isShow)
    if (Transform* t = d->transform()->Find("Content"))
      if (Transform* f = t->Find("FullscreenToggle"))
        if (Toggle* toggle = f->gameObject()->GetComponent<Toggle>()) toggle->SetIsOnWithoutNotify(Display::fullscreen());
  // In the language of the moment (the screen's texts are put into it after its first frame).
  if (TextField* f = serverField.get()) {
    f->placeholder = LocalizationText::TextOrKey("Offline");
    if (UIText* label = f->label.get(); label && !f->focused()) {
      label->text = f->text.empty() ? f->placeholder : f->text;
      label->color = f->text.empty() ? Color(1, 1, 1, 0.45f) : Color::white();
    }
  }
  d->Show(isShow);
}

void SettingsDialog::OnClose() {
  if (!shown_) return;
  SoundManager::Button();
  // An address still being typed is taken as it stands.
  if (TextField* f = serverField.get(); f && f->focused()) f->Focus(false);
  // The volumes change with every frame of a drag; they reach the disk once, here.
  PreferenceStore::Save();
  PauseDialog* pause = returnTo.get();
  returnTo = nullptr;
  Dialog* d = dialog.get();
  if (!pause || !d) {
    Show(false);
    return;
  }
  // Back to the pause dialog: the screen stays dimmed and locked in between.
  const bool keep = d->lockFader;
  d->lockFader = true;
  Show(false);
  d->lockFader = keep;
  pause->Show(true);
}

void SettingsDialog::OpenFrom(PauseDialog* pause) {
  // A pause dialog that isn't showing is refused, since OnClose would later bring it up on a
  // screen that had already left it.
  if (!pause || !pause->isShown() || shown_) return;
  SoundManager::Button();
  returnTo = pause;
  pause->GiveWay();
  Show(true);
}

void SettingsDialog::GiveWay() {
  Dialog* d = dialog.get();
  // Dropped ahead of the checks, so the link goes even when this dialog is already hidden.
  returnTo = nullptr;
  if (!shown_ || !d) return;
  // Once hidden here, OnClose returns early, so volumes dragged since the opening have to be
  // written now.
  PreferenceStore::Save();
  const bool keep = d->lockFader;
  d->lockFader = true;
  Show(false);
  d->lockFader = keep;
}

bool SettingsDialog::fullscreen() { return PreferenceStore::GetInt(kFullscreenKey, 0) == 1; }

void SettingsDialog::SetFullscreen(bool on) {
  PreferenceStore::SetInt(kFullscreenKey, on ? 1 : 0);
  // Written at once, unlike the volumes, because a switch changes once per press and not with each
  // frame.
  PreferenceStore::Save();
  Display::SetFullscreen(on);
}

void SettingsDialog::SetLanguage(const std::string& code) {
  const std::string lang = Localization::Normalize(code);
  if (lang.empty()) return;
  PreferenceStore::SetString(Localization::kLanguageKey, lang);
  PreferenceStore::Save();
  // The player's pick outranks the command line's for the screens that follow.
  Localization::commandLine.clear();
  // The texts on screen follow at the end of this frame.
  LocalizationText::SetLanguage(lang);
}

void SettingsDialog::ApplyStoredFullscreen() {
  // Acts on a stored "on" alone; otherwise the window is left the way it started.
  if (fullscreen()) Display::SetFullscreen(true);
}

SettingsDialog* SettingsDialog::Create(Canvas* canvas, PauseDialog* pause) {
  // Its rows farther apart on a touch screen.
  const Vector2 size = kSize + Vector2{0, 4 * (RowPitch() - kRowHeight - 18)};
  Dialog* d = Dialog::Create(canvas, "SettingsDialog", "Settings", size);
  if (!d) return nullptr;
  SettingsDialog* s = d->gameObject()->AddComponent<SettingsDialog>();
  s->dialog = d;
  Transform* content = d->transform()->Find("Content");
  if (!content) {
    Log::Warn("SettingsDialog: the dialog has no content area");
    return s;
  }
  // The switches take their state from the store when the screen starts.
  Row(content, 0, "MusikButton", "Music", true)->gameObject()->AddComponent<MusikButton>();
  Row(content, 1, "SoundButton", "Sound", true)->gameObject()->AddComponent<SoundButton>();
  Volume(content, 0, "MusicVolume", SoundManager::musicVolume())->onValueChanged.AddListener([](float v) {
    SoundManager::SetMusicVolume(v);
  });
  Volume(content, 1, "SoundVolume", SoundManager::soundVolume())->onValueChanged.AddListener([](float v) {
    SoundManager::SetSoundVolume(v);
  });
  Toggle* full = Row(content, 2, "FullscreenToggle", "Fullscreen", fullscreen());
  full->onValueChanged.AddListener([](bool on) {
    SoundManager::Button();
    SetFullscreen(on);
  });

  // The language: the button names the one in use and switches to the next the texts have.
  Button* lang = UIFactory::CreateButton(content, "LanguageButton", "", {kSliderWidth, kRowHeight},
                                         MenuStyle::kRoundButton);
  UIFactory::CreateText(lang->transform(), "Text", "", 30, {kSliderWidth, kRowHeight})
      ->GetComponent<RectTransform>()
      ->Stretch(10, 4, 10, 4);
  lang->GetComponent<RectTransform>()->Place({1, 1}, {-40, -20 - 2 * RowPitch()}, {kSliderWidth, kRowHeight});
  Ref<UIText> langLabel;
  if (Transform* label = lang->transform()->Find("Text")) {
    UIText* t = label->gameObject()->GetComponent<UIText>();
    t->color = MenuStyle::kRoundIcon;
    t->bold = true;
    t->bestFit = true;
    t->wrap = false;
    t->raycastTarget = false;
    Localize::Set(t, "Language: {0}", LocalizationText::GetText("Language"));
    langLabel = t;
  }
  lang->onClick.AddListener([langLabel] {
    SoundManager::Button();
    const std::vector<std::string> codes = LocalizationText::Languages();
    size_t at = 0;
    while (at < codes.size() && codes[at] != LocalizationText::Language()) ++at;
    SetLanguage(codes[(at + 1) % codes.size()]);
    if (langLabel) Localize::Set(langLabel.get(), "Language: {0}", LocalizationText::GetText("Language"));
  });

  // The community server: an address, or nothing to play offline.
  const float serverY = -20 - 3 * RowPitch();
  UIText* serverLabel = UIFactory::CreateText(content, "GameServerLabel", "Game server", 30, {kToggleWidth, kRowHeight});
  serverLabel->GetComponent<RectTransform>()->Place({0, 1}, {40, serverY}, {kToggleWidth, kRowHeight});
  serverLabel->color = UIStyle::kText;
  Localize::Add(serverLabel);
  TextField* server = TextField::Create(content, "GameServerField", {kSliderWidth - 20, kRowHeight}, "Offline");
  server->GetComponent<RectTransform>()->Place({1, 1}, {-40, serverY}, {kSliderWidth - 20, kRowHeight});
  server->maxLength = 200;
  server->text = OnlineSettings::GameServer();
  s->serverField = server;
  Ref<TextField> serverRef = server;
  server->onEndEdit.AddListener([serverRef] {
    if (!serverRef) return;
    if (!OnlineSettings::SetGameServer(serverRef->text)) {
      PlayerNotices::Post(kBadServer);
      serverRef->text = OnlineSettings::GameServer();
    }
  });

  Ref<SettingsDialog> self = s;
  Button* close = d->AddButton("SettingsCloseButton", "Close", MenuStyle::kMenu);
  close->onClick.AddListener([self] {
    if (self) self->OnClose();
  });

  if (pause) {
    // A small cog in the pause dialog's header.
    if (Transform* header = pause->transform()->Find("Header")) {
      const float size = 62;
      Button* open = UIFactory::CreateButton(header, "SettingsButton", "", {size, size}, MenuStyle::kRoundButton);
      open->GetComponent<UIImage>()->shape = ImageShape::Circle;
      open->GetComponent<RectTransform>()->Place({1, 0.5f}, {-14, 0}, {size, size});
      UIIcon::Create(open->transform(), "Icon", IconKind::Cog, MenuStyle::kRoundIcon)
          ->GetComponent<RectTransform>()
          ->Stretch(12, 12, 12, 12);
      Ref<PauseDialog> p = pause;
      open->onClick.AddListener([self, p] {
        if (self && p) self->OpenFrom(p.get());
      });
    }
  }
  return s;
}

}  // namespace cw
