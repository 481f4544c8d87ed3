/*
 * Turns the common play screen into four others: the sandbox, the level editor, the trial run of
 * an edited level and the play of a shared level. Each Build function picks its kind, lets
 * PlayScene::BuildScreen make the screen, then sets the parts on the tools panel, adds its own
 * controls to the GUICanvas, and puts a dialog canvas above them. The order matters, because the
 * helpers look up objects that BuildScreen must have made. Without a GUICanvas a build stops
 * before any controls or dialogs are added.
 */
#include "content/screens/CustomScreens.h"

#include <span>
#include <string>
#include <vector>

#include "camera/ScreenshotController.h"
#include "content/screens/PlayScene.h"
#include "game/SandboxController.h"
#include "audio/SoundManager.h"
#include "online/CommunityLevels.h"
#include "online/LevelSharer.h"
#include "online/OnlineScreens.h"
#include "persistence/SlotsCommon.h"
#include "platform/engine/Scene.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "text/Localize.h"
#include "ui/BuildGroupButtons.h"
#include "ui/Dialog.h"
#include "ui/FadeScene.h"
#include "ui/FileBrowserDialog.h"
#include "ui/KeyboardShortcuts.h"
#include "ui/MenuStyle.h"
#include "ui/NavigationButtons.h"
#include "ui/PlaySceneToolbars.h"
#include "ui/RunControls.h"
#include "ui/SandboxMain.h"
#include "ui/SandboxSlotDialog.h"
#include "ui/ScreenLoader.h"
#include "ui/ScreenOrientation.h"
#include "ui/SlotIcon.h"
#include "ui/SolvedLevelDialog.h"
#include "ui/ToolbarIcon.h"
#include "ui/RunControls.h"
#include "ui/ToolsPanel.h"
#include "ui/UIIcon.h"
#include "ui/UIStyle.h"

namespace cw {

namespace {

using T = BuildObjectType;
using P = PlaySceneToolbars;

constexpr Color kPanel = Color::Hex(0x1f2a40, 0.92f);

// Every kind gets the count -1, this list's mark for no limit. The result holds copies, so the
// span need only live during the call.
std::vector<GameLevel::Tool> Unlimited(std::span<const T> kinds) {
  std::vector<GameLevel::Tool> out;
  for (T k : kinds) out.push_back({k, -1});
  return out;
}
// Lets a braced list be passed, which does not convert to a span by itself; the list's array lives
// until the call has returned.
std::vector<GameLevel::Tool> Unlimited(std::initializer_list<T> kinds) {
  return Unlimited(std::span<const T>(kinds.begin(), kinds.size()));
}

// Places a rectangle by its centre, measured from `anchor` of the parent.
void Centre(RectTransform* rt, Vector2 anchor, Vector2 centre, Vector2 size) {
  // The pivot is set after Place, so that the position stays the centre whatever pivot Place
  // leaves.
  rt->Place(anchor, centre, size);
  rt->pivot = {0.5f, 0.5f};
}

// Null when the play screen has no GUICanvas; each caller then leaves its build early.
Transform* Gui(Scene& s) {
  SceneObject* gui = s.Find("GUICanvas");
  return gui ? gui->transform() : nullptr;
}

// Replaces the panel's list rather than adding to it. Without a panel the list is dropped, so this
// must run after PlayScene::BuildScreen.
void SetTools(Scene& s, std::vector<GameLevel::Tool> tools) {
  if (ToolsPanel* p = s.FindObjectOfType<ToolsPanel>(true)) p->sceneTools = std::move(tools);
}

// Over the controls: the dimmer, the screen's dialogs, the pictures and the fades between screens.
Canvas* DialogLayer(Scene& s) {
  // Called once in a build: the fade and the screenshot component are added only if absent, but
  // the canvas, the loader and the shortcuts are made anew each time.
  Canvas* canvas = UIFactory::CreateCanvas(&s, "DialogCanvas", 10);
  canvas->matchWidthOrHeight = 1;
  if (!s.FindObjectOfType<FadeScene>(true)) FadeScene::Create(canvas);
  if (Camera* cam = s.FindObjectOfType<Camera>(true)) {
    if (!cam->GetComponent<ScreenshotController>()) cam->gameObject()->AddComponent<ScreenshotController>();
  } else {
    Log::Warn("CustomScreens: no camera; no pictures on this screen");
  }
  s.CreateObject("ScreenLoader")->AddComponent<ScreenLoader>();
  // Every screen where a player builds takes the same keys.
  s.CreateObject("KeyboardShortcuts")->AddComponent<KeyboardShortcuts>();
  return canvas;
}

// A round button in the top-left corner, where a puzzle screen has its pause button.
template <class Nav>
Button* CornerButton(Transform* gui, const std::string& name, IconKind icon) {
  // Nav is the component put on the button; no click handler is added here. The icon is inset 26
  // on each side, so it is 52 smaller than the button.
  const float size = MenuStyle::kRoundSize;
  Button* b = UIFactory::CreateButton(gui, name, "", {size, size}, MenuStyle::kRoundButton);
  b->GetComponent<RectTransform>()->Place({0, 1}, {MenuStyle::kEdge, -MenuStyle::kEdge}, {size, size});
  b->GetComponent<UIImage>()->shape = ImageShape::Circle;
  UIIcon::Create(b->transform(), "Icon", icon, MenuStyle::kRoundIcon)->GetComponent<RectTransform>()->Stretch(26, 26, 26, 26);
  b->gameObject()->AddComponent<Nav>();
  return b;
}

Button* MenuButton(Transform* parent, const std::string& name, const std::string& label, Vector2 at, Vector2 size,
                   Color color) {
  Button* b = UIFactory::CreateButton(parent, name, label, size, color);
  // The position is the centre, measured from the middle of the parent's top edge, so y is
  // negative going down.
  Centre(b->GetComponent<RectTransform>(), {0.5f, 1}, at, size);
  return b;
}

// ---- the sandbox

// The level pieces for a landscape, in a strip like the parts' strip.
SceneObject* EnvironmentStrip(Scene& s, Transform* gui) {
  // Four tiles, one under another: the content is 12 plus 4 tile steps high and the panel 16 more.
  // Both follow the list, so another piece needs no new numbers.
  const std::vector<GameLevel::Tool> tools = Unlimited({T::sRectangle, T::dRectangle, T::sCircle, T::dCircle});
  const float width = P::kTile + 28;
  const float height = 12 + float(tools.size()) * (P::kTile + P::kTileGap);
  UIImage* panel = UIFactory::CreatePanel(gui, "EnvironmentPanel", {width, height + 16}, kPanel);
  panel->GetComponent<RectTransform>()->Place({0, 0.5f}, {P::kEdge, 0}, {width, height + 16});
  RectTransform* crt = P::MakeStripScroll(panel->transform(), "EnvironmentScroll", 8);
  crt->sizeDelta = {0, height};
  for (size_t i = 0; i < tools.size(); ++i) P::MakeToolButton(crt->transform(), int(i), tools[i]);
  return panel->gameObject();
}

SceneObject* SlotsPanel(Scene& s, Transform* gui) {
  // Four slots take 4 * 220 + 3 * 24 = 952 of the width 1010, and two rows end 451 below the top,
  // inside the 500.
  const Vector2 size{1010, 500};
  UIImage* panel = UIFactory::CreatePanel(gui, "SlotsPanel", size, kPanel);
  panel->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, -10}, size);
  panel->cornerRadius = 24;
  UIText* title = UIFactory::CreateText(panel->transform(), "Title", "SAVE SLOTS", 36, {600, 50});
  Centre(title->GetComponent<RectTransform>(), {0.5f, 1}, {0, -50}, {600, 50});
  title->bold = true;
  title->raycastTarget = false;
  const Vector2 slot{220, 170};
  const Vector2 picture{200, 112};
  // Four slots a row; held upright, two a row in a taller panel.
  auto at = [slot](int n, int perRow) {
    // Slots count from 1, left to right, and each row is centred. With 4 a row, slot 1 is col 0,
    // row 0: x = (0 - 1.5) * 244 = -366, y = -170. With 2 a row, slot 4 is col 1, row 1: x = 0.5 *
    // 244 = 122, y = -170 - 196 = -366.
    const int col = (n - 1) % perRow, row = (n - 1) / perRow;
    return Vector2{(float(col) - float(perRow - 1) / 2) * (slot.x + 24), -170 - float(row) * (slot.y + 26)};
  };
  std::vector<Ref<RectTransform>> slotRects;
  for (int n = 1; n <= SlotsCommon::kSlotCount; ++n) {
    Button* b = UIFactory::CreateButton(panel->transform(), "Slot" + std::to_string(n), "", slot,
                                        Color::Hex(0x33476b));
    Centre(b->GetComponent<RectTransform>(), {0.5f, 1}, at(n, 4), slot);
    slotRects.push_back(b->GetComponent<RectTransform>());
    // The 208 by 120 frame shows 4 around the picture. Both are centred 14 + 56 = 70 under the
    // slot's top, so the frame runs from 10 to 130 and the caption, centred 24 above the bottom,
    // starts at 131.
    UIImage* frame = UIFactory::CreatePanel(b->transform(), "Frame", picture + Vector2{8, 8}, Color::Hex(0x141c2c));
    Centre(frame->GetComponent<RectTransform>(), {0.5f, 1}, {0, -14 - picture.y / 2}, picture + Vector2{8, 8});
    // Nothing inside the slot takes pointer hits, so the press lands on the slot's button wherever
    // it falls.
    frame->raycastTarget = false;
    SceneObject* screen = s.CreateObject("Screen", b->transform());
    Centre(screen->AddComponent<RectTransform>(), {0.5f, 1}, {0, -14 - picture.y / 2}, picture);
    UIImage* img = screen->AddComponent<UIImage>();
    img->shape = ImageShape::Texture;
    img->preserveAspect = false;
    img->raycastTarget = false;
    UIText* empty = UIFactory::CreateText(b->transform(), "Empty", "EMPTY", 24, picture, UIStyle::kSoftText);
    Centre(empty->GetComponent<RectTransform>(), {0.5f, 1}, {0, -14 - picture.y / 2}, picture);
    empty->raycastTarget = false;
    UIText* caption = UIFactory::CreateText(b->transform(), "Caption", "", 22, {200, 30});
    Localize::Set(caption, "SLOT {0}", std::to_string(n));
    Centre(caption->GetComponent<RectTransform>(), {0.5f, 0}, {0, 24}, {200, 30});
    caption->bold = true;
    caption->raycastTarget = false;
    auto* icon = b->gameObject()->AddComponent<SlotIcon>();
    icon->slotNumber = n;
    icon->frame = frame->gameObject();
    icon->screen = screen;
    icon->textEmpty = empty->gameObject();
  }
  ScreenOrientation* turn = gui->gameObject()->GetComponent<ScreenOrientation>();
  if (turn) {
    const Ref<RectTransform> panelRect = panel->GetComponent<RectTransform>();
    // Rounds up, so an odd last slot still gets a row: 7 slots would make (7 + 1) / 2 = 4 rows and
    // a height of 170 + 4 * 196 - 10 = 944.
    const int rows = (SlotsCommon::kSlotCount + 1) / 2;
    const Vector2 tall{2 * slot.x + 24 + 56, 170 + float(rows) * (slot.y + 26) - 10};
    // Captures by value, because the callback can run after this function has returned; the
    // position lambda carries its own copy of slot for the same reason.
    turn->AddLayout([=](bool upright) {
      if (panelRect) panelRect->sizeDelta = upright ? tall : size;
      for (size_t i = 0; i < slotRects.size(); ++i)
        if (slotRects[i]) slotRects[i]->anchoredPosition = at(int(i) + 1, upright ? 2 : 4);
    });
  }
  return panel->gameObject();
}

SceneObject* SandboxMenu(Scene& s, Transform* gui) {
  const Vector2 size{320, 430};
  UIImage* panel = UIFactory::CreatePanel(gui, "SandboxMenu", size, kPanel);
  panel->GetComponent<RectTransform>()->Place({0, 0.5f}, {P::kEdge, -40}, size);
  panel->cornerRadius = 24;
  UIText* title = UIFactory::CreateText(panel->transform(), "Title", "SANDBOX", 34, {260, 50});
  Centre(title->GetComponent<RectTransform>(), {0.5f, 1}, {0, -42}, {260, 50});
  title->bold = true;
  title->raycastTarget = false;
  // The buttons are 76 high in steps of 86, which leaves 10 between them. The last is centred at
  // -376 and ends at 414 of the panel's 430, so a fifth needs a taller panel.
  const Vector2 b{260, 76};
  MenuButton(panel->transform(), "BuildButton", "Build", {0, -118}, b, Color::Hex(0xf39c32))
      ->gameObject()->AddComponent<BuildButton>();
  MenuButton(panel->transform(), "EnvironmentButton", "Landscape", {0, -204}, b, Color::Hex(0x8a7a5c))
      ->gameObject()->AddComponent<EnvironmentButton>();
  MenuButton(panel->transform(), "SlotsButton", "Slots", {0, -290}, b, Color::Hex(0x4f7fc4))
      ->gameObject()->AddComponent<SlotsButton>();
  MenuButton(panel->transform(), "ExitSandbox", "Exit", {0, -376}, b, Color::Hex(0x6b7890))
      ->gameObject()->AddComponent<ExitSandbox>();
  return panel->gameObject();
}

// ---- the level editor

// Save and load in the build toolbar, left of its switches; shown while nothing is selected.
void FileButtons(Scene& s) {
  BuildGroupButtons* bar = s.FindObjectOfType<BuildGroupButtons>(true);
  if (!bar) return;
  // The variable right is the centre of the toolbar's rightmost button place, and step the
  // distance to the next place on its left.
  const float step = P::kToolbarButton + 16;
  const float right = -(P::kBarRight + P::kToolbarButton / 2);
  auto make = [&](const char* name, const char* label, float x, Color color) {
    // These buttons are 20 wider than a toolbar button. Each centre is one step plus 20 left of
    // the one before, which is their width plus a gap of 16.
    const Vector2 size{P::kToolbarButton + 20, P::kToolbarButton};
    Button* b = UIFactory::CreateButton(bar->transform(), name, label, size, color);
    RectTransform* rt = b->GetComponent<RectTransform>();
    rt->Place({1, 1}, {x, -P::kBarTop}, size);
    rt->pivot = {0.5f, 1};
    return b;
  };
  Button* save = make("FileSaveButton", "Save", right - 3 * step - 10, Color::Hex(0x3fae5a));
  Button* load = make("FileLoadButton", "Open", right - 4 * step - 30, Color::Hex(0x4f7fc4));
  // Share beside them, when a game server is set and the player is signed in there.
  Button* share = make("ShareButton", "Share", right - 5 * step - 50, Color::Hex(0x8e5cc4));
  // The sharer sits on the bar, not on the share button, which starts hidden; it is given the save
  // button to follow.
  LevelSharer* sharer = bar->gameObject()->AddComponent<LevelSharer>();
  sharer->follows = save->gameObject();
  sharer->shareButton = share->gameObject();
  share->gameObject()->SetActive(false);
  Ref<LevelSharer> sharerRef = sharer;
  share->onClick.AddListener([sharerRef] {
    SoundManager::Button();
    if (sharerRef) sharerRef->OnShare();
  });
  // Held upright the top row is full (back, undo, redo, help): both go a row down, left of the
  // layer switch, where nothing else is while nothing is selected.
  ScreenOrientation* turn = nullptr;
  // The nearest ScreenOrientation upwards from the bar, the bar included; without one the
  // landscape places stay.
  for (Transform* t = bar->transform(); t && !turn; t = t->parent()) turn = t->gameObject()->GetComponent<ScreenOrientation>();
  if (turn) {
    const Ref<RectTransform> saveRect = save->GetComponent<RectTransform>();
    const Ref<RectTransform> loadRect = load->GetComponent<RectTransform>();
    const Ref<RectTransform> shareRect = share->GetComponent<RectTransform>();
    turn->AddLayout([=](bool upright) {
      // Upright each button goes one step down and one step right of its landscape place: save
      // from right - 3 * step - 10 to right - 2 * step - 10. The landscape numbers repeat those
      // given to make above and must stay equal.
      const float y = upright ? -P::kBarTop - step : -P::kBarTop;
      if (saveRect) saveRect->anchoredPosition = {upright ? right - 2 * step - 10 : right - 3 * step - 10, y};
      if (loadRect) loadRect->anchoredPosition = {upright ? right - 3 * step - 30 : right - 4 * step - 30, y};
      if (shareRect) shareRect->anchoredPosition = {upright ? right - 4 * step - 50 : right - 5 * step - 50, y};
    });
  }
  // The dialog is looked up at the click, because BuildLevelEditor creates it only after these
  // buttons.
  save->onClick.AddListener([] {
    if (FileBrowserDialog* d = FileBrowserDialog::instance()) d->OnSave();
  });
  load->onClick.AddListener([] {
    if (FileBrowserDialog* d = FileBrowserDialog::instance()) d->OnLoad();
  });
  bar->saveButton = save->gameObject();
  bar->loadButton = load->gameObject();
}

// The editor's play button plays the level in its own screen instead of running it here.
void PlayCustom(Scene& s, Transform* gui) {
  Transform* play = gui->Find("PlayButton");
  if (!play) return;
  RectTransform* from = play->gameObject()->GetComponent<RectTransform>();
  const float size = P::kPlayButton;
  SceneObject* o = s.CreateObject("PlayCustomButton", gui);
  // Takes over the old button's place, read once here, or a fixed corner place when it has no
  // rectangle.
  o->AddComponent<RectTransform>()->Place({1, 0}, from ? from->anchoredPosition : Vector2{-100, 100}, {size, size});
  auto* socket = o->AddComponent<UIImage>();
  socket->shape = ImageShape::Circle;
  socket->color = Color::Hex(0x1b2536, 0.55f);
  o->AddComponent<Button>()->targetGraphic = socket;
  SceneObject* faceObj = s.CreateObject("Face", o->transform());
  faceObj->AddComponent<RectTransform>()->Stretch(8, 8, 8, 8);
  auto* face = faceObj->AddComponent<ToolbarIcon>();
  face->glyph = ToolbarGlyph::Play;
  face->face = Color::Hex(0x3fae5a);
  face->roundFace = true;
  face->glyphScale = 0.5f;
  face->color = UIStyle::kText;
  face->cutColor = Color::Hex(0x3fae5a);
  o->AddComponent<PlayCustomButton>();
  // Hidden rather than destroyed; the new button lies on the same spot, so both active would
  // overlap.
  play->gameObject()->SetActive(false);
}

}  // namespace

void CustomScreens::BuildSandbox(Scene& s) {
  BuildScope build(&s);
  PlayScene::Kind kind;
  kind.isSanboxScene = true;
  PlayScene::BuildScreen(s, kind);
  SetTools(s, Unlimited(kPartsStrip));
  s.CreateObject("SandboxController")->AddComponent<SandboxController>();

  Transform* gui = Gui(s);
  if (!gui) return;
  auto* menu = s.CreateObject("SandboxMain")->AddComponent<SandboxMain>();
  // The build field stays unset when there is no such strip.
  if (Transform* strip = gui->Find("ToolsPanel")) menu->build = strip->gameObject();
  menu->enveronment = EnvironmentStrip(s, gui);
  menu->slots = SlotsPanel(s, gui);
  menu->main = SandboxMenu(s, gui);
  menu->toMain = CornerButton<ToMainButton>(gui, "ToMainButton", IconKind::Back)->gameObject();
  // The player comes to build: the parts' strip is open.
  menu->enveronment->SetActive(false);
  menu->slots->SetActive(false);
  menu->main->SetActive(false);

  SandboxSlotDialog::Create(DialogLayer(s));
  // A machine of the player's own is worth a video too.
  OnlineScreens::AddToPlayScene(s);
}

void CustomScreens::BuildLevelEditor(Scene& s) {
  BuildScope build(&s);
  PlayScene::Kind kind;
  kind.isLevelBuilder = true;
  PlayScene::BuildScreen(s, kind);
  // The level's pieces, then the player's parts.
  std::vector<GameLevel::Tool> tools = Unlimited(kEditorPieces);
  for (const GameLevel::Tool& part : Unlimited(kPartsStrip)) tools.push_back(part);
  SetTools(s, std::move(tools));
  Transform* gui = Gui(s);
  if (!gui) return;
  PlayCustom(s, gui);
  FileButtons(s);
  CornerButton<ExitLevelBuilder>(gui, "ExitLevelBuilder", IconKind::Back);
  FileBrowserDialog::Create(DialogLayer(s));
}

void CustomScreens::BuildCustomPlay(Scene& s) {
  BuildScope build(&s);
  PlayScene::Kind kind;
  kind.isCustomPlayScene = true;
  kind.isFromLevelBuilder = true;
  PlayScene::BuildScreen(s, kind);
  SetTools(s, Unlimited(kPartsStrip));
  Transform* gui = Gui(s);
  if (!gui) return;
  CornerButton<ToLevelBuilderButton>(gui, "LevelBuilderBackButton", IconKind::Back);
  RunControls::AddToCustomPlay(s);
  SolvedLevelDialog* solved = SolvedLevelDialog::Create(DialogLayer(s));
  // Each step may give null: with no dialog or no button the screen keeps only its corner button
  // for the way back.
  if (Dialog* d = solved ? solved->GetComponent<Dialog>() : nullptr)
    if (Button* b = d->AddButton("ToLevelBuilderButton", "Back to editor")) {
      ToLevelBuilderButton* back = b->gameObject()->AddComponent<ToLevelBuilderButton>();
      Ref<ToLevelBuilderButton> ref = back;
      // Cancelling the dialog does the same as its button. The Ref is tested because the callback
      // is kept by the dialog and might outlast the component.
      d->onCancel = [ref] {
        if (ref) ref->OnButtonClick();
      };
    }
}

// A level from the game server: played from an empty machine, nothing stored, back to the list.
void CustomScreens::BuildCommunityPlay(Scene& s) {
  BuildScope build(&s);
  PlayScene::Kind kind;
  // Unlike BuildCustomPlay, isFromLevelBuilder is not set here, and both ways back, in the corner
  // and in the dialog, use CommunityButton.
  kind.isCustomPlayScene = true;
  PlayScene::BuildScreen(s, kind);
  SetTools(s, Unlimited(kPartsStrip));
  Transform* gui = Gui(s);
  if (!gui) return;
  CornerButton<CommunityButton>(gui, "CommunityBackButton", IconKind::Back);
  RunControls::AddToCustomPlay(s);
  SolvedLevelDialog* solved = SolvedLevelDialog::Create(DialogLayer(s));
  if (Dialog* d = solved ? solved->GetComponent<Dialog>() : nullptr)
    if (Button* b = d->AddButton("CommunitySolvedButton", "Community levels")) {
      CommunityButton* back = b->gameObject()->AddComponent<CommunityButton>();
      Ref<CommunityButton> ref = back;
      d->onCancel = [ref] {
        if (ref) ref->OnButtonClick();
      };
    }
}

}  // namespace cw
