/*
 * Builds two tutorial screens by constructing the ordinary play scene for a training level and
 * laying tutorial pieces over its GUI canvas. BuildPlayScreen prepares the scene and hands back
 * the canvas; small helpers then create masks, fingers, highlights and buttons, nearly all
 * inactive at first. The two public builders wire these pieces into a Step1 or Step2 component,
 * which holds the references its script works with. Message, exit and close buttons report to one
 * shared TreaningMessage, so it must exist before ExitControls and VideoView run. Creation order
 * on the canvas matters, because later pieces lie over earlier ones.
 */
#include "content/screens/TutorialScreens.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundManager.h"
#include "build/HelpFigure.h"
#include "build/Layers.h"
#include "game/EndGameZone.h"
#include "build/GreenFigure.h"
#include "game/Star.h"
#include "content/screens/PlayScene.h"
#include "game/GameController.h"
#include "online/HelpVideoPlayer.h"
#include "platform/engine/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "text/Localize.h"
#include "tutorial/ControlHighlight.h"
#include "tutorial/Step1.h"
#include "tutorial/Step2.h"
#include "tutorial/TouchMask.h"
#include "tutorial/TreaningMessage.h"
#include "tutorial/TutorialFinger.h"
#include "tutorial/WorldPointAnchor.h"
#include "ui/MenuStyle.h"
#include "platform/ui/PanelTween.h"
#include "ui/RotateImage.h"
#include "ui/ScreenOrientation.h"
#include "ui/ToolsPanel.h"
#include "ui/ToolsPanelShowButton.h"
#include "ui/UIIcon.h"
#include "ui/UIStyle.h"

namespace cw {

namespace {

constexpr Color kDim = Color::Hex(0x0a1222, 0.62f);
constexpr Color kHighlight = Color::Hex(0xffd75e);

// Passes null through, so the result of Find can be handed straight in. A control the scene lacks
// then becomes a null entry in the mask's openings instead of a null dereference here.
RectTransform* Rt(SceneObject* o) { return o ? o->GetComponent<RectTransform>() : nullptr; }

// What both screens share, built over the play screen.
struct Overlay {
  Scene* s = nullptr;
  Transform* canvas = nullptr;
  TutorialScript* script = nullptr;
};

// The play screen itself, for a training level, with the parts strip folded away: opening it
// is part of both scripts.
Transform* BuildPlayScreen(Scene& s, int level, Vector2 cameraAt, float cameraSize) {
  // Set before Build, so that code run while the play scene is being made already sees the
  // training level as the current one.
  GameController::curLevel = level;
  PlayScene::Build(s);
  // This scope ends when the function returns, which is why both callers open their own before
  // adding objects.
  BuildScope build(&s);
  // A tutorial keeps its camera where the scene puts it: the level's opening zoom is not played.
  if (Camera* cam = s.FindObjectOfType<Camera>(true)) {
    // Only x and y are moved. The camera keeps the depth the play scene gave it.
    cam->transform()->SetPosition({cameraAt.x, cameraAt.y, cam->transform()->position().z});
    cam->orthographicSize = cameraSize;
  }
  if (GameController* gc = s.FindObjectOfType<GameController>(true)) {
    gc->trainingLevel = level;
    gc->isTutorialScene = true;
  }
  // Folded is a state held in three places that have to agree: the tab's isOpen, the panel's
  // showState and the panel's actual position. The position is assigned straight from the tween's
  // hidePosition, so the screen opens already folded instead of playing the fold.
  if (ToolsPanelShowButton* tab = s.FindObjectOfType<ToolsPanelShowButton>(true)) tab->isOpen = false;
  if (ToolsPanel* tools = s.FindObjectOfType<ToolsPanel>(true)) {
    tools->showState = false;
    if (PanelTween* fold = tools->panelBuildStateTween.get())
      if (RectTransform* rt = fold->GetComponent<RectTransform>()) rt->anchoredPosition = fold->hidePosition;
  }
  // A null result makes both builders return early, leaving the plain play scene with the training
  // flags set above but no tutorial layer.
  SceneObject* gui = s.Find("GUICanvas");
  return gui ? gui->transform() : nullptr;
}

// A mask over the whole canvas, off until the script sets it.
SceneObject* Mask(Scene& s, Transform* canvas, const std::string& name, std::vector<RectTransform*> openings,
                  std::vector<std::string> names = {}, bool drawn = true) {
  // Openings come in two forms: rectangles that exist now, and names of controls kept as plain
  // strings, for which no object is needed at build time. With neither, as for "TouchMask", the
  // mask has no gap at all. A mask with drawn set to false still exists as a component but is not
  // meant to dim.
  SceneObject* o = s.CreateObject(name, canvas);
  o->AddComponent<RectTransform>()->Stretch();
  auto* m = o->AddComponent<TouchMask>();
  m->color = kDim;
  m->drawn = drawn;
  for (RectTransform* r : openings) m->openings.emplace_back(r);
  m->openingNames = std::move(names);
  o->SetActive(false);
  return o;
}

// An empty rectangle to aim at: a finger target (its rotation is the finger's) or a mask opening.
RectTransform* Target(Scene& s, Transform* parent, const std::string& name, Vector2 anchor, Vector2 at, Vector2 size,
                      float rotation = 0) {
  // The result is a child of the given parent, so a target put on a button follows that button
  // when it moves. The object has no graphic of its own; only its place, size and rotation matter.
  SceneObject* o = s.CreateObject(name, parent);
  RectTransform* rt = o->AddComponent<RectTransform>();
  rt->Place(anchor, at, size);
  o->transform()->SetLocalRotation(rotation);
  return rt;
}

RectTransform* WorldTarget(Scene& s, Transform* canvas, const std::string& name, Vector2 world, Vector2 size) {
  // The centre position and the 1 by 1 size are just starting values. The real area is given in
  // world units through the anchor component, so it belongs to a spot on the play field and not to
  // a fixed spot on the canvas.
  RectTransform* rt = Target(s, canvas, name, {0.5f, 0.5f}, {0, 0}, {1, 1});
  auto* a = rt->gameObject()->AddComponent<WorldPointAnchor>();
  a->world = world;
  a->worldSize = size;
  return rt;
}

SceneObject* Finger(Scene& s, Transform* canvas, const std::string& name) {
  // The pivot is the middle of the top edge, where the fingertip is, so placing or rotating the
  // finger keeps the tip on the target point. It is set after Place and should stay there. The
  // finger ignores raycasts, as otherwise it would take the very touch it is asking for.
  SceneObject* o = s.CreateObject(name, canvas);
  RectTransform* rt = o->AddComponent<RectTransform>();
  rt->Place({0.5f, 0.5f}, {0, 0}, {72, 96});
  rt->pivot = {0.5f, 1};
  auto* f = o->AddComponent<TutorialFinger>();
  f->color = Color::Hex(0xfff6e8);
  f->raycastTarget = false;
  o->SetActive(false);
  return o;
}

SceneObject* Highlight(Scene& s, Transform* canvas, const std::string& name, const std::string& control) {
  // The control is stored by name and not looked up here, so it may appear after the screen is
  // built. MessageKeepsClear does its own lookup by the same name while the highlight has no
  // target.
  SceneObject* o = s.CreateObject(name, canvas);
  o->AddComponent<RectTransform>()->Stretch();
  auto* h = o->AddComponent<ControlHighlight>();
  h->color = kHighlight;
  h->targetName = control;
  o->SetActive(false);
  return o;
}

Button* SmallButton(Transform* parent, const std::string& name, const std::string& key, Vector2 anchor, Vector2 at,
                    Vector2 size, Color color) {
  // Localize::Add receives only the label, so the localization key travels as the button's initial
  // text. The label stays on one line and shrinks to fit, since a translation can be longer than
  // the fixed button width.
  Button* b = UIFactory::CreateButton(parent, name, key, size, color);
  b->GetComponent<RectTransform>()->Place(anchor, at, size);
  if (Transform* label = b->transform()->Find("Text")) {
    UIText* t = label->gameObject()->GetComponent<UIText>();
    t->fontSize = 26;
    t->bold = true;
    t->bestFit = true;
    t->wrap = false;
    Localize::Add(t);
  }
  return b;
}

// What a shown message must leave in sight: the figure, the end zone, the stars and hints on
// the field, and what the step lights or points at.
std::vector<Rect> MessageKeepsClear(Scene& s) {
  // Collects rectangles in screen coordinates: world objects are projected through the camera, UI
  // ones give their screenRect. Without a main camera the world objects are left out and only the
  // UI rectangles are returned.
  std::vector<Rect> out;
  const Camera* cam = Camera::main();
  auto world = [&](SceneObject* o) {
    // One sprite stands for the whole object: the renderer found on it or among its children.
    // Disabled or almost transparent ones, with alpha up to 0.05, reserve no space.
    const SpriteRenderer* sr = o->GetComponentInChildren<SpriteRenderer>();
    if (!cam || !sr || !sr->enabled() || sr->color.a <= 0.05f) return;
    const Rect w = sr->worldBounds();
    const Vector3 a = cam->WorldToScreenPoint({w.x, w.y, 0});
    const Vector3 b = cam->WorldToScreenPoint({w.x + w.width, w.y + w.height, 0});
    // Takes the smaller corner and absolute differences, so the rectangle has no negative size
    // even if projection swaps the corners. Corners (300, 200) and (260, 240) give x 260, y 200,
    // width 40, height 40.
    out.push_back({std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)});
  };
  for (GreenFigure* f : s.FindObjectsOfType<GreenFigure>()) world(f->gameObject());
  for (EndGameZone* z : s.FindObjectsOfType<EndGameZone>()) world(z->gameObject());
  for (Star* star : s.FindObjectsOfType<Star>()) world(star->gameObject());
  for (HelpFigure* h : s.FindObjectsOfType<HelpFigure>()) world(h->gameObject());
  for (ControlHighlight* h : s.FindObjectsOfType<ControlHighlight>()) {
    const RectTransform* rt = h->target.get();
    // A target set directly wins over the name. A highlight whose control cannot be found adds
    // nothing to the list.
    if (!rt && !h->targetName.empty())
      if (SceneObject* o = s.Find(h->targetName)) rt = o->GetComponent<RectTransform>();
    if (rt) out.push_back(rt->screenRect());
  }
  for (TutorialFinger* f : s.FindObjectsOfType<TutorialFinger>())
    if (const RectTransform* rt = f->GetComponent<RectTransform>()) out.push_back(rt->screenRect());
  return out;
}

// The message panel in the middle of the screen: a touch anywhere on it dismisses it; the back
// and video buttons sit in its bottom corners. It steps aside from what it must leave in sight.
TreaningMessage* MessagePanel(Scene& s, Transform* canvas) {
  // The component sits on a full-canvas root while the visible panel is a child. Only the child is
  // switched off at the end, so the TreaningMessage object itself stays active and can bring the
  // panel back.
  SceneObject* root = s.CreateObject("TreaningMessage", canvas);
  root->AddComponent<RectTransform>()->Stretch();
  auto* tm = root->AddComponent<TreaningMessage>();

  const Vector2 size{760, 250};
  UIImage* panel = UIFactory::CreatePanel(root->transform(), "MessagePanel", size, UIStyle::kPanel.WithAlpha(0.97f));
  panel->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 40}, size);
  panel->outlineWidth = 3;
  panel->outlineColor = kHighlight.WithAlpha(0.8f);
  panel->shadowColor = Color(0, 0, 0, 0.5f);
  panel->shadowSoftness = 12;
  Button* touch = panel->gameObject()->AddComponent<Button>();
  touch->targetGraphic = panel;
  // The listeners capture this Ref, not the raw pointer, and test it at every press, because a
  // button callback may run long after this function has returned.
  Ref<TreaningMessage> ref = tm;
  touch->onClick.AddListener([ref] {
    SoundManager::Button();
    if (ref) ref->OnTouch();
  });

  UIText* text = UIFactory::CreateText(panel->transform(), "Message", "", UIStyle::kBodySize, size);
  text->GetComponent<RectTransform>()->Stretch(30, 70, 30, 24);
  text->bestFit = true;
  text->minFontSize = 16;
  // The text covers most of the panel. If it took raycasts, touches on it would not reach the
  // panel's own button.
  text->raycastTarget = false;

  UIText* hint = UIFactory::CreateText(panel->transform(), "TapHint", "Tutorial.TapToGoOn", 20, {330, 30},
                                       UIStyle::kSoftText);
  hint->GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 30}, {330, 30});
  hint->bestFit = true;
  hint->raycastTarget = false;
  Localize::Add(hint);

  Button* back = SmallButton(panel->transform(), "BackButton", "Tutorial.Back", {0, 0}, {24, 18}, {170, 54},
                             MenuStyle::kRestart);
  back->onClick.AddListener([ref] {
    SoundManager::Button();
    if (ref) ref->OnBack();
  });
  // Starts hidden. BuildButtonsHelpScene later finds this button by its object name and hands it
  // to Step2, so the name must stay the same in both places.
  back->gameObject()->SetActive(false);
  Button* video = SmallButton(panel->transform(), "VideoButton", "Tutorial.Video", {1, 0}, {-24, 18}, {190, 54},
                              MenuStyle::kPlay);
  UIIcon* icon = UIIcon::Create(video->transform(), "Icon", IconKind::Play);
  icon->GetComponent<RectTransform>()->Place({0, 0.5f}, {14, 0}, {22, 22});
  icon->raycastTarget = false;
  // The left inset of 34 moves the label clear of the play icon, which starts at 14 and is 22
  // wide.
  if (Transform* label = video->transform()->Find("Text")) label->gameObject()->GetComponent<RectTransform>()->Stretch(34, 0, 8, 0);
  video->gameObject()->SetActive(false);

  // Held upright the panel is narrower than the screen and taller, so the text is not cut.
  ScreenOrientation* turn = canvas->gameObject()->GetComponent<ScreenOrientation>();
  // An orientation component already on the canvas is reused with its settings untouched. Canvas
  // scaling is turned off only on one added here.
  if (!turn) {
    turn = canvas->gameObject()->AddComponent<ScreenOrientation>();
    turn->scalesCanvas = false;
  }
  // The narrow panel has no room for the tap hint between the back and video buttons: it goes
  // a row above them, the text making room.
  const Ref<RectTransform> panelRect = panel->GetComponent<RectTransform>();
  // The layout callback is kept by a component on the canvas, which can outlive the panel. It
  // therefore holds Refs and checks each one before use.
  const Ref<RectTransform> hintRect = hint->GetComponent<RectTransform>();
  const Ref<RectTransform> textRect = text->GetComponent<RectTransform>();
  // At width 760 the back button ends at 24 + 170 = 194 and the video button starts at 760 - 24 -
  // 190 = 546, leaving 352 for the 330 wide hint. At 600 the gap is only 386 - 194 = 192. Upright,
  // the hint is raised to 80, above the buttons' top at 18 + 54 = 72, and the text starts at 116,
  // above the hint's top at 110. Changing one of these sizes means checking the others.
  turn->AddLayout([=](bool upright) {
    if (panelRect) panelRect->sizeDelta = upright ? Vector2{600, 340} : size;
    if (hintRect) hintRect->anchoredPosition.y = upright ? 80 : 30;
    if (textRect) textRect->Stretch(30, upright ? 116 : 70, 30, 24);
  });

  tm->messagePanel = panel->gameObject();
  Scene* scene = &s;
  // Evaluated anew at each call, so the figure, highlights and finger are measured where they are
  // at that moment and not where they were at build time.
  tm->keepClear = [scene] { return MessageKeepsClear(*scene); };
  tm->message = text;
  tm->buttonVideo = video->gameObject();
  panel->gameObject()->SetActive(false);
  return tm;
}

// The video view: a dark frame over everything with the picture, a spinner while the video is
// prepared, and a close button.
void VideoView(Scene& s, Transform* canvas, TreaningMessage* tm) {
  // Needs the message created first, since the close button calls into it and the finished view is
  // stored on it.
  SceneObject* view = s.CreateObject("VideoView", canvas);
  view->AddComponent<RectTransform>()->Stretch();
  auto* dim = view->AddComponent<UIImage>();
  dim->color = Color::Hex(0x050a14, 0.85f);  // takes every press while the view is open

  const Vector2 size{680, 420};
  UIImage* frame = UIFactory::CreatePanel(view->transform(), "VideoFrame", size, Color::Hex(0x141c2c));
  frame->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 20}, size);
  frame->outlineWidth = 3;
  frame->outlineColor = kHighlight.WithAlpha(0.7f);

  SceneObject* pic = s.CreateObject("VideoScreen", frame->transform());
  pic->AddComponent<RectTransform>()->Stretch(12, 12, 12, 12);
  auto* screen = pic->AddComponent<UIImage>();
  screen->shape = ImageShape::Texture;
  screen->preserveAspect = true;
  screen->raycastTarget = false;
  // The picture starts hidden while the waiting indicator below is left active, so the view begins
  // in its loading state.
  pic->SetActive(false);

  SceneObject* wait = s.CreateObject("WaitingIndicator", frame->transform());
  wait->AddComponent<RectTransform>()->Stretch();
  UIIcon* cog = UIIcon::Create(wait->transform(), "Spinner", IconKind::Cog, Color::Hex(0xffd75e));
  cog->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 20}, {110, 110});
  cog->raycastTarget = false;
  cog->gameObject()->AddComponent<RotateImage>()->rotationEuler = {0, 0, -120};
  UIText* loading = UIFactory::CreateText(wait->transform(), "Loading", "Video.Loading", 26, {500, 40},
                                          UIStyle::kSoftText);
  loading->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, -70}, {500, 40});
  loading->raycastTarget = false;
  Localize::Add(loading);

  auto* player = view->AddComponent<HelpVideoPlayer>();
  player->waitingIndicator = wait;
  player->screen = screen;

  Ref<TreaningMessage> ref = tm;
  // Lines up with the close button under the frame. Close spans -110 to 110 around the centre and
  // this one 130 to 370, a gap of 20. The frame's bottom is at 20 - 210 = -190 and the buttons'
  // top at -240 + 32 = -208.
  Button* again = SmallButton(view->transform(), "VideoAgainButton", "Video.Again", {0.5f, 0.5f}, {250, -240},
                              {240, 64}, MenuStyle::kPlay);
  Ref<HelpVideoPlayer> playerRef = player;
  // The id is read from the player at the press, so the button repeats whichever video the player
  // holds then.
  again->onClick.AddListener([playerRef] {
    SoundManager::Button();
    if (playerRef) playerRef->PlayVideo(playerRef->id());
  });
  again->gameObject()->SetActive(false);
  player->againButton = again->gameObject();
  Button* close = SmallButton(view->transform(), "CloseVideoButton", "Video.Close", {0.5f, 0.5f}, {0, -240},
                              {220, 64}, MenuStyle::kMenu);
  // Closing goes through TreaningMessage instead of hiding the view here, so the message component
  // is told that the video has ended.
  close->onClick.AddListener([ref] {
    SoundManager::Button();
    if (ref) ref->StopVideo();
  });
  // This field takes the whole view object, not the HelpVideoPlayer component on it. The view is
  // hidden last, after its children and the player's references are in place.
  tm->videoPlayer = view;
  view->SetActive(false);
}

// Exit (and in the first tutorial skip) at the bottom, left of the play button; above the masks,
// so the player can always leave.
void ExitControls(Scene& s, Transform* canvas, TreaningMessage* tm, bool skip) {
  Ref<TreaningMessage> ref = tm;
  // Offsets run leftwards from the bottom right corner. Exit covers -440 to -290 and skip -630 to
  // -460, which leaves 20 between them and keeps the corner free for the play button.
  Button* exit = SmallButton(canvas, "TutorialExitButton", "Tutorial.Exit", {1, 0}, {-290, 50}, {150, 56},
                             MenuStyle::kRoundIcon);
  exit->onClick.AddListener([ref] {
    SoundManager::Button();
    if (ref) ref->StopTutorial();
  });
  if (!skip) return;
  Button* next = SmallButton(canvas, "SkipTutorialButton", "Tutorial.Skip", {1, 0}, {-460, 50}, {170, 56},
                             MenuStyle::kRoundIcon);
  next->onClick.AddListener([ref] {
    SoundManager::Button();
    if (ref) ref->SkipPart1();
  });
}

// The finger comes to the tools-panel tab from the right, pointing left at its edge.
RectTransform* ToolsTabTarget(Scene& s) {
  // The target sits 6 units outside the tab's right edge. The finger points up when unrotated, so
  // 90 degrees turns it to the left, onto the tab. Returns null when the scene has no tab.
  SceneObject* tab = s.Find("ToolsPanelShowButton");
  return tab ? Target(s, tab->transform(), "PosToolsButton", {1, 0.5f}, {6, 0}, {2, 2}, 90) : nullptr;
}

}  // namespace

void TutorialScreens::BuildTrainingScene(Scene& s) {
  Transform* canvas = BuildPlayScreen(s, kTrainingLevel, {0, -1.5f}, 10.5f);
  if (!canvas) return;
  BuildScope build(&s);

  // The marker on the play field, hidden until the block is to be placed.
  SceneObject* marker = s.CreateObject("HelpRect");
  // The placement check does not see this layer, so the marker does not count as an obstacle to
  // the block that must be put on top of it.
  marker->SetLayer(Layers::NonOverlap);
  marker->transform()->SetPosition({kMarkerX, kMarkerY, -5});
  // The size of 4 by 2 equals the rectangle part's unscaled body, so the outline shows exactly
  // where the block fits. The high sorting order below keeps it over the parts and connectors,
  // which use single-digit orders.
  auto* sprite = marker->AddComponent<SpriteRenderer>(SpriteShape::RoundedBox, kHighlight.WithAlpha(0.8f), Vector2{4, 2});
  sprite->sortingOrder = 40;
  marker->SetActive(false);

  SceneObject* play = s.Find("PlayButton");
  // The target is just inside the button's top left corner. A rotation of 225 degrees turns the
  // upward finger to point down and right, into the button.
  RectTransform* posSimulation = play ? Target(s, play->transform(), "PosSimulationButton", {0, 1}, {14, -14}, {2, 2}, 225)
                                      : nullptr;
  RectTransform* posTools = ToolsTabTarget(s);
  // The play field between the strip, the toolbars and the play button.
  RectTransform* field = Target(s, canvas, "FieldArea", {0.5f, 0.5f}, {0, 0}, {1, 1});
  // Replaces the centred 1 by 1 placement from Target with anchors at the canvas corners, so the
  // field grows with the canvas. The insets are left, bottom, right and top: on a 1280 by 720
  // canvas the field covers x 170 to 1030 and y 10 to 570.
  field->SetAnchors({0, 0}, {1, 1});
  field->Stretch(170, 10, 250, 150);

  // From here canvas children are made from back to front: masks, fingers, message, exit controls,
  // video view. Exit stays reachable above the masks, and the open video view covers everything,
  // so keep this order when adding pieces.
  SceneObject* touchMask = Mask(s, canvas, "TouchMask", {});
  SceneObject* maskSim = Mask(s, canvas, "TouchMaskSimulationButton", {Rt(play)});
  SceneObject* maskTools = Mask(s, canvas, "TouchMaskToolsButton", {Rt(s.Find("ToolsPanelShowButton"))});
  // The block button is given by name, unlike the play button and the tab, which are looked up
  // now.
  SceneObject* maskRect = Mask(s, canvas, "TouchMaskRect", {}, {"Tool_rectangle"});
  SceneObject* maskPanels = Mask(s, canvas, "TouchMaskPanels", {field});
  SceneObject* put1 = Mask(s, canvas, "TouchMaskPutRect1", {field});
  // The second placing mask only blocks: the first one already dims.
  SceneObject* put2 = Mask(s, canvas, "TouchMaskPutRect2", {field}, {}, false);

  SceneObject* finger = Finger(s, canvas, "Finger");
  // The drag to make: from the block button to the marker, over and over.
  SceneObject* rectMove = Finger(s, canvas, "RectMove");
  if (auto* f = rectMove->GetComponent<TutorialFinger>()) {
    // The drag ends at the same constants that position the marker, so moving the marker moves the
    // demonstration too.
    f->dragToWorld = true;
    f->dragTarget = {kMarkerX, kMarkerY};
  }
  // Its start: the left part strip's first button, where the block button is.
  rectMove->GetComponent<RectTransform>()->Place({0, 0.5f}, {75, 180}, {72, 96});
  // Finger already set this pivot, but it is set again after the second Place so that the drag
  // still starts from the fingertip.
  rectMove->GetComponent<RectTransform>()->pivot = {0.5f, 1};

  TreaningMessage* tm = MessagePanel(s, canvas);
  ExitControls(s, canvas, tm, true);
  VideoView(s, canvas, tm);

  // The component is added before its fields are filled, so Step1 cannot use them during
  // construction. Targets may be null when their button was not found.
  auto* step = s.CreateObject("Step1")->AddComponent<Step1>();
  step->touchMask = touchMask;
  step->touchMaskSimulationButton = maskSim;
  step->touchMaskToolsButton = maskTools;
  step->touchMaskRect = maskRect;
  step->touchMaskPanels = maskPanels;
  step->touchMaskPutRect1 = put1;
  step->touchMaskPutRect2 = put2;
  step->finger = finger;
  step->posSimulationButton = posSimulation;
  step->posToolsButton = posTools;
  step->helpRect = marker;
  step->rectMove = rectMove;
  // The one mask active from the start. It has no opening, so touches on the play screen are held
  // back until the script changes masks.
  touchMask->SetActive(true);
}

void TutorialScreens::BuildButtonsHelpScene(Scene& s) {
  // Room above the ground for the block the script puts high up.
  Transform* canvas = BuildPlayScreen(s, kButtonsHelpLevel, {0, 3}, 11.5f);
  if (!canvas) return;
  BuildScope build(&s);

  auto* step = s.CreateObject("Step2")->AddComponent<Step2>();
  // Each highlight is tied to its control by object name, so renaming a control in the play screen
  // breaks the link without a compile error. Some fields are named differently from what they
  // light: aRiver lights the rivet tool, aExit the pause button, aChangeLayer the reverse button
  // and aSimulation the play button.
  step->aRect = Highlight(s, canvas, "ARect", "Tool_rectangle");
  step->aCircle = Highlight(s, canvas, "ACircle", "Tool_circle");
  step->aBolt = Highlight(s, canvas, "ABolt", "Tool_bolt");
  step->aRiver = Highlight(s, canvas, "ARiver", "Tool_rivet");
  step->aMotor = Highlight(s, canvas, "AMotor", "Tool_motor");
  step->aJet = Highlight(s, canvas, "AJet", "Tool_jet");
  step->aExit = Highlight(s, canvas, "AExit", "PauseButton");
  step->aTrash = Highlight(s, canvas, "ATrash", "TrashButton");
  step->aChangeLayer = Highlight(s, canvas, "AChangeLayer", "ReverseButton");
  step->aChain = Highlight(s, canvas, "AChain", "ChainButton");
  step->aFixedChain = Highlight(s, canvas, "AFixedChain", "FixedChainButton");
  step->aUndo = Highlight(s, canvas, "AUndo", "UndoButton");
  step->aRedo = Highlight(s, canvas, "ARedo", "RedoButton");
  step->aCurLayer = Highlight(s, canvas, "ACurLayer", "LayerButton");
  step->aGroup = Highlight(s, canvas, "AGroup", "GroupButton");
  step->aSimulation = Highlight(s, canvas, "ASimulation", "PlayButton");

  const Vector2 square{-0.8290901f, 8.055374f};
  // Used twice: as the opening of the square mask and as the parent of the finger's target. Both
  // therefore stay together on the same spot of the play field.
  RectTransform* squareArea = WorldTarget(s, canvas, "SquareArea", square, {4.17f, 4.17f});
  // The finger comes from below right of the block's centre.
  RectTransform* squarePosition = Target(s, squareArea->transform(), "SquarePosition", {0.5f, 0.5f}, {0, 0}, {2, 2}, 0);

  SceneObject* touchMask = Mask(s, canvas, "TouchMask", {});
  SceneObject* maskTools = Mask(s, canvas, "TouchMaskToolsButton", {Rt(s.Find("ToolsPanelShowButton"))});
  SceneObject* maskSquare = Mask(s, canvas, "TouchMaskSquare", {squareArea});
  SceneObject* finger = Finger(s, canvas, "Finger");

  TreaningMessage* tm = MessagePanel(s, canvas);
  // No skip button here: SkipPart1 is offered only in the first tutorial.
  ExitControls(s, canvas, tm, false);
  VideoView(s, canvas, tm);

  step->touchMask = touchMask;
  step->touchMaskToolsButton = maskTools;
  step->touchMaskSquare = maskSquare;
  step->finger = finger;
  step->posToolsButton = ToolsTabTarget(s);
  step->squarePosition = squarePosition;
  // The button is created inside MessagePanel, which returns only the message component, so it is
  // fetched by name from the panel. If it is not found, the step's field is simply left unset.
  if (Transform* back = tm->messagePanel ? tm->messagePanel->transform()->Find("BackButton") : nullptr)
    step->BackButton = back->gameObject();
  touchMask->SetActive(true);
}

}  // namespace cw
