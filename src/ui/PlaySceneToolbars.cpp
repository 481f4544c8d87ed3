#include "ui/PlaySceneToolbars.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "audio/SoundManager.h"
#include "build/Snapping.h"
#include "game/GameLevel.h"
#include "game/LevelLoader.h"
#include "platform/engine/Scene.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "text/Localize.h"
#include "ui/BuildGroupButtons.h"
#include "ui/ButtonInScroll.h"
#include "ui/ChainButton.h"
#include "ui/CurrentLayerButton.h"
#include "ui/GroupModeButton.h"
#include "ui/HelpButton.h"
#include "ui/LayersReversButton.h"
#include "ui/MyToggle.h"
#include "platform/ui/PanelTween.h"
#include "ui/PartIcon.h"
#include "ui/PlayModeButton.h"
#include "ui/ScreenOrientation.h"
#include "ui/ShortMessage.h"
#include "ui/SimulationGroupButtons.h"
#include "ui/StripFit.h"
#include "ui/StripScrollArrows.h"
#include "ui/ToolbarIcon.h"
#include "ui/ToolsButton.h"
#include "ui/ToolsPanel.h"
#include "ui/ToolsPanelShowButton.h"
#include "ui/TouchController.h"
#include "ui/TrashButton.h"
#include "ui/UIStyle.h"

namespace cw {

namespace {

using P = PlaySceneToolbars;

// Button faces: slate for tools, red for the trash, blue for help, green to run, orange to stop;
// the accent orange marks a mode that is on.
constexpr Color kFace = Color::Hex(0x3b5278);
constexpr Color kTrash = UIStyle::kError;
constexpr Color kHelp = Color::Hex(0x4f7fc4);
constexpr Color kRun = Color::Hex(0x3fae5a);
constexpr Color kStop = Color::Hex(0xe0803a);
constexpr Color kOn = UIStyle::kAccent;
constexpr Color kStrip = Color::Hex(0x1f2a40, 0.9f);
constexpr Color kTab = Color::Hex(0x2c3b58, 0.95f);
// The count badge in the top right corner of a part button.
constexpr float kBadge = 34;

constexpr float kBar = P::kToolbarButton;
constexpr float kStep = kBar + 16;  // centres of neighbouring toolbar buttons
// 32 above the keys, 88 of key and 16 below make 136, room for one row; further rows hang out of
// the bar's rectangle.
constexpr float kBarHeight = P::kBarTop + kBar + P::kEdge;
// Toolbars slide up out of sight (their buttons hang from the top edge, and a hovered trash
// doubles downwards).
constexpr float kBarHidden = kBarHeight + 40;
constexpr float kStripInset = 8;
// 92 for the tile, 2 * 8 of inset and 12 spare make 120. Inside the inset the view is 104 wide,
// which leaves 6 on either side of a centred tile, the same as above the first one.
constexpr float kStripWidth = P::kTile + 2 * kStripInset + 12;
constexpr float kTabWidth = 52;
constexpr float kTabHeight = 124;

std::string KindLabel(BuildObjectType t) {
  const KindRow* k = FindKind(t);
  return k ? std::string(k->label) : std::string();
}

RectTransform* Rect(SceneObject* o) { return o->GetComponent<RectTransform>(); }

// Adds an icon that fills `parent` less `inset` on each side. Callers pass as `cut` the colour of
// the face the glyph lies on, so the two have to change together.
ToolbarIcon* Glyph(Transform* parent, const char* name, ToolbarGlyph glyph, Color cut, float inset) {
  SceneObject* o = parent->gameObject()->scene()->CreateObject(name, parent);
  o->AddComponent<RectTransform>()->Stretch(inset, inset, inset, inset);
  auto* icon = o->AddComponent<ToolbarIcon>();
  icon->glyph = glyph;
  icon->color = UIStyle::kText;
  icon->cutColor = cut;
  return icon;
}

// A toolbar key's raised rounded face (as the game's buttons have it), with a white glyph.
// Hangs from its top edge.
UIImage* KeyFace(Transform* parent, const char* name, ToolbarGlyph glyph, Color face, Vector2 at, Vector2 anchor) {
  RectTransform* rt = UIFactory::CreateRect(parent, name, {kBar, kBar});
  rt->Place(anchor, at, {kBar, kBar});
  // With the pivot on the top edge, `at` is the key's top centre, and a key that is scaled up
  // grows downwards while its top stays level with the row.
  rt->pivot = {0.5f, 1};
  auto* img = rt->gameObject()->AddComponent<UIImage>();
  img->shape = ImageShape::Rounded;
  img->cornerRadius = kBar * 0.3f;
  img->color = UIFactory::Shade(face, -0.08f);
  img->gradient = true;
  img->gradientTop = UIFactory::Shade(face, 0.18f);
  img->outlineWidth = 2;
  img->outlineColor = UIFactory::Shade(face, -0.35f);
  img->shadowColor = UIFactory::Shade(face, -0.55f).WithAlpha(0.9f);
  img->shadowOffset = {0, -5};
  img->shadowSoftness = 1.5f;
  // The inset is 0.22 * 88 = 19.36 on each side, leaving a glyph square of about 49. Builders
  // below look this child up by the name "Icon".
  Glyph(rt->transform(), "Icon", glyph, face, kBar * 0.22f);
  return img;
}

// Turns a key face into a working control, a Button or a Toggle. The control sits on the same
// object as the image it tints, so both sorts of key share one look when highlighted or disabled.
template <class Control>
Control* Key(Transform* parent, const char* name, ToolbarGlyph glyph, Color face, Vector2 at,
             Vector2 anchor = {0.5f, 1}) {
  UIImage* img = KeyFace(parent, name, glyph, face, at, anchor);
  auto* c = img->gameObject()->template AddComponent<Control>();
  c->targetGraphic = img;
  c->colors.highlightedColor = {1.06f, 1.06f, 1.06f, 1};
  c->colors.disabledColor = {0.62f, 0.62f, 0.62f, 0.75f};
  return c;
}

Button* IconButton(Transform* parent, const char* name, ToolbarGlyph glyph, Color face, Vector2 at,
                   Vector2 anchor = {0.5f, 1}) {
  return Key<Button>(parent, name, glyph, face, at, anchor);
}

// A view that covers the whole key with the accent face: a mode that is on.
ToolbarIcon* OnFace(Transform* parent, const char* name, ToolbarGlyph glyph) {
  ToolbarIcon* icon = Glyph(parent, name, glyph, kOn, 0);
  icon->face = kOn;
  // Matches the inset glyph of KeyFace: 1 - 2 * 0.22 = 0.56, so the glyph keeps its size when this
  // full-size view covers the key.
  icon->glyphScale = 0.56f;
  icon->cutColor = kOn;
  return icon;
}

PanelTween* Slide(SceneObject* o, Vector2 show, Vector2 hide, bool shown) {
  auto* p = o->AddComponent<PanelTween>();
  p->showPosition = show;
  p->hidePosition = hide;
  p->duration = 0.5f;
  p->ease = Ease::InOutBack;
  p->shown = shown;
  Rect(o)->anchoredPosition = shown ? show : hide;
  return p;
}

// A bar across the top of the screen; its buttons are placed from its top edge.
SceneObject* TopBar(Scene& s, Transform* canvas, const char* name, bool shown, float hidden = kBarHidden) {
  SceneObject* o = s.CreateObject(name, canvas);
  RectTransform* rt = o->AddComponent<RectTransform>();
  // Anchored to both top corners with no extra width, the bar is as wide as the canvas, so a child
  // anchored to its right corner follows the screen's edge. A positive y moves it up and out.
  rt->SetAnchors({0, 1}, {1, 1});
  rt->pivot = {0.5f, 1};
  rt->sizeDelta = {0, kBarHeight};
  Slide(o, {0, 0}, {0, hidden}, shown);
  return o;
}

// Gives ChainButton two views of one glyph to switch between; `fixed` picks the glyph and the kind
// of chain alike. The on view starts inactive, as its accent face would otherwise cover the plain
// key.
void MakeChainButton(Transform* parent, const char* name, bool fixed, Vector2 at) {
  const ToolbarGlyph glyph = fixed ? ToolbarGlyph::FixedChain : ToolbarGlyph::Chain;
  Button* b = IconButton(parent, name, glyph, kFace, at);
  // The plain key is the off view; the accent face over it is the on view.
  SceneObject* off = b->transform()->Find("Icon")->gameObject();
  off->SetName("ChainModeOff");
  ToolbarIcon* on = OnFace(b->transform(), "ChainModeOn", glyph);
  on->gameObject()->SetActive(false);
  auto* chain = b->gameObject()->AddComponent<ChainButton>();
  chain->isFixed = fixed;
  chain->chainModeOn = on->gameObject();
  chain->chainModeOff = off;
}

// The key's own glyph becomes the toggle's on view and a second one its off view. Both have the
// same inset, so up and down share one square.
SceneObject* MakeLayerButton(Transform* parent, Vector2 at) {
  Button* b = IconButton(parent, "LayerButton", ToolbarGlyph::LayerUp, kFace, at, {1, 1});
  SceneObject* up = b->transform()->Find("Icon")->gameObject();
  up->SetName("OnView");
  SceneObject* down = Glyph(b->transform(), "OffView", ToolbarGlyph::LayerDown, kFace, kBar * 0.22f)->gameObject();
  auto* toggle = b->gameObject()->AddComponent<MyToggle>();
  toggle->onView = up;
  toggle->offView = down;
  b->gameObject()->AddComponent<CurrentLayerButton>()->toggle = toggle;
  return b->gameObject();
}

// Snapping on for every drag (Shift does it for one).
SceneObject* MakeSnapButton(Transform* parent, Vector2 at) {
  auto* toggle = Key<Toggle>(parent, "SnapButton", ToolbarGlyph::Grid, kFace, at, {1, 1});
  toggle->graphic = OnFace(toggle->transform(), "SnapView", ToolbarGlyph::Grid);
  // The setting is kept in Snapping, not in the button, so a newly built key takes over its
  // current value. Without notify, building the screen plays no sound and shows no message.
  toggle->SetIsOnWithoutNotify(Snapping::toggled);
  toggle->onValueChanged.AddListener([](bool on) {
    SoundManager::Button();
    Snapping::toggled = on;
    if (ShortMessage* m = ShortMessage::instance()) m->Message(on ? "Snap - On" : "Snap - Off");
  });
  return toggle->gameObject();
}

SceneObject* MakeGroupButton(Transform* parent, Vector2 at) {
  auto* toggle = Key<Toggle>(parent, "GroupButton", ToolbarGlyph::Single, kFace, at, {1, 1});
  // The group view covers the key while on: it is the toggle's checkmark.
  toggle->graphic = OnFace(toggle->transform(), "GroupView", ToolbarGlyph::Group);
  // Starts off like the controller, so the first sync says nothing.
  toggle->SetIsOnWithoutNotify(false);
  toggle->gameObject()->AddComponent<GroupModeButton>()->toggle = toggle;
  return toggle->gameObject();
}

Button* MakeHelpButton(Transform* parent, const char* name, Vector2 at) {
  Button* b = IconButton(parent, name, ToolbarGlyph::Help, kHelp, at, {1, 1});
  b->gameObject()->AddComponent<HelpButton>();
  return b;
}

void MakeBuildToolbar(Scene& s, Transform* canvas) {
  // It slides further: the snap toggle hangs a row below the others.
  SceneObject* bar = TopBar(s, canvas, "BuildGroupButtons", true, kBarHidden + kStep);
  Transform* t = bar->transform();

  // What the selection can use, centred along the top.
  SceneObject* sel = s.CreateObject("SelectionButtons", t);
  Ref<RectTransform> selRect = sel->AddComponent<RectTransform>();
  Transform* st = sel->transform();
  // Each in its own place, whatever else the selection shows: a finger that learnt where the
  // trash is never lands on another button.
  auto slot = [](int i) { return Vector2{kStep * (float(i) - 1.5f), 0}; };
  Button* trash = IconButton(st, "TrashButton", ToolbarGlyph::Trash, kTrash, slot(0));
  trash->gameObject()->AddComponent<TrashButton>();
  Button* reverse = IconButton(st, "ReverseButton", ToolbarGlyph::Reverse, kFace, slot(1));
  reverse->gameObject()->AddComponent<LayersReversButton>();
  MakeChainButton(st, "ChainButton", false, slot(2));
  MakeChainButton(st, "FixedChainButton", true, slot(3));

  // The switches that stay, at the top right.
  const float y = -P::kBarTop;
  const float right = -(P::kBarRight + kBar / 2);
  MakeHelpButton(t, "HelpButton", {right, y});
  SceneObject* group = MakeGroupButton(t, {right - kStep, y});
  SceneObject* layer = MakeLayerButton(t, {right - 2 * kStep, y});
  // A row below, under help: the top row is full on a narrow screen.
  MakeSnapButton(t, {right, y - kStep});

  // Held upright the top row has room for pause, undo, redo, group and help only: the layer
  // switch goes a row down beside snap, the selection's buttons down the right edge under snap,
  // so a part dragged from the strip on the left into the field never passes over the trash,
  // and the bar slides that much further to hide.
  SceneObject* canvasObject = canvas->gameObject();
  ScreenOrientation* turn = canvasObject->GetComponent<ScreenOrientation>();
  if (!turn) {
    turn = canvasObject->AddComponent<ScreenOrientation>();
    turn->scalesCanvas = false;
  }
  const Ref<RectTransform> layerRect = layer->GetComponent<RectTransform>();
  const Ref<PanelTween> slide = bar->GetComponent<PanelTween>();
  const Vector2 hidden = slide ? slide->hidePosition : Vector2{};
  std::vector<Ref<RectTransform>> selButtons;
  for (int i = 0; i < st->childCount(); ++i)
    if (auto* r = st->GetChild(i)->gameObject()->GetComponent<RectTransform>()) selButtons.push_back(r);
  turn->AddLayout([=](bool upright) {
    if (selRect) {
      if (upright)
        selRect->Place({1, 1}, {right, y - 2 * kStep}, {1, 1});
      else
        selRect->Place({0.5f, 1}, {0, y}, {1, 1});
    }
    for (size_t i = 0; i < selButtons.size(); ++i)
      if (selButtons[i]) selButtons[i]->anchoredPosition = upright ? Vector2{0, -kStep * float(i)} : slot(int(i));
    if (layerRect) layerRect->anchoredPosition = upright ? Vector2{right - kStep, y - kStep} : Vector2{right - 2 * kStep, y};
    if (slide) slide->hidePosition = upright ? hidden + Vector2{0, kStep} : hidden;
  });

  auto* buttons = bar->AddComponent<BuildGroupButtons>();
  buttons->trashButton = trash->gameObject();
  buttons->reverseButton = reverse->gameObject();
  buttons->chainButton = st->Find("ChainButton")->gameObject();
  buttons->fixedchainButton = st->Find("FixedChainButton")->gameObject();
  buttons->groupButton = group;
  buttons->layerButton = layer;
}

// Starts hidden while the build bar starts shown, as the screen opens in build mode. Its help key
// has the same place as the build bar's, so help stays put when the bars change over.
void MakeSimulationToolbar(Scene& s, Transform* canvas) {
  SceneObject* bar = TopBar(s, canvas, "SimulationGroupButtons", false);
  MakeHelpButton(bar->transform(), "SimHelpButton", {-(P::kBarRight + kBar / 2), -P::kBarTop});
  bar->AddComponent<SimulationGroupButtons>();
}

Button* MakePlayButton(Scene& s, Transform* canvas) {
  const float size = P::kPlayButton;
  SceneObject* o = s.CreateObject("PlayButton", canvas);
  // The centre lies 16 + 8 + 66 = 90 from the right and bottom edges, which leaves a gap of 24 to
  // both.
  o->AddComponent<RectTransform>()->Place({1, 0}, {-(P::kEdge + 8 + size / 2), P::kEdge + 8 + size / 2},
                                          {size, size});
  // A dark socket round the face: it reads on the light sky and on the dark ground.
  auto* socket = o->AddComponent<UIImage>();
  socket->shape = ImageShape::Circle;
  socket->color = Color::Hex(0x1b2536, 0.55f);
  socket->shadowColor = Color(0, 0, 0, 0.3f);
  socket->shadowSoftness = 6;
  auto* button = o->AddComponent<Button>();
  button->targetGraphic = socket;

  auto face = [&](const char* name, ToolbarGlyph glyph, Color c) {
    // The inset of 8 leaves a ring of the dark socket visible round a face 116 wide.
    ToolbarIcon* icon = Glyph(o->transform(), name, glyph, c, 8);
    icon->face = c;
    icon->roundFace = true;
    icon->glyphScale = glyph == ToolbarGlyph::Play ? 0.5f : 0.46f;
    return icon->gameObject();
  };
  // Both faces are built active and lie on top of each other; PlayModeButton::UpdateView then
  // leaves just one showing.
  auto* mode = o->AddComponent<PlayModeButton>();
  mode->simulationIcon = face("SimulationIcon", ToolbarGlyph::Play, kRun);
  mode->buildIcon = face("BuildIcon", ToolbarGlyph::Stop, kStop);
  mode->button = button;
  // First among the button's listeners: the others see the mode it switched to.
  mode->Listen();
  return button;
}

}  // namespace

RectTransform* PlaySceneToolbars::MakeStripScroll(Transform* parent, const std::string& name, float inset) {
  Scene& s = *parent->gameObject()->scene();
  SceneObject* scrollObj = s.CreateObject(name, parent);
  scrollObj->AddComponent<RectTransform>()->Stretch(inset, inset, inset, inset);
  // Clear but hit: a drag that starts between two buttons still scrolls.
  auto* catcher = scrollObj->AddComponent<UIImage>();
  catcher->color = Color::clear();
  auto* scroll = scrollObj->AddComponent<ScrollRect>();
  scroll->horizontal = false;
  scroll->vertical = true;
  // Held at its ends: a strip pulled past its first or last tool shows no gap.
  scroll->movementType = MovementType::Clamped;

  SceneObject* viewport = s.CreateObject("Viewport", scrollObj->transform());
  viewport->AddComponent<RectTransform>()->Stretch();
  viewport->AddComponent<RectMask2D>();
  SceneObject* content = s.CreateObject("Content", viewport->transform());
  RectTransform* crt = content->AddComponent<RectTransform>();
  crt->SetAnchors({0, 1}, {1, 1});
  crt->pivot = {0.5f, 1};
  crt->sizeDelta = {0, 0};
  scroll->viewport = viewport->GetComponent<RectTransform>();
  scroll->content = crt;
  return crt;
}

// One part button of the strip, `index` places from the top.
void PlaySceneToolbars::MakeToolButton(Transform* content, int index, const GameLevel::Tool& tool) {
  Scene* s = content->gameObject()->scene();
  SceneObject* o = s->CreateObject(P::ToolName(tool.type), content);
  RectTransform* rt = o->AddComponent<RectTransform>();
  rt->Place({0.5f, 1}, {0, -(6 + float(index) * (P::kTile + P::kTileGap))}, {P::kTile, P::kTile});
  rt->pivot = {0.5f, 1};
  auto* tile = o->AddComponent<UIImage>();
  tile->shape = ImageShape::Rounded;
  tile->cornerRadius = 18;
  tile->color = UIFactory::Shade(kFace, -0.08f);
  tile->gradient = true;
  tile->gradientTop = UIFactory::Shade(kFace, 0.12f);
  tile->outlineWidth = 2;
  tile->outlineColor = UIFactory::Shade(kFace, 0.3f).WithAlpha(0.8f);

  SceneObject* iconObj = s->CreateObject("Icon", o->transform());
  iconObj->AddComponent<RectTransform>()->Place({0.5f, 1}, {0, -10}, {P::kTile - 22, 52});
  iconObj->GetComponent<RectTransform>()->pivot = {0.5f, 1};
  auto* icon = iconObj->AddComponent<PartIcon>();
  icon->SetKind(tool.type);

  UIText* label = UIFactory::CreateText(o->transform(), "Label", KindLabel(tool.type), 19, {P::kTile - 8, 24},
                                        UIStyle::kSoftText);
  label->GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 16}, {P::kTile - 8, 24});
  label->bold = true;
  label->wrap = false;
  label->bestFit = true;
  label->raycastTarget = false;
  Localize::Add(label);

  // A level that caps its blocks says how long one may be, at the tile's top left.
  const GameLevel* level = LevelLoader::currentLevel();
  if (tool.type == BuildObjectType::rectangle && level && level->longestBlock > 0) {
    char text[32];
    std::snprintf(text, sizeof text, "\u2264 %g", std::round(level->longestBlock * 10) / 10);
    // It stops short of the count badge in the top right corner, so both read.
    const Vector2 box{P::kTile - 6 - kBadge - 4 - 4, 24};
    UIText* most = UIFactory::CreateText(o->transform(), "Longest", text, 17, box, UIStyle::kSoftText);
    RectTransform* mrt = most->GetComponent<RectTransform>();
    mrt->Place({0, 1}, {6, -4}, box);
    mrt->pivot = {0, 1};
    most->alignment = TextAlign::Left;
    most->bold = true;
    most->wrap = false;
    most->bestFit = true;
    most->minFontSize = 11;
    most->raycastTarget = false;
  }

  UIImage* badge = UIFactory::CreatePanel(o->transform(), "Counter", {kBadge, kBadge}, kOn);
  badge->shape = ImageShape::Circle;
  badge->gradientTop = UIFactory::Shade(kOn, 0.2f);
  badge->outlineWidth = 2;
  badge->outlineColor = Color::Hex(0xffffff, 0.85f);
  badge->shadowOffset = {0, -2};
  badge->shadowSoftness = 2;
  badge->raycastTarget = false;
  RectTransform* brt = badge->GetComponent<RectTransform>();
  brt->Place({1, 1}, {-4, -4}, {kBadge, kBadge});
  brt->pivot = {1, 1};
  UIText* number = UIFactory::CreateText(badge->transform(), "Text", "", 21, {kBadge, kBadge});
  number->GetComponent<RectTransform>()->Stretch();
  number->bold = true;
  number->wrap = false;
  number->bestFit = true;
  number->minFontSize = 12;
  number->raycastTarget = false;

  o->AddComponent<EventTrigger>();
  auto* pull = o->AddComponent<ButtonInScroll>();
  pull->image = tile;
  pull->icon = icon;
  auto* button = o->AddComponent<ToolsButton>();
  button->type = tool.type;
  button->countObjects = tool.countObjects;
  button->counter = badge->gameObject();
  button->counterText = number;
}

namespace {

// The strip's scroll signs, over its top and bottom edges: shown while tools lie that way.
void MakeScrollArrows(Scene& s, Transform* panel, RectTransform* content) {
  auto* arrows = panel->gameObject()->AddComponent<StripScrollArrows>();
  arrows->scroll = content->transform()->parent()->parent()->gameObject()->GetComponent<ScrollRect>();
  arrows->step = P::kTile + P::kTileGap;
  Ref<StripScrollArrows> ref = arrows;
  auto sign = [&](const char* name, bool top) {
    const Vector2 size{kStripWidth - 10, 56};
    RectTransform* rt = UIFactory::CreateRect(panel, name, size);
    rt->Place({0.5f, top ? 1.0f : 0.0f}, {0, top ? -(size.y / 2 + 3) : size.y / 2 + 3}, size);
    auto* face = rt->gameObject()->AddComponent<UIImage>();
    face->shape = ImageShape::Rounded;
    face->cornerRadius = 14;
    face->color = kTab;
    face->outlineWidth = 2;
    face->outlineColor = UIFactory::Shade(kFace, 0.3f).WithAlpha(0.8f);
    face->shadowColor = Color(0, 0, 0, 0.35f);
    face->shadowSoftness = 4;
    auto* button = rt->gameObject()->AddComponent<Button>();
    button->targetGraphic = face;
    SceneObject* arrow = s.CreateObject("Arrow", rt->transform());
    arrow->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {40, 40});
    arrow->AddComponent<ToolbarIcon>()->glyph = ToolbarGlyph::Arrow;
    arrow->transform()->SetLocalRotation(top ? 90.0f : -90.0f);  // the glyph points right
    button->onClick.AddListener([ref, top] {
      SoundManager::Button();
      if (ref) ref->ScrollStep(top);
    });
    rt->gameObject()->SetActive(false);
    return rt->gameObject();
  };
  arrows->up = sign("StripScrollUp", true);
  arrows->down = sign("StripScrollDown", false);
}

void MakeToolsPanel(Scene& s, Transform* canvas) {
  SceneObject* root = s.CreateObject("ToolsPanel", canvas);
  RectTransform* rt = root->AddComponent<RectTransform>();
  rt->SetAnchors({0, 0}, {0, 1});
  rt->pivot = {0, 0.5f};
  rt->sizeDelta = {kStripWidth, -(P::kStripTop + P::kStripBottom)};
  const float y = (P::kStripBottom - P::kStripTop) / 2;
  PanelTween* mode = Slide(root, {P::kEdge, y}, {-(kStripWidth + kTabWidth + 60), y}, true);

  // The foldable part: the strip and, on its edge, the tab that folds it.
  SceneObject* fold = s.CreateObject("PanelBuildState", root->transform());
  RectTransform* frt = fold->AddComponent<RectTransform>();
  frt->SetAnchors({0, 1}, {1, 1});
  frt->pivot = {0.5f, 1};
  frt->sizeDelta = {0, 0};
  PanelTween* foldTween = Slide(fold, {0, 0}, {-(kStripWidth + P::kEdge), 0}, true);

  UIImage* panel = UIFactory::CreatePanel(fold->transform(), "StripPanel", {kStripWidth, 100}, kStrip);
  panel->GetComponent<RectTransform>()->Stretch();
  panel->gradientTop = UIFactory::Shade(kStrip, 0.05f);

  RectTransform* crt = P::MakeStripScroll(panel->transform(), "ToolsScroll", kStripInset);
  MakeScrollArrows(s, panel->transform(), crt);
  auto* fit = fold->AddComponent<StripFit>();
  fit->content = crt;
  fit->margin = 2 * kStripInset;

  SceneObject* tab = s.CreateObject("ToolsPanelShowButton", fold->transform());
  RectTransform* trt = tab->AddComponent<RectTransform>();
  trt->Place({1, 0.5f}, {6, 0}, {kTabWidth, kTabHeight});
  trt->pivot = {0, 0.5f};
  fit->keepSize = trt;
  auto* tabFace = tab->AddComponent<UIImage>();
  tabFace->shape = ImageShape::Rounded;
  tabFace->cornerRadius = 16;
  tabFace->color = kTab;
  tabFace->outlineWidth = 2;
  tabFace->outlineColor = UIFactory::Shade(kFace, 0.3f).WithAlpha(0.8f);
  tabFace->shadowColor = Color(0, 0, 0, 0.3f);
  tabFace->shadowSoftness = 4;
  tab->AddComponent<Button>()->targetGraphic = tabFace;
  SceneObject* arrow = s.CreateObject("Arrow", tab->transform());
  arrow->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {34, 34});
  arrow->AddComponent<ToolbarIcon>()->glyph = ToolbarGlyph::Arrow;
  tab->AddComponent<ToolsPanelShowButton>()->isOpen = true;

  auto* tools = root->AddComponent<ToolsPanel>();
  tools->panelModeTween = mode;
  tools->panelBuildStateTween = foldTween;
  tools->showState = true;
  Ref<RectTransform> contentRef = crt;
  tools->fillStrip = [contentRef](const std::vector<GameLevel::Tool>& list) {
    RectTransform* c = contentRef.get();
    if (!c) return;
    BuildScope build(c->scene());
    for (size_t i = 0; i < list.size(); ++i) P::MakeToolButton(c->transform(), int(i), list[i]);
    c->sizeDelta.y = 12 + float(list.size()) * (P::kTile + P::kTileGap) - P::kTileGap;
  };
}

}  // namespace

std::string PlaySceneToolbars::ToolName(BuildObjectType type) { return "Tool_" + BuildObjectTypeName(type); }

Button* PlaySceneToolbars::Build(Scene& s, Canvas* canvas) {
  if (!canvas) {
    Log::Warn("PlaySceneToolbars: no canvas to build on");
    return nullptr;
  }
  BuildScope build(&s);
  Transform* ct = canvas->transform();
  MakeToolsPanel(s, ct);
  MakeBuildToolbar(s, ct);
  MakeSimulationToolbar(s, ct);
  return MakePlayButton(s, ct);
}

namespace {

// A control's rectangle once every panel it slides with has reached where its slide goes.
cw::Rect AtRest(RectTransform* rt) {
  std::vector<std::pair<RectTransform*, Vector2>> moved;
  for (Transform* t = rt->transform(); t; t = t->parent()) {
    PanelTween* slide = t->gameObject()->GetComponent<PanelTween>();
    RectTransform* r = t->gameObject()->GetComponent<RectTransform>();
    if (!slide || !r) continue;
    moved.emplace_back(r, r->anchoredPosition);
    r->anchoredPosition = slide->shown ? slide->showPosition : slide->hidePosition;
  }
  const cw::Rect out = rt->screenRect();
  for (auto it = moved.rbegin(); it != moved.rend(); ++it) it->first->anchoredPosition = it->second;
  return out;
}

}  // namespace

std::vector<cw::Rect> PlaySceneToolbars::RunControls(Scene& s) {
  std::vector<cw::Rect> out;
  for (const char* name : {"PauseButton", "UndoButton", "RedoButton", "SimHelpButton", "PlayTimer", "PlayButton",
                           "RecordButton", "TakeOverButton", "StripPanel", "ToolsPanelShowButton"}) {
    SceneObject* o = s.Find(name);
    if (!o || !o->activeInHierarchy()) continue;
    if (RectTransform* rt = o->GetComponent<RectTransform>()) out.push_back(AtRest(rt));
  }
  // The motor panel is as wide as its shown switches and knob.
  if (SceneObject* panel = s.Find("MotorsPanel"); panel && panel->activeInHierarchy()) {
    bool any = false;
    cw::Rect all;
    for (RectTransform* rt : panel->GetComponentsInChildren<RectTransform>()) {
      if (rt->gameObject() == panel) continue;
      const cw::Rect r = AtRest(rt);
      if (any) {
        const float x0 = std::min(all.x, r.x), y0 = std::min(all.y, r.y);
        const float x1 = std::max(all.x + all.width, r.x + r.width), y1 = std::max(all.y + all.height, r.y + r.height);
        all = {x0, y0, x1 - x0, y1 - y0};
      } else {
        all = r;
        any = true;
      }
    }
    if (any) out.push_back(all);
  }
  return out;
}

void PlaySceneToolbars::Connect(Scene& s) {
  TrashButton* trash = s.FindObjectOfType<TrashButton>(true);
  // A controller that already has a trash button keeps it. Run this after Build, since the search
  // finds only a button that exists by then.
  for (TouchController* t : s.FindObjectsOfType<TouchController>(true))
    if (!t->trashButton) t->trashButton = trash;
}

}  // namespace cw
