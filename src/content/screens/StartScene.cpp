#include "content/screens/StartScene.h"

#include "content/screens/MenuScreen.h"
#include "online/OnlineScreens.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "ui/CreditsDialog.h"
#include "ui/Dialog.h"
#include "ui/GameTitle.h"
#include "ui/MenuStyle.h"
#include "ui/StartPlayButton.h"
#include "ui/UISound.h"
#include "tutorial/Localize.h"
#include "tutorial/TrainingButton.h"

namespace cw {

void StartScene::Build(Scene& s) {
  BuildScope build(&s);
  Canvas* canvas = MenuScreen::Begin(s);
  Transform* root = canvas->transform();

  SceneObject* title = s.CreateObject("Title", root);
  title->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 182}, {960, 190});
  title->AddComponent<GameTitle>()->raycastTarget = false;

  UIText* tagline = UIFactory::CreateText(root, "Tagline", "Build it. Run it. Solve it.", 34, {800, 50},
                                          UIStyle::kSoftText);
  tagline->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 56}, {800, 50});
  tagline->raycastTarget = false;
  Localize::Add(tagline);
  tagline->shadowColor = Color(0, 0, 0, 0.4f);
  tagline->shadowOffset = {0, -2};

  // The one thing to press: big, round, in the middle.
  const float play = 220;
  Button* b = UIFactory::CreateButton(root, "PlayButton", "", {play, play}, MenuStyle::kPlay);
  b->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, -118}, {play, play});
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

  Button* credits = UIFactory::CreateButton(root, "CreditsButton", "Credits", {220, 80}, MenuStyle::kRoundButton);
  credits->GetComponent<RectTransform>()->Place({1, 0}, {-MenuStyle::kEdge, MenuStyle::kEdge}, {220, 80});
  if (Transform* label = credits->transform()->Find("Text")) {
    UIText* t = label->gameObject()->GetComponent<UIText>();
    t->color = MenuStyle::kRoundIcon;
    t->shadowColor = Color::clear();
    Localize::Add(t);
  }

  OnlineScreens::AddCloudButton(canvas);
  // The first tutorial again, whenever the player wants it.
  Button* training = UIFactory::CreateButton(root, "TrainingButton", "Tutorial", {220, 80}, MenuStyle::kRoundButton);
  training->GetComponent<RectTransform>()->Place({0, 0}, {MenuStyle::kEdge, MenuStyle::kEdge}, {220, 80});
  if (Transform* label = training->transform()->Find("Text")) {
    UIText* t = label->gameObject()->GetComponent<UIText>();
    t->color = MenuStyle::kRoundIcon;
    t->shadowColor = Color::clear();
    Localize::Add(t);
  }
  training->gameObject()->AddComponent<TrainingButton>();

  MenuScreen::End(s, canvas);
  // Over the dimmer, like every dialog.
  Dialog* dialog = CreditsDialog::Create(canvas);
  OnlineScreens::AddCloud(s, canvas);
  Ref<Dialog> ref = dialog;
  credits->onClick.AddListener([ref] {
    UISound::Button();
    if (ref) ref->Show(true);
  });
}

}  // namespace cw
