#include "content/screens/PlayScene.h"

#include <string>

#include "build/BackPanel.h"
#include "build/Layers.h"
#include "build/ObjectBuilder.h"
#include "build/SnapGrid.h"
#include "build/ZOrder.h"
#include "camera/CameraController.h"
#include "content/Screens.h"
#include "content/screens/PlayDialogs.h"
#include "core/InputSystem.h"
#include "game/GameController.h"
#include "game/LevelCheck.h"
#include "game/LevelLoader.h"
#include "game/MachineStore.h"
#include "game/ObjectsHolder.h"
#include "game/PlayTimer.h"
#include "game/PlayedTime.h"
#include "game/RunRecorder.h"
#include "online/OnlineScreens.h"
#include "ui/TouchController.h"
// mechanisms
#include "build/Highlight.h"
#include "mechanisms/ChainController.h"
#include "mechanisms/HingeManager.h"
#include "mechanisms/MotorControlPin.h"
#include "mechanisms/MotorRotate.h"
#include "mechanisms/MotorSwitch.h"
#include "mechanisms/MotorsManager.h"
#include "mechanisms/MotorsPanel.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/PanelTween.h"
// records
#include "persistence/SolutionStorage.h"
#include "persistence/UndoneManager.h"
#include "platform/engine/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "ui/BuildGroupButtons.h"
#include "ui/ErrorMessage.h"
#include "ui/PlaySceneToolbars.h"
#include "ui/ShortMessage.h"
#include "ui/SimulationGroupButtons.h"
#include "ui/SolvedLevelDialog.h"
#include "ui/ToolsPanel.h"
#include "ui/WinDialog.h"

namespace cw {

namespace {

// The ground fills the panel below its top, so no panel shows under it.
constexpr float kGroundHeight = PlayScene::kGroundTop + PlayScene::kPanelSize.y / 2;

// ---- mechanisms: what connectors and motors need on this screen

// Connectors join parts to the panel: it is a body like theirs, a static one.
void MakeBackPanelJoinable(SceneObject* panel, SpriteRenderer* sprite) {
  panel->AddComponent<Rigidbody2D>()->SetBodyType(Rigidbody2D::BodyType::Static);
  panel->AddComponent<Highlight>()->spriteRenderer = sprite;
  panel->AddComponent<HingeManager>();
}

// Box2D settings for machines: more iterations keep long riveted beams and stacks stiff, and
// wheels on their axles under a motor's full torque.
void SetMachinePhysics(Scene& s) {
  PhysicsWorld* world = PhysicsWorld::Of(&s);
  world->velocityIterations = PlayScene::kVelocityIterations;
  world->positionIterations = PlayScene::kPositionIterations;
}

constexpr float kSwitchSize = 66;
constexpr float kSwitchGap = 78;
constexpr float kKnobSize = 70;
constexpr float kKnobTravel = 110;

// One switch of the motor panel: a coloured disc with the motor number's colour and a pin that
// pops out above it while the switch is on. The pin comes first, so the disc covers it when hidden;
// both hang on the switch's own object, which the panel shows and hides.
SceneObject* MakeMotorSwitch(Scene& s, Transform* panel, int i) {
  SceneObject* o = s.CreateObject("MotorSwitch" + std::to_string(i), panel);
  o->AddComponent<RectTransform>()->Place({0, 0.5f}, {kSwitchGap * float(i), 0}, {kSwitchSize, kSwitchSize});

  SceneObject* pin = s.CreateObject("Pin", o->transform());
  auto* pinRt = pin->AddComponent<RectTransform>();
  pinRt->Place({0.5f, 0.5f}, {0, 0}, {18, 18});
  auto* pinImage = pin->AddComponent<UIImage>();
  pinImage->shape = ImageShape::Circle;
  pinImage->color = Color::Hex(0xfff4c2, 0);  // shown by its switch
  pinImage->raycastTarget = false;

  SceneObject* disc = s.CreateObject("Disc", o->transform());
  disc->AddComponent<RectTransform>()->Stretch();
  auto* image = disc->AddComponent<UIImage>();
  image->shape = ImageShape::Circle;
  image->color = Color::white().WithAlpha(0.5f);
  image->outlineWidth = 4;
  image->outlineColor = Color::Hex(0xf4f7fb, 0.9f);
  image->shadowColor = Color(0, 0, 0, 0.35f);
  image->shadowSoftness = 6;
  disc->AddComponent<Button>();
  auto* sw = disc->AddComponent<MotorSwitch>();
  sw->image = image;
  auto* slide = pin->AddComponent<PanelTween>();
  slide->showPosition = {0, kSwitchSize * 0.5f + 14};
  slide->hidePosition = {0, 0};
  slide->duration = sw->duration;
  slide->ease = Ease::OutBack;
  sw->pinTween = slide;
  return o;
}

// The knob on its track: held and pushed left or right it drives the coupled motors.
SceneObject* MakeMotorKnob(Scene& s, Transform* panel, float x) {
  SceneObject* o = s.CreateObject("MotorRotate", panel);
  o->AddComponent<RectTransform>()->Place({0, 0.5f}, {x, 0}, {2 * kKnobTravel + kKnobSize, kKnobSize});

  SceneObject* track = s.CreateObject("Track", o->transform());
  track->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {2 * kKnobTravel + kKnobSize, 22});
  auto* trackImage = track->AddComponent<UIImage>();
  trackImage->shape = ImageShape::Rounded;
  trackImage->cornerRadius = 11;
  trackImage->color = Color::Hex(0x1b2536, 0.85f);
  trackImage->outlineWidth = 2;
  trackImage->outlineColor = Color::Hex(0xf4f7fb, 0.35f);
  trackImage->raycastTarget = false;

  // The speed the motors have built up, growing from the centre towards the knob.
  SceneObject* speed = s.CreateObject("MotorSpeed", track->transform());
  auto* speedRt = speed->AddComponent<RectTransform>();
  speedRt->Place({0.5f, 0.5f}, {0, 0}, {0, 12});
  auto* speedImage = speed->AddComponent<UIImage>();
  speedImage->shape = ImageShape::Rounded;
  speedImage->cornerRadius = 6;
  speedImage->color = Color::Hex(0x7fd66b, 0.9f);
  speedImage->raycastTarget = false;

  SceneObject* pin = s.CreateObject("MotorControlPin", o->transform());
  pin->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {6, 34});
  auto* pinImage = pin->AddComponent<UIImage>();
  pinImage->shape = ImageShape::Rounded;
  pinImage->cornerRadius = 3;
  pinImage->color = Color::Hex(0xf4f7fb, 0.7f);
  pinImage->raycastTarget = false;
  pin->AddComponent<MotorControlPin>();

  // The knob: its cap, and under the cap a halo that lights up while it is held; both move with it.
  SceneObject* knob = s.CreateObject("Knob", o->transform());
  auto* knobRt = knob->AddComponent<RectTransform>();
  knobRt->Place({0.5f, 0.5f}, {0, 0}, {kKnobSize, kKnobSize});
  SceneObject* glow = s.CreateObject("TouchView", knob->transform());
  glow->AddComponent<RectTransform>()->Stretch(-12, -12, -12, -12);
  auto* glowImage = glow->AddComponent<UIImage>();
  glowImage->shape = ImageShape::Circle;
  glowImage->color = Color::Hex(0xfff1c2, 0);
  glowImage->raycastTarget = false;
  SceneObject* cap = s.CreateObject("Cap", knob->transform());
  cap->AddComponent<RectTransform>()->Stretch();
  auto* knobImage = cap->AddComponent<UIImage>();
  knobImage->shape = ImageShape::Circle;
  knobImage->color = Color::Hex(0xffc145);
  knobImage->gradient = true;
  knobImage->gradientTop = Color::Hex(0xffe08a);
  knobImage->outlineWidth = 4;
  knobImage->outlineColor = Color::Hex(0x8a5a00, 0.9f);
  knobImage->shadowColor = Color(0, 0, 0, 0.4f);
  knobImage->shadowSoftness = 6;

  auto* rotate = o->AddComponent<MotorRotate>();
  rotate->rectTransform = knobRt;
  rotate->touchView = glowImage;
  rotate->maxShift = kKnobTravel;
  rotate->speedView = speedRt;
  Ref<MotorRotate> ref = rotate;
  auto* trigger = knob->AddComponent<EventTrigger>();
  trigger->AddListener(EventTriggerType::PointerDown, [ref](PointerEventData&) {
    if (ref) ref->OnDown();
  });
  trigger->AddListener(EventTriggerType::PointerUp, [ref](PointerEventData&) {
    if (ref) ref->OnUp();
  });
  return o;
}

// The motor panel at the bottom left: one switch per motor number, then the knob.
void MakeMotorsPanel(Scene& s, SceneObject* canvas) {
  SceneObject* o = s.CreateObject("MotorsPanel", canvas->transform());
  o->AddComponent<RectTransform>()->Place({0, 0}, {60 + kSwitchSize / 2, 66}, {1, kKnobSize});
  auto* panel = o->AddComponent<MotorsPanel>();
  for (int i = 0; i < PlayScene::kMotorSwitches; ++i) panel->motors.emplace_back(MakeMotorSwitch(s, o->transform(), i));
  const float knobX = kSwitchGap * float(PlayScene::kMotorSwitches - 1) + kSwitchSize / 2 + 50 + kKnobTravel + kKnobSize / 2;
  panel->motorRotate = MakeMotorKnob(s, o->transform(), knobX);
  // The pool reads the panel's switch count when it wakes.
  o->AddComponent<MotorsManager>();
}

// ---- end of mechanisms

BoxCollider2D* MakeBackPanel(Scene& s) {
  SceneObject* o = s.CreateObject("BackgroundPanel");
  o->SetTag(BackPanel::kTag);
  // Never an overlap for the placement check, never a contact for the parts.
  o->SetLayer(Layers::NonOverlap);
  o->transform()->SetPosition({0, 0, 50});
  o->AddComponent<BackPanel>();
  auto* sr = o->AddComponent<SpriteRenderer>(SpriteShape::Box, Color::Hex(0x3d5a73), PlayScene::kPanelSize);
  sr->borderWidth = 0;
  sr->sortingOrder = -100;
  auto* bc = o->AddComponent<BoxCollider2D>();
  bc->SetSize(PlayScene::kPanelSize);
  bc->SetTrigger(true);
  MakeBackPanelJoinable(o, sr);
  return bc;
}

void MakeCamera(Scene& s, BoxCollider2D* backCollider) {
  SceneObject* o = s.CreateObject("Main Camera");
  o->SetTag("MainCamera");
  o->transform()->SetPosition({0, 0, -100});
  auto* cam = o->AddComponent<Camera>();
  cam->orthographicSize = 10;
  cam->backgroundColor = Color::Hex(0x2b3a4a);
  auto* cc = o->AddComponent<CameraController>();
  cc->backCollider = backCollider;
  Scene* scene = &s;
  cc->runControls = [scene] { return PlaySceneToolbars::RunControls(*scene); };
}

void MakeGround(Scene& s) {
  SceneObject* o = s.CreateObject("Ground");
  o->transform()->SetPosition({0, PlayScene::kGroundTop - kGroundHeight / 2, 0});
  const Vector2 size{PlayScene::kPanelSize.x, kGroundHeight};
  auto* sr = o->AddComponent<SpriteRenderer>(SpriteShape::Box, Color::Hex(0x6b5540), size);
  sr->sortingOrder = -10;
  o->AddComponent<BoxCollider2D>()->SetSize(size);
}

Button* MakeCanvas(Scene& s, SceneObject** canvasOut) {
  SceneObject* canvas = s.CreateObject("GUICanvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<RectTransform>();

  Button* button = PlaySceneToolbars::Build(s, canvas->GetComponent<Canvas>());
  // The run clock, top centre; hidden until a run starts.
  SceneObject* clock = s.CreateObject("PlayTimer", canvas->transform());
  clock->AddComponent<RectTransform>()->Place({0.5f, 1}, {0, -50}, {320, 70});
  auto* clockText = clock->AddComponent<UIText>();
  clockText->text = PlayTimer::FormatTime(0);
  clockText->fontSize = 52;
  clockText->bold = true;
  clockText->raycastTarget = false;
  clock->AddComponent<PlayTimer>()->text = clockText;
  // Last, so that it draws over the other controls.
  ErrorMessage::Create(canvas->GetComponent<Canvas>());
  *canvasOut = canvas;
  return button;
}

// ---- records: undo and redo, the solution store, the toasts

constexpr Vector2 kUndoSize{92, 84};

Button* MakeUndoButton(Transform* canvas, const char* name, const char* glyph, float x) {
  Button* b = UIFactory::CreateButton(canvas, name, glyph, kUndoSize, Color::Hex(0x5c7fa3));
  b->GetComponent<RectTransform>()->Place({0, 1}, {x, -34}, kUndoSize);
  if (auto* label = b->transform()->Find("Text"))
    if (auto* t = label->gameObject()->GetComponent<UIText>()) {
      t->fontSize = 58;
      t->bestFit = false;
    }
  return b;
}

// The undo and redo buttons at the top left beside the pause button, in the corner the toolbars
// leave them; the build toolbar shows them in build mode only.
void MakeUndoButtons(Scene& s, SceneObject* canvas) {
  Button* undo = MakeUndoButton(canvas->transform(), "UndoButton", "\u21B6", 140);
  Button* redo = MakeUndoButton(canvas->transform(), "RedoButton", "\u21B7", 152 + kUndoSize.x);
  auto* manager = s.CreateObject("UndoneManager")->AddComponent<UndoneManager>();
  manager->undoneButton = undo;
  manager->redoneButton = redo;
  if (auto* bar = s.FindObjectOfType<BuildGroupButtons>(true)) {
    bar->undoButton = undo->gameObject();
    bar->redoButton = redo->gameObject();
    if (Transform* pause = canvas->transform()->Find("PauseButton")) bar->pauseButton = pause->gameObject();
  }
}

// ---- end of records

// The controller drives the strip, the toolbars and the end dialogs, which sit above it.
void WireControls(GameController::Controls& c) {
  c.showMode = [](bool build) {
    if (ToolsPanel* tools = ToolsPanel::instance()) tools->Mode(build);
    if (SimulationGroupButtons* sim = SimulationGroupButtons::instance()) sim->Show(!build);
    if (BuildGroupButtons* bar = BuildGroupButtons::instance()) bar->Show(build);
  };
  c.strip = []() -> PanelTween* {
    ToolsPanel* tools = ToolsPanel::instance();
    return tools ? tools->panelModeTween.get() : nullptr;
  };
  c.endPicture = [](bool custom) -> UIImage* {
    if (custom) {
      SolvedLevelDialog* d = SolvedLevelDialog::instance();
      return d ? d->screenshotImage.get() : nullptr;
    }
    WinDialog* d = WinDialog::instance();
    return d ? d->screenshotImage.get() : nullptr;
  };
  c.showEnd = [](bool custom) {
    if (custom) {
      if (SolvedLevelDialog* d = SolvedLevelDialog::instance()) d->Show(true);
    } else if (WinDialog* d = WinDialog::instance()) {
      d->Show(true);
    }
  };
}

}  // namespace

void PlayScene::Build(Scene& s) { BuildScreen(s, Kind{}); }

void PlayScene::BuildScreen(Scene& s, const Kind& kind) {
  BuildScope build(&s);
  BoxCollider2D* backCollider = MakeBackPanel(s);
  MakeCamera(s, backCollider);

  SceneObject* controller = s.CreateObject("GameController");
  auto* gc = controller->AddComponent<GameController>();
  gc->isSanboxScene = kind.isSanboxScene;
  gc->isLevelBuilder = kind.isLevelBuilder;
  gc->isCustomPlayScene = kind.isCustomPlayScene;
  gc->isFromLevelBuilder = kind.isFromLevelBuilder;
  WireControls(gc->controls);
  controller->AddComponent<InputSystem>();
  s.CreateObject("ObjectBuilder")->AddComponent<ObjectBuilder>();
  s.CreateObject("ZOrder")->AddComponent<ZOrder>();
  s.CreateObject("ObjectsHolder")->AddComponent<ObjectsHolder>();

  SceneObject* canvas = nullptr;
  Button* play = MakeCanvas(s, &canvas);
  s.CreateObject("TouchController")->AddComponent<TouchController>()->GUICanvas = canvas;
  PlaySceneToolbars::Connect(s);
  if (kind.puzzle()) {
    controller->AddComponent<PlayedTime>();
    PlayDialogs::Build(s);
    OnlineScreens::AddToPlayScene(s);
  }

  // mechanisms
  SetMachinePhysics(s);
  MakeMotorsPanel(s, canvas);
  s.CreateObject("ChainController")->AddComponent<ChainController>();
  // Behind the parts, over the panel.
  SceneObject* grid = s.CreateObject("SnapGrid");
  grid->transform()->SetPosition({0, 0, 40});
  grid->AddComponent<SnapGrid>()->sortingOrder = -50;

  // records
  s.CreateObject("SolutionStorage")->AddComponent<SolutionStorage>();
  MakeUndoButtons(s, canvas);
  // A level check plays the reference machine; the player's own stays as it was.
  if (!Screens::launchCheck()) s.CreateObject("MachineStore")->AddComponent<MachineStore>();
  ShortMessage::Create(canvas->GetComponent<Canvas>());

  // levels
  // The controller builds the level when the scene starts. Without a level to play the screen
  // keeps a plain ground, so that parts still have something to stand on.
  s.CreateObject("LevelLoader")->AddComponent<LevelLoader>();
  // The sandbox always stands on it; a custom level brings its own ground.
  if (kind.isSanboxScene || (kind.puzzle() && !LevelLoader::HasLevel(GameController::curLevel))) MakeGround(s);
  // Last: it replays on a screen whose controller has built the level.
  if (kind.puzzle() || kind.isCustomPlayScene) s.CreateObject("RunRecorder")->AddComponent<RunRecorder>();
  if (kind.puzzle() && Screens::launchCheck())
    s.CreateObject("LevelCheck")->AddComponent<LevelCheck>()->playButton = play;
}

}  // namespace cw
