/*
 * Assembles the start menu in three stages: the widgets are created under one canvas, a layout
 * callback positions nearly all of them for landscape or upright, and the dialogs go on last,
 * above the dimmer. The callback runs apart from the code that creates the widgets, so it holds
 * Ref handles and tests each before use. It finds the cloud button and the two side captions by
 * object name, which ties those names to the layout. Only the credits and settings buttons get
 * click listeners here; play, sandbox, editor, tutorial and community each carry a component of
 * their own instead.
 */
#include "content/screens/StartScene.h"

#include "audio/SoundManager.h"
#include "content/screens/MenuScreen.h"
#include "online/CommunityLevels.h"
#include "online/OnlineScreens.h"
#include "core/OnlineSettings.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "text/Localize.h"
#include "tutorial/TrainingButton.h"
#include "ui/CreditsDialog.h"
#include "ui/Dialog.h"
#include "ui/GameTitle.h"
#include "ui/MenuStyle.h"
#include "ui/NavigationButtons.h"
#include "ui/QuitDialog.h"
#include "ui/ScreenOrientation.h"
#include "ui/SettingsDialog.h"
#include "ui/StartPlayButton.h"

namespace cw {

// The order matters: widgets must exist before their rects are collected for the layout, and they
// must precede MenuScreen::End for the dimmer to cover them. Sizes given at creation are mostly
// starting values, since the layout callback sets size and position again.
void StartScene::Build(Scene& s) {
  BuildScope build(&s);
  Canvas* canvas = MenuScreen::Begin(s);
  Transform* root = canvas->transform();

  SceneObject* title = s.CreateObject("Title", root);
  // Kept as a Ref, like the text below, because the layout callback copies it and uses it after
  // this function has returned.
  Ref<RectTransform> titleRect = title->AddComponent<RectTransform>();
  Ref<GameTitle> titleText = title->AddComponent<GameTitle>();
  titleText->raycastTarget = false;

  UIText* tagline = UIFactory::CreateText(root, "Tagline", "Build it. Run it. Solve it.", 34, {800, 50},
                                          UIStyle::kSoftText);
  tagline->raycastTarget = false;
  Localize::Add(tagline);
  tagline->shadowColor = Color(0, 0, 0, 0.4f);
  tagline->shadowOffset = {0, -2};

  // The one thing to press: big, round, in the middle.
  const float play = 220;
  Button* b = UIFactory::CreateButton(root, "PlayButton", "", {play, play}, MenuStyle::kPlay);
  UIImage* face = b->GetComponent<UIImage>();
  face->shape = ImageShape::Circle;
  face->outlineWidth = 7;
  face->outlineColor = Color::Hex(0xf4fff6);
  face->shadowOffset = {0, -9};
  UIIcon* icon = UIIcon::Create(b->transform(), "Icon", IconKind::Play);
  icon->GetComponent<RectTransform>()->Stretch(52, 50, 44, 50);
  icon->shadowColor = Color(0, 0, 0, 0.25f);
  icon->shadowOffset = {0, -4};
  b->gameObject()->AddComponent<StartPlayButton>();

  // The two other ways to play, beside play: the sandbox and the level editor.
  const float side = 150;
  // The caption is a sibling of its button under the root, not a child, so it doesn't follow when
  // the button moves. Its name must stay the button's name plus "Label": the layout looks it up
  // that way and silently leaves it unplaced if the lookup fails.
  auto beside = [&](const char* name, IconKind kind, const char* label) {
    Button* r = MenuScreen::RoundButton(root, name, kind, side);
    UIText* t = UIFactory::CreateText(root, std::string(name) + "Label", label, 28, {260, 40});
    t->bold = true;
    t->wrap = false;
    t->bestFit = true;
    t->raycastTarget = false;
    t->shadowColor = Color(0, 0, 0, 0.4f);
    t->shadowOffset = {0, -2};
    return r;
  };
  Button* sandbox = beside("SandBoxButton", IconKind::Sandbox, "Sandbox");
  sandbox->gameObject()->AddComponent<SandBoxButton>();
  Button* editor = beside("LevelBuilderButton", IconKind::Editor, "Level editor");
  editor->gameObject()->AddComponent<LevelBuilderButton>();

  Button* credits = UIFactory::CreateButton(root, "CreditsButton", "Credits", {220, 80}, MenuStyle::kRoundButton);
  if (Transform* label = credits->transform()->Find("Text")) {
    UIText* t = label->gameObject()->GetComponent<UIText>();
    t->color = MenuStyle::kRoundIcon;
    t->shadowColor = Color::clear();
    Localize::Add(t);
  }

  // Has to come before the lookup of "CloudButton" below; if no such object is found, the layout
  // skips its placement.
  OnlineScreens::AddCloudButton(canvas);
  // The first tutorial again, whenever the player wants it.
  Button* training = UIFactory::CreateButton(root, "TrainingButton", "Tutorial", {220, 80}, MenuStyle::kRoundButton);
  if (Transform* label = training->transform()->Find("Text")) {
    UIText* t = label->gameObject()->GetComponent<UIText>();
    t->color = MenuStyle::kRoundIcon;
    t->shadowColor = Color::clear();
    Localize::Add(t);
  }
  training->gameObject()->AddComponent<TrainingButton>();
  // The levels others shared, when a game server is set.
  Button* community = UIFactory::CreateButton(root, "CommunityButton", "Community levels", {220, 80}, MenuStyle::kRoundButton);
  if (Transform* label = community->transform()->Find("Text")) {
    UIText* t = label->gameObject()->GetComponent<UIText>();
    t->color = MenuStyle::kRoundIcon;
    t->shadowColor = Color::clear();
    t->bestFit = true;
    Localize::Add(t);
  }
  community->gameObject()->AddComponent<CommunityButton>();
  // The button is created either way and only hidden without a server, so the layout can place it
  // unconditionally. The setting is read once, while the menu is built.
  community->gameObject()->SetActive(!OnlineSettings::GameServer().empty());
  // The settings: a cog in the top left corner.
  Button* settings = MenuScreen::RoundButton(root, "SettingsButton", IconKind::Cog, 88);
  // Placed here and not in the layout, as this corner spot is the same in both orientations.
  settings->GetComponent<RectTransform>()->Place({0, 1}, {MenuStyle::kEdge, -MenuStyle::kEdge}, {88, 88});

  // Landscape: the title over a row of sandbox, play and editor, three buttons in the bottom
  // corners. Upright: a smaller title, the sandbox and editor under play, narrower bottom buttons.
  auto rect = [](Component* c) { return Ref<RectTransform>(c ? c->GetComponent<RectTransform>() : nullptr); };
  Transform* cloud = root->Find("CloudButton");
  const Ref<RectTransform> taglineRect = rect(tagline), playRect = rect(b), sandboxRect = rect(sandbox),
                           editorRect = rect(editor), creditsRect = rect(credits), trainingRect = rect(training),
                           communityRect = rect(community),
                           cloudRect = cloud ? cloud->gameObject()->GetComponent<RectTransform>() : nullptr;
  const Ref<Canvas> canvasRef = canvas;
  // Captures by value, because the locals are gone by the time of a later call. The canvas must
  // already have its ScreenOrientation at this point.
  canvas->GetComponent<ScreenOrientation>()->AddLayout([=](bool upright) {
    const float playY = upright ? 0 : -118;
    if (titleRect)
      titleRect->Place({0.5f, 0.5f}, {0, upright ? 320.0f : 182.0f},
                       {upright ? 680.0f : 960.0f, upright ? 130.0f : 190.0f});
    if (titleText) titleText->fontSize = upright ? 104 : 150;
    if (taglineRect) taglineRect->Place({0.5f, 0.5f}, {0, upright ? 220.0f : 56.0f}, {upright ? 680.0f : 800.0f, 50});
    if (playRect) playRect->Place({0.5f, 0.5f}, {0, playY}, {play, play});
    // Upright, the pair sits 30 below the play button: 0 - 110 - 30 - 75 gives a centre of -215,
    // and the captions land at -215 - 75 - 30 = -320. In landscape the pair shares play's height
    // of -118, with captions at -223.
    const float besideX = upright ? 170 : 300, besideY = upright ? playY - play / 2 - 30 - side / 2 : playY;
    auto placeBeside = [&](const Ref<RectTransform>& r, float x) {
      if (!r) return;
      r->Place({0.5f, 0.5f}, {x, besideY}, {side, side});
      if (Transform* label = canvasRef ? canvasRef->transform()->Find(r->gameObject()->name() + "Label") : nullptr)
        if (RectTransform* l = label->gameObject()->GetComponent<RectTransform>())
          l->Place({0.5f, 0.5f}, {x, besideY - side / 2 - 30}, {260, 40});
    };
    placeBeside(sandboxRect, -besideX);
    placeBeside(editorRect, besideX);
    const Vector2 corner{upright ? 200.0f : 220.0f, 80};
    if (trainingRect) trainingRect->Place({0, 0}, {MenuStyle::kEdge, MenuStyle::kEdge}, corner);
    if (creditsRect) creditsRect->Place({1, 0}, {-MenuStyle::kEdge, MenuStyle::kEdge}, corner);
    if (communityRect) {
      // Upright, the community button takes a second row, 16 above the 80 high bottom one. In
      // landscape it moves 240 inwards from credits, which is the 220 button width plus a gap of
      // 20; the cloud button mirrors this beside the tutorial button.
      if (upright)
        communityRect->Place({0.5f, 0}, {0, MenuStyle::kEdge + corner.y + 16}, corner);
      else
        communityRect->Place({1, 0}, {-MenuStyle::kEdge - 240, MenuStyle::kEdge}, corner);
    }
    if (cloudRect) {
      if (upright)
        cloudRect->Place({0.5f, 0}, {0, MenuStyle::kEdge}, corner);
      else
        cloudRect->Place({0, 0}, {MenuStyle::kEdge + 240, MenuStyle::kEdge}, corner);
    }
  });

  // A menu widget created after this call would not be covered by the dimmer.
  MenuScreen::End(s, canvas);
  // Over the dimmer, like every dialog.
  Dialog* dialog = CreditsDialog::Create(canvas);
  OnlineScreens::AddCloud(s, canvas);
  // Both listeners outlive this function, so they share a Ref and check it before showing or
  // hiding the dialog.
  Ref<Dialog> ref = dialog;
  credits->onClick.AddListener([ref] {
    SoundManager::Button();
    if (ref) ref->Show(true);
  });
  dialog->onCancel = [ref] {
    SoundManager::Button();
    if (ref) ref->Show(false);
  };
  // Escape on the menu asks first.
  QuitDialog::Create(canvas);
  Ref<SettingsDialog> options = SettingsDialog::Create(canvas);
  settings->onClick.AddListener([options] {
    SoundManager::Button();
    if (options) options->Show(true);
  });
}

}  // namespace cw
