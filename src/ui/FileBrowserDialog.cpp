/*
 * Lets the player choose a level file by list, physical keys or on-screen keys, then saves or
 * loads the level in the making. FileBrowser holds the choice and checks the name, while
 * FileBrowserDialog moves the panel and does the file work. OnSave or OnLoad opens the browser
 * with two callbacks; Confirm or Cancel closes it first and then calls the matching one, which
 * hands control back to the wrapper. A loaded file has to pass its checks in a local copy before
 * the current level changes. Create builds both and registers the layouts for landscape and
 * upright.
 */
#include "ui/FileBrowserDialog.h"

#include <SDL.h>

#include <filesystem>
#include <memory>

#include "audio/SoundManager.h"
#include "game/GameManager.h"
#include "persistence/CustomLevel.h"
#include "persistence/SolutionStorage.h"
#include "persistence/UndoneManager.h"
#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "platform/input/TextInput.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "text/LocalizationText.h"
#include "ui/Dialog.h"
#include "ui/ErrorMessage.h"
#include "ui/ScreenOrientation.h"
#include "ui/ShortMessage.h"
#include "ui/UIStyle.h"

namespace cw {

namespace {

constexpr Vector2 kDialogSize{1100, 700};
constexpr float kRow = 52;
constexpr float kKey = 54;
constexpr float kKeyGap = 8;
constexpr Color kRowColor = Color::Hex(0x33476b);
constexpr Color kKeyColor = Color::Hex(0x4a5f86);

CustomLevel& CurrentLevel() {
  return GameManager::CustomLevelInMaking();
}

// Places a rectangle by its centre, measured from `anchor` of the parent.
void Centre(RectTransform* rt, Vector2 anchor, Vector2 centre, Vector2 size) {
  rt->Place(anchor, centre, size);
  // Set after Place, so that the position counts from the rectangle's centre whatever pivot Place
  // leaves.
  rt->pivot = {0.5f, 0.5f};
}

std::string FileNameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

void ShowError(const std::string& text) {
  if (ErrorMessage* e = ErrorMessage::instance())
    e->Message(text);
  else
    Log::Warn("%s", text.c_str());
}

UIText* Label(Transform* parent, const char* name, const std::string& text, float size, Vector2 box) {
  UIText* t = UIFactory::CreateText(parent, name, text, size, box);
  t->raycastTarget = false;
  t->wrap = false;
  t->bestFit = true;
  return t;
}

}  // namespace

// ---- the browser

void FileBrowser::Open(Mode m, const std::string& titleText, const std::string& confirmText,
                       std::function<void(const std::string&)> onSuccess, std::function<void()> onCancel) {
  mode = m;
  onSuccess_ = std::move(onSuccess);
  onCancel_ = std::move(onCancel);
  if (title) title->text = LocalizationText::GetText(titleText);
  if (confirmLabel) confirmLabel->text = LocalizationText::GetText(confirmText);
  confirmOverwrite = false;
  isOpen = true;
  // The name field takes what is typed from now on.
  TextInput::Take();
  TextInput::SetActive(true);
  // Comes before the name is chosen, since Load preselects the first entry of the fresh list. Save
  // starts empty so that no existing level is picked by default.
  Refresh();
  if (mode == Mode::Load) fileName = files.empty() ? "" : files.front().name;
  if (mode == Mode::Save) fileName.clear();
  ShowName();
  Say(Hint(), false);
}

std::string FileBrowser::Hint() const {
  return mode == Mode::Save ? "Type a name, or pick a level to replace." : "Pick a level, or type its name.";
}

void FileBrowser::Hide() {
  // Guarded because OnHide calls Hide once more after Confirm or Cancel has closed the browser,
  // and text input might be in use elsewhere by then.
  if (isOpen) TextInput::SetActive(false);
  isOpen = false;
  // Empties the callbacks so that none can run after closing; this is why Confirm and Cancel move
  // theirs out first.
  onSuccess_ = {};
  onCancel_ = {};
}

void FileBrowser::Refresh() {
  files = LevelFiles::List();
  RectTransform* content = listContent.get();
  if (!content) return;
  for (Transform* ch : content->transform()->children()) scene()->Destroy(ch->gameObject());
  BuildScope build(scene());
  const float width = 400;
  for (size_t i = 0; i < files.size(); ++i) {
    Button* row = UIFactory::CreateButton(content->transform(), "FileRow" + std::to_string(i + 1), "",
                                          {width, kRow - 6}, kRowColor);
    RectTransform* rt = row->GetComponent<RectTransform>();
    // Rows hang from the top of the content: the first centre lies at -26, the second at -78, and
    // each row is 46 high in its step of 52.
    Centre(rt, {0.5f, 1}, {0, -(float(i) * kRow + kRow / 2)}, {width, kRow - 6});
    UIText* n = Label(row->transform(), "Name", files[i].name, 22, {230, 40});
    Centre(n->GetComponent<RectTransform>(), {0, 0.5f}, {14 + 115, 0}, {230, 40});
    n->alignment = TextAlign::Left;
    UIText* d = Label(row->transform(), "Date", LevelFiles::FormatDate(files[i].modified), 17, {140, 40});
    Centre(d->GetComponent<RectTransform>(), {1, 0.5f}, {-10 - 70, 0}, {140, 40});
    d->color = UIStyle::kSoftText;
    Ref<FileBrowser> self = this;
    // Refresh replaces the rows and files together, so a row's index fits the list it was built
    // from; SelectRow still checks the range.
    row->onClick.AddListener([self, i] {
      if (self) self->SelectRow(i);
    });
  }
  // Gives the scroll view its full length: ten files make 520, more than the 440 the landscape
  // list shows at once.
  content->sizeDelta.y = float(files.size()) * kRow;
}

void FileBrowser::SelectRow(size_t index) {
  if (index >= files.size()) return;
  SoundManager::Button();
  fileName = files[index].name;
  confirmOverwrite = false;
  ShowName();
  Say(mode == Mode::Save ? "Saving replaces this level." : "Press Load to open it.", false);
}

// Physical and on-screen keys both end up here and so obey the same rules: '\b' deletes, '\n'
// confirms, other control characters are ignored, and the rest is appended while there is room.
void FileBrowser::Type(const std::string& text) {
  if (!isOpen) return;
  for (char c : text) {
    if (c == '\b') {
      // One whole UTF-8 character.
      while (!fileName.empty() && (static_cast<unsigned char>(fileName.back()) & 0xC0) == 0x80) fileName.pop_back();
      // For a character of the two bytes C3 A9 the loop above removes A9, a continuation byte, and
      // this removes the lead byte C3.
      if (!fileName.empty()) fileName.pop_back();
    } else if (c == '\n') {
      // Returns at once: text after the line break is dropped, and the reset below would wipe the
      // answer Confirm just gave. It would also clear the overwrite question, so a second Enter
      // could never agree to it.
      Confirm();
      return;
    } else if (static_cast<unsigned char>(c) >= 0x20) {
      // Room for a little more than the longest name, so that the refusal can say why.
      if (fileName.size() <= LevelFiles::kMaxNameLength + 8) fileName += c;
    }
  }
  // A new name: the last refusal or overwrite question was about the old one.
  if (confirmOverwrite && confirmLabel) confirmLabel->text = mode == Mode::Save ? "Save" : "Load";
  confirmOverwrite = false;
  ShowName();
  Say(Hint(), false);
}

void FileBrowser::Update() {
  if (!isOpen) return;
  // The editor has no shortcut handler of its own, so Escape is read here.
  for (const KeyPress& k : Input::keyPresses())
    if (k.key == SDLK_ESCAPE && !k.repeat) {
      // Escape goes before the typed text, which is left unread; Open throws away such leftovers.
      Cancel();
      return;
    }
  if (const std::string typed = TextInput::Take(); !typed.empty()) Type(typed);
}

void FileBrowser::ShowName() {
  // The bar is drawn as a cursor and is not added to fileName.
  if (UIText* t = nameText.get()) t->text = fileName + "|";
}

void FileBrowser::Say(const std::string& key, bool isError) { SayText(LocalizationText::GetText(key), isError); }

void FileBrowser::SayText(const std::string& text, bool isError) {
  if (UIText* t = message.get()) {
    t->text = text;
    t->color = isError ? UIStyle::kError : UIStyle::kSoftText;
  }
}

void FileBrowser::Confirm() {
  if (!isOpen) return;
  // A name that trims down to nothing is kept as typed and goes on to CheckName.
  if (const std::string trimmed = LevelFiles::TrimName(fileName); trimmed != fileName && !trimmed.empty()) {
    fileName = trimmed;
    ShowName();
  }
  const std::string problem = LevelFiles::CheckName(fileName);
  if (!problem.empty()) {
    Say(problem, true);
    return;
  }
  const std::string path = LevelFiles::PathOf(fileName);
  std::error_code ec;
  // With the error code passed in, exists does not throw; a failed query counts as absent.
  const bool exists = std::filesystem::exists(path, ec);
  if (mode == Mode::Save && exists && !confirmOverwrite) {
    // The first press only asks. The flag lets the second press through to the write, and Type and
    // SelectRow clear it, so the consent holds for one name.
    confirmOverwrite = true;
    if (confirmLabel) confirmLabel->text = LocalizationText::GetText("Overwrite");
    SayText(LocalizationText::Format("\"{0}\" exists. Press Overwrite to replace it.", fileName), true);
    return;
  }
  if (mode == Mode::Load && !exists) {
    SayText(LocalizationText::Format("There is no level named \"{0}\".", fileName), true);
    return;
  }
  // Moved out before Hide, which empties the member. Closing first also means isOpen is already
  // false when the callback runs, so it may open the browser again.
  auto done = std::move(onSuccess_);
  Hide();
  if (done) done(path);
}

void FileBrowser::Cancel() {
  if (!isOpen) return;
  auto cancel = std::move(onCancel_);
  Hide();
  if (cancel) cancel();
}

// ---- the wrapper

void FileBrowserDialog::Start() {
  if (!dialog) dialog = GetComponent<Dialog>();
  if (Dialog* d = dialog.get()) {
    Ref<FileBrowserDialog> self = this;
    // The browser closes when the slide out ends, also when something other than its own buttons
    // hid the wrapper.
    d->pfnOnEndHide.AddListener([self] {
      if (self) self->OnHide();
    });
  }
}

std::string FileBrowserDialog::MyLevelsPath() { return LevelFiles::MyLevelsPath(); }

void FileBrowserDialog::Show(bool isShow) {
  // Kept apart from the dialog's own state because OnHide reads it when a slide ends, possibly
  // after a new Show.
  shown_ = isShow;
  if (Dialog* d = dialog.get()) d->Show(isShow);
}

void FileBrowserDialog::OnSave() {
  FileBrowser* b = browser.get();
  // An open browser is left alone, otherwise Open would replace its callbacks and the typed name.
  if (!b || b->isOpen) return;
  Show(true);
  Ref<FileBrowserDialog> self = this;
  b->Open(FileBrowser::Mode::Save, "Save", "Save",
          [self](const std::string& path) {
            if (self) self->OnSuccessSave(path);
          },
          [self] {
            if (self) self->OnCancelSave();
          });
}

void FileBrowserDialog::OnLoad() {
  FileBrowser* b = browser.get();
  if (!b || b->isOpen) return;
  Show(true);
  Ref<FileBrowserDialog> self = this;
  b->Open(FileBrowser::Mode::Load, "Load", "Load",
          [self](const std::string& path) {
            if (self) self->OnSuccessLoad(path);
          },
          [self] {
            if (self) self->OnCancelLoad();
          });
}

void FileBrowserDialog::OnSuccessSave(const std::string& path) {
  Show(false);
  // What is on screen now, not what the last change of screens took.
  CustomLevel& level = CurrentLevel();
  level.GetLevel();
  level.GetSolution();
  const std::string text = level.Serialize();
  std::string error;
  // Empty text is refused before the file is touched, so a level that gives no text cannot replace
  // a saved one with an empty file.
  if (text.empty() || !LevelFiles::WriteAtomic(path, text, &error)) {
    ShowError(LocalizationText::Format("Could not save {0}.", FileNameOf(path)));
    Log::Warn("FileBrowserDialog: %s", error.empty() ? "the level cannot be written" : error.c_str());
    return;
  }
  if (ShortMessage* m = ShortMessage::instance()) m->Message("Level saved.");
}

void FileBrowserDialog::OnCancelSave() { Show(false); }

void FileBrowserDialog::OnSuccessLoad(const std::string& path) {
  Show(false);
  std::string text, why;
  if (!LevelFiles::Read(path, &text, &why)) {
    ShowError(LocalizationText::Format("Could not read {0}.", FileNameOf(path)) + " " + why);
    return;
  }
  // Read into a local level: until the checks below pass, the one on screen keeps its contents.
  CustomLevel read;
  if (!read.Deserialize(text)) {
    ShowError(LocalizationText::Format("Could not read {0}: it is not a level file.", FileNameOf(path)));
    return;
  }
  // Judged by its size before anything is read or built.
  if (SolutionStorage::CountItems(read.level) > SolutionStorage::kMaxLevelPieces ||
      SolutionStorage::CountItems(read.solution) > SolutionStorage::kMaxParts) {
    ShowError("Could not read " + FileNameOf(path) + ": " + kTooBig);
    return;
  }
  // Either half damaged: nothing is cleared, nothing half built.
  if (!SolutionStorage::IsReadable(read.level) || !SolutionStorage::IsReadable(read.solution)) {
    ShowError(LocalizationText::Format("Could not read {0}: its level is damaged.", FileNameOf(path)));
    return;
  }
  // Past the last check nothing returns early, so the copy, the clearing and the two builds run as
  // one unit.
  CustomLevel& level = CurrentLevel();
  level.level = read.level;
  level.solution = read.solution;
  level.decription = read.decription;
  level.name = read.name;
  level.author = read.author;
  level.icon = read.icon;
  SolutionStorage::ClearSolution();
  level.BuildLevel();
  level.BuildSolution();
  // One step: undo brings back what was on screen before.
  UndoneManager::Step();
}

void FileBrowserDialog::OnCancelLoad() { Show(false); }

void FileBrowserDialog::OnHide() {
  // A hide that ends after the wrapper was shown again (the one of a screen's start, too) leaves
  // the open browser alone.
  if (shown_) return;
  if (FileBrowser* b = browser.get()) b->Hide();
}

FileBrowserDialog* FileBrowserDialog::Create(Canvas* canvas) {
  Dialog* d = Dialog::Create(canvas, "FileBrowserDialog", "Save", kDialogSize);
  if (!d) return nullptr;
  auto* wrapper = d->gameObject()->AddComponent<FileBrowserDialog>();
  wrapper->dialog = d;
  Transform* content = d->transform()->Find("Content");
  // Without a content area the wrapper has no browser, and OnSave and OnLoad then do nothing.
  if (!content) return wrapper;
  Scene* s = canvas->scene();
  auto* b = content->gameObject()->AddComponent<FileBrowser>();
  wrapper->browser = b;
  b->title = d->title();

  // The files, on the left.
  ScrollRect* list = UIFactory::CreateScrollView(content, "FileList", {430, 440}, 410);
  RectTransform* lrt = list->GetComponent<RectTransform>();
  Centre(lrt, {0, 1}, {215, -220}, {430, 440});
  list->horizontal = false;
  list->vertical = true;
  RectTransform* lc = list->content.get();
  lc->SetAnchors({0, 1}, {1, 1});
  lc->pivot = {0.5f, 1};
  lc->anchoredPosition = {0, 0};
  lc->sizeDelta = {0, 0};
  b->listContent = lc;

  // The name field and what the browser has to say, on the right.
  const float right = 430 + 24;
  // The right column starts 454 from the content's left edge, after the list's 430 and a gap of
  // 24, and takes the rest of the width.
  const float fieldWidth = kDialogSize.x - 2 * UIStyle::kMargin - right;
  UIImage* field = UIFactory::CreatePanel(content, "FileNameField", {fieldWidth, 60}, Color::Hex(0x141c2c));
  Centre(field->GetComponent<RectTransform>(), {0, 1}, {right + fieldWidth / 2, -30}, {fieldWidth, 60});
  field->cornerRadius = 12;
  field->outlineWidth = 2;
  field->outlineColor = UIStyle::kAccent;
  b->nameText = Label(field->transform(), "Text", "|", 28, {fieldWidth - 20, 50});
  b->nameText->GetComponent<RectTransform>()->Stretch(12, 4, 12, 4);
  b->nameText->alignment = TextAlign::Left;
  UIText* ext = Label(content, "Extension", LevelFiles::kExtension, 22, {80, 30});
  Centre(ext->GetComponent<RectTransform>(), {0, 1}, {right + fieldWidth - 40, -76}, {80, 30});
  ext->color = UIStyle::kSoftText;
  b->message = Label(content, "FileMessage", "", 20, {fieldWidth, 40});
  Centre(b->message->GetComponent<RectTransform>(), {0, 1}, {right + fieldWidth / 2, -106}, {fieldWidth, 40});
  b->message->wrap = true;

  // The on-screen keyboard, under the field.
  const char* rows[] = {"1234567890", "qwertyuiop", "asdfghjkl-", "zxcvbnm_"};
  Ref<FileBrowser> ref = b;
  // A phone's own keyboard opens for the field where typing comes from it: no keys of ours there.
  const bool ownKeys = !(CanvasSystem::touchTarget > 0 && TextInput::focusChanged);
  auto key = [&](const std::string& name, const std::string& label, const std::string& typed, Vector2 at, float w) {
    if (!ownKeys) return;
    Button* k = UIFactory::CreateButton(content, name, label, {w, kKey}, kKeyColor);
    Centre(k->GetComponent<RectTransform>(), {0, 1}, at, {w, kKey});
    if (Transform* t = k->transform()->Find("Text"))
      if (auto* text = t->gameObject()->GetComponent<UIText>()) text->fontSize = 26;
    k->onClick.AddListener([ref, typed] {
      if (ref) ref->Type(typed);
    });
  };
  // Ten keys and nine gaps fill the field's width exactly; the added gap stands for the one
  // missing after the last key.
  const float keyStep = (fieldWidth + kKeyGap) / 10;
  const float keyWidth = keyStep - kKeyGap;
  const float top = -140;
  for (int r = 0; r < 4; ++r) {
    const std::string letters = rows[r];
    for (size_t i = 0; i < letters.size(); ++i) {
      const std::string c(1, letters[i]);
      const std::string name = c == "-" ? "Key_Minus" : c == "_" ? "Key_Underscore" : "Key_" + c;
      // Rows step by 62: their centres lie at -167, -229, -291 and -353, the last being lastY.
      key(name, c, c, {right + keyWidth / 2 + float(i) * keyStep, top - float(r) * (kKey + kKeyGap) - kKey / 2}, keyWidth);
    }
  }
  const float lastY = top - 3 * (kKey + kKeyGap) - kKey / 2;
  // The fourth row has eight keys, so backspace takes the last two columns, centred nine steps in.
  // It sends the '\b' that Type reads as delete.
  key("Key_Back", "\u2190", "\b", {right + 8 * keyStep + keyStep, lastY}, 2 * keyStep - kKeyGap);
  key("Key_Space", "space", " ", {right + fieldWidth / 2, top - 4 * (kKey + kKeyGap) - kKey / 2}, 5 * keyStep - kKeyGap);

  // Held upright the panel is as narrow as the name field: the files go above it, the field,
  // the message and the keys below them, all at their own size rather than shrunk.
  std::vector<std::pair<Ref<RectTransform>, Vector2>> column;
  // Remembers the landscape place of everything but the list, so that each turn shifts from there
  // and not from the last position. It has to run after the keys are made: a control added to the
  // content later would not move along.
  for (int i = 0; i < content->childCount(); ++i) {
    RectTransform* r = content->GetChild(i)->gameObject()->GetComponent<RectTransform>();
    if (r && r != lrt) column.push_back({r, r->anchoredPosition});
  }
  ScreenOrientation* turn = canvas->gameObject()->GetComponent<ScreenOrientation>();
  // One ScreenOrientation serves the canvas; if there is one already, its scaling setting stays as
  // it is.
  if (!turn) {
    turn = canvas->gameObject()->AddComponent<ScreenOrientation>();
    turn->scalesCanvas = false;
  }
  const Ref<RectTransform> panelRect = d->rt;
  const Ref<RectTransform> listRect = lrt;
  constexpr float kUprightList = 260;
  // Captures by value, because the callback outlives Create; the Refs are tested each time it
  // runs.
  turn->AddLayout([=](bool upright) {
    if (panelRect)
      panelRect->sizeDelta = upright ? Vector2{fieldWidth + 2 * UIStyle::kMargin, kDialogSize.y + kUprightList + 24}
                                     : kDialogSize;
    if (listRect) {
      listRect->anchoredPosition = upright ? Vector2{fieldWidth / 2, -kUprightList / 2} : Vector2{215, -220};
      listRect->sizeDelta = upright ? Vector2{fieldWidth, kUprightList} : Vector2{430, 440};
    }
    // Upright moves the column left by 454, to the content's edge, and down by 260 + 24 = 284: the
    // field's centre goes from -30 to -314. The panel grows by the same 284, from 700 to 984.
    const Vector2 shift = upright ? Vector2{-right, -kUprightList - 24} : Vector2{0, 0};
    for (const auto& [r, at] : column)
      if (r) r->anchoredPosition = at + shift;
  });

  Button* confirm = d->AddButton("FileConfirmButton", "Save", Color::Hex(0x3fae5a));
  if (Transform* t = confirm->transform()->Find("Text")) b->confirmLabel = t->gameObject()->GetComponent<UIText>();
  confirm->onClick.AddListener([ref] {
    if (ref) {
      SoundManager::Button();
      ref->Confirm();
    }
  });
  d->AddButton("FileCancelButton", "Cancel")->onClick.AddListener([ref] {
    if (ref) {
      SoundManager::Button();
      ref->Cancel();
    }
  });
  (void)s;
  return wrapper;
}

}  // namespace cw
