/*
 * Builds the cloud dialog and connects its buttons to GPS for signing in and out and to
 * GPSGameCloud for loading and saving. Results come back in two ways: sign-in changes arrive as
 * the eAuthenticated event, which updates signIn and the buttons, while Update polls the user name
 * and the last message. Create also adds the two service components to the scene when they are
 * missing, since the button handlers do nothing without them.
 */
#include "online/GPSDialog.h"

#include "audio/SoundManager.h"
#include "core/EventManager.h"
#include "online/GPS.h"
#include "online/GPSGameCloud.h"
#include "platform/engine/Scene.h"
#include "platform/services/GameServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "text/LocalizationText.h"
#include "ui/Dialog.h"
#include "ui/MenuStyle.h"

namespace cw {

namespace {
// Finds the label through the child named "Text"; a null object, a missing child or a child
// without UIText gives null.
UIText* LabelOf(SceneObject* o) {
  Transform* t = o ? o->transform()->Find("Text") : nullptr;
  return t ? t->gameObject()->GetComponent<UIText>() : nullptr;
}
}  // namespace

void GPSDialog::Start() {
  dialog_ = GetComponent<Dialog>();
  // The client outlives screens: a player signed in on another screen is signed in here too.
  signIn = GameServices::Get().authenticated();
  UpdateView();
  // The event tells only of changes, so the present state had to be read from the service above.
  EventManager::Subscribe(GPS::eAuthenticated, EventManager::dfnObj(this, &GPSDialog::OnAthenticated));
}

void GPSDialog::OnDestroy() {
  // Undoes the subscription made in Start with the same object and method; otherwise the event
  // would still call this dialog after its end.
  EventManager::Unsubscribe(GPS::eAuthenticated, EventManager::dfnObj(this, &GPSDialog::OnAthenticated));
}

void GPSDialog::OnAthenticated(const std::any& arg) {
  // The pointer form of any_cast gives null for another type instead of throwing, and signIn then
  // keeps its value.
  if (const bool* b = std::any_cast<bool>(&arg)) signIn = *b;
  UpdateView();
}

void GPSDialog::Update() {
  const GPSGameCloud* cloud = GPSGameCloud::instance();
  // Polled each frame, because GPSGameCloud sets lastMessage without sending an event.
  if (UIText* m = messageText.get())
    m->text = cloud && !cloud->lastMessage.empty() ? LocalizationText::GetText(cloud->lastMessage) : "";
  if (UIText* s = statusText.get()) {
    const GameServices& gs = GameServices::Get();
    // Being signed in with an empty user name still reads "Not signed in", although the button
    // offers "Sign out".
    s->text = signIn && !gs.userName().empty() ? LocalizationText::Format("Signed in as {0}", gs.userName())
                                               : LocalizationText::GetText("Not signed in");
  }
}

void GPSDialog::UpdateView() {
  const GPSGameCloud* cloud = GPSGameCloud::instance();
  // In file-exchange mode the label and both buttons keep whatever state they have.
  if (cloud && cloud->fileExchange) return;
  if (UIText* t = LabelOf(singInButton.get()))
    t->text = LocalizationText::GetText(signIn ? "Sign out" : "Sign in");
  // Loading needs both a signed-in player and canLoad; saving below follows the same rule with
  // canSave.
  if (Button* b = loadButton.get()) b->interactable = signIn && canLoad;
  if (Button* b = saveButton.get()) b->interactable = signIn && canSave;
}

void GPSDialog::OnSignInButton() {
  if (GPS* gps = GPS::instance()) {
    if (signIn)
      gps->SignOut();
    else
      gps->SignIn();
  }
  // signIn changes only through OnAthenticated, so while a sign-in is still unanswered this draws
  // the old state again, and the event brings the new one.
  UpdateView();
}

void GPSDialog::OnLoadButton() {
  // The routine is started on the cloud component, not on this dialog. A press during another load
  // or save ends at once on busy_.
  if (GPSGameCloud* c = GPSGameCloud::instance()) c->StartRoutine(c->coLoadFullGame());
}

void GPSDialog::OnSaveButton() {
  if (GPSGameCloud* c = GPSGameCloud::instance()) c->StartRoutine(c->coSaveFullGame());
}

void GPSDialog::OnSaveToFileButton() {
  if (GPSGameCloud* c = GPSGameCloud::instance()) c->StartRoutine(c->coSaveToFileFullGame());
}

void GPSDialog::OnGPSDialog() { Show(true); }
void GPSDialog::OnCloseDialog() { Show(false); }

void GPSDialog::Show(bool isShow) {
  // dialog_ is filled in Start; the lookup serves a call that comes before it, such as right after
  // Create.
  if (Dialog* d = dialog_ ? dialog_.get() : GetComponent<Dialog>()) d->Show(isShow);
}

GPSDialog* GPSDialog::Create(Canvas* canvas) {
  Scene* s = canvas->scene();
  // Looked up first, so that a second dialog in the same scene shares the client and its states.
  if (!s->FindObjectOfType<GPS>(true)) s->CreateObject("GPS")->AddComponent<GPS>();
  if (!s->FindObjectOfType<GPSGameCloud>(true)) s->CreateObject("GPSGameCloud")->AddComponent<GPSGameCloud>();

  Dialog* d = Dialog::Create(canvas, "GPSDialog", "Cloud save", {640, 560});
  // The service components above remain in the scene even when no dialog could be made.
  if (!d) return nullptr;
  Transform* content = d->transform()->Find("Content");
  auto* g = d->gameObject()->AddComponent<GPSDialog>();
  Ref<GPSDialog> self = g;
  auto wire = [&](Button* b, void (GPSDialog::*fn)()) {
    // The listener holds copies of self and fn, since it runs long after Create has returned, and
    // tests self in case the dialog is gone.
    b->onClick.AddListener([self, fn] {
      SoundManager::Button();
      if (self) (self.get()->*fn)();
    });
  };

  UIText* status = UIFactory::CreateText(content, "GPSStatus", "Not signed in", 30, {560, 44}, UIStyle::kText);
  status->GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -10}, {560, 44});
  // The text takes no pointer hits, so it cannot catch presses meant for a control.
  status->raycastTarget = false;
  g->statusText = status;
  Button* sign = UIFactory::CreateButton(content, "GPSSignInButton", "Sign in", {420, 76},
                                         Color::Hex(0x4a89dc));
  sign->GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -64}, {420, 76});
  wire(sign, &GPSDialog::OnSignInButton);
  // Kept as a scene object, since UpdateView only needs to reach its label through LabelOf.
  g->singInButton = sign->gameObject();
  Button* load = UIFactory::CreateButton(content, "GPSLoadButton", "Load", {200, 76}, MenuStyle::kPlay);
  // Offsets of -110 and 110 with a width of 200 leave a gap of 20 between the two buttons and span
  // 420, the width of the sign-in button above.
  load->GetComponent<RectTransform>()->Place({0.5f, 1}, {-110, -156}, {200, 76});
  wire(load, &GPSDialog::OnLoadButton);
  g->loadButton = load;
  Button* save = UIFactory::CreateButton(content, "GPSSaveButton", "Save", {200, 76});
  save->GetComponent<RectTransform>()->Place({0.5f, 1}, {110, -156}, {200, 76});
  wire(save, &GPSDialog::OnSaveButton);
  g->saveButton = save;
  UIText* message = UIFactory::CreateText(content, "GPSMessage", "", 24, {560, 40}, UIStyle::kSoftText);
  message->GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -244}, {560, 40});
  message->raycastTarget = false;
  g->messageText = message;

  // Made a child of the dialog itself rather than of Content, and stretched to cover all of it. It
  // starts hidden; GPSGameCloud::WaitPanel shows it while a load or save runs.
  UIImage* wait = UIFactory::CreatePanel(d->transform(), "GPSWaitPanel", {640, 560}, Color::Hex(0x141c2c, 0.85f));
  wait->GetComponent<RectTransform>()->Stretch();
  UIText* waitText = UIFactory::CreateText(wait->transform(), "Text", "Please wait...", 36, {500, 60});
  waitText->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {500, 60});
  wait->gameObject()->SetActive(false);
  g->waitPanel = wait->gameObject();

  Button* close = d->AddButton("GPSCloseButton", "Close", MenuStyle::kMenu);
  wire(close, &GPSDialog::OnCloseDialog);
  return g;
}

}  // namespace cw
