/*
 * Plays a recorded video inside a panel, driven by its own clock, position_, which advances with
 * unscaled frame time. Open builds the view or reuses the open one and hands the path to Load,
 * which either waits for the recorder or opens the decoder and shows the first frame. Update then
 * decodes frames until the picture catches up with the clock, and Refresh copies the state into
 * the label, time text and scrub bar. SeekTo moves decoder and clock together. While waiting_ is
 * set, Update polls ScreenRecorder instead of playing.
 */
#include "platform/services/RecordingPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/render/Image.h"
#include "platform/services/ScreenRecorder.h"
#include "platform/services/SystemShell.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

namespace cw {

namespace {

constexpr Vector2 kPanel{960, 650};
// 880 by 495 is 16:9. Centred 10 units above the middle, the video ends at -237.5, and the 60-unit
// buttons centred on kRowY start at -238, just below it.
constexpr Vector2 kVideo{880, 495};
constexpr float kRowY = -268;

// Rounds to the nearest second and clamps negatives to zero: 75.6 becomes 76 and prints as "1:16".
std::string Clock(double seconds) {
  const int s = std::max(0, int(seconds + 0.5));
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d:%02d", s / 60, s % 60);
  return buf;
}

// Finds the caption by the child name "Text". A button without such a child gives null, and
// Refresh then leaves the caption alone.
UIText* LabelOf(Button* b) {
  Transform* t = b ? b->transform()->Find("Text") : nullptr;
  return t ? t->gameObject()->GetComponent<UIText>() : nullptr;
}

}  // namespace

RecordingPlayer* RecordingPlayer::Current() {
  Scene* s = SceneManager::Current();
  return s ? s->FindObjectOfType<RecordingPlayer>() : nullptr;
}

RecordingPlayer* RecordingPlayer::Open(const std::string& path, bool waitForFile) {
  Scene* s = SceneManager::Current();
  if (!s) return nullptr;
  if (RecordingPlayer* open = Current()) {
    // Must be set before Load, which reads waiting_ to choose between showing the waiting message
    // and opening the file.
    open->waiting_ = waitForFile;
    open->Load(path);
    return open;
  }
  Canvas* canvas = UIFactory::CreateCanvas(s, "RecordingPlayer", 50);
  canvas->matchWidthOrHeight = 1;
  Transform* root = canvas->transform();
  auto* player = canvas->gameObject()->AddComponent<RecordingPlayer>();
  // The listeners below hold this reference and test it before use, so a press that arrives after
  // the view is gone does nothing.
  Ref<RecordingPlayer> self = player;

  // The dimmer takes every press, so nothing behind the view reacts while it is open.
  SceneObject* dim = s->CreateObject("Dim", root);
  dim->AddComponent<RectTransform>()->Stretch();
  dim->AddComponent<UIImage>()->color = Color(0, 0, 0, 0.7f);

  UIImage* panel = UIFactory::CreatePanel(root, "Panel", kPanel);
  panel->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, kPanel);
  Transform* p = panel->transform();
  UIText* title = UIFactory::CreateText(p, "Title", "Last recording", 34, {600, 50});
  title->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, kPanel.y / 2 - 40}, {600, 50});
  title->bold = true;
  title->raycastTarget = false;

  UIImage* screen = UIFactory::CreatePanel(p, "Screen", kVideo, Color::black());
  screen->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 10}, kVideo);
  screen->cornerRadius = 4;
  screen->raycastTarget = false;
  SceneObject* video = s->CreateObject("Video", screen->transform());
  video->AddComponent<RectTransform>()->Stretch();
  UIImage* image = video->AddComponent<UIImage>();
  image->shape = ImageShape::Texture;
  image->preserveAspect = true;
  image->raycastTarget = false;
  player->video_ = image;
  UIText* status = UIFactory::CreateText(screen->transform(), "Status", "", 30, {800, 60});
  status->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {800, 60});
  status->raycastTarget = false;
  player->status_ = status;

  // The inner lambda copies self and fn because it outlives this call; only the outer one may
  // capture by reference.
  auto wire = [&](Button* b, void (RecordingPlayer::*fn)()) {
    b->onClick.AddListener([self, fn] {
      if (self) (self.get()->*fn)();
    });
  };
  Button* close = UIFactory::CreateButton(p, "RecordingClose", "X", {48, 48}, Color::Hex(0xd9534f));
  close->GetComponent<RectTransform>()->Place({1, 1}, {-14, -14}, {48, 48});
  wire(close, &RecordingPlayer::Close);

  Button* play = UIFactory::CreateButton(p, "RecordingPlayPause", "Pause", {120, 60});
  play->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {-400, kRowY}, {120, 60});
  wire(play, &RecordingPlayer::TogglePlay);
  player->playLabel_ = LabelOf(play);

  // The scrub bar: press or drag anywhere on it to move there.
  UIImage* bar = UIFactory::CreatePanel(p, "RecordingScrubBar", {500, 22}, Color::Hex(0x1b2536));
  RectTransform* barRt = bar->GetComponent<RectTransform>();
  barRt->Place({0.5f, 0.5f}, {-70, kRowY}, {500, 22});
  bar->cornerRadius = 11;
  player->bar_ = barRt;
  SceneObject* fill = s->CreateObject("Fill", bar->transform());
  RectTransform* fillRt = fill->AddComponent<RectTransform>();
  // Both anchors lie on the bar's left edge and span its height, so sizeDelta.x is the plain width
  // of the fill. With the pivot on the left it grows to the right, which is how Refresh shows
  // progress.
  fillRt->SetAnchors({0, 0}, {0, 1});
  fillRt->pivot = {0, 0.5f};
  fillRt->sizeDelta = {0, 0};
  UIImage* fillImage = fill->AddComponent<UIImage>();
  fillImage->shape = ImageShape::Rounded;
  fillImage->cornerRadius = 11;
  fillImage->color = UIFactory::kButtonColor;
  fillImage->raycastTarget = false;
  player->fill_ = fillRt;
  auto* trigger = bar->gameObject()->AddComponent<EventTrigger>();
  Ref<RectTransform> barRef = barRt;
  auto scrub = [self, barRef](PointerEventData& d) {
    if (!self || !barRef) return;
    // The rectangle is read on each event, so the result follows the bar's current place on
    // screen. With the bar at x 200 and 500 wide, a press at 325 gives 0.25. Drags beyond the ends
    // give values outside 0..1, which SeekTo clamps.
    const Rect r = barRef->screenRect();
    if (r.width > 0) self->SeekTo((d.position.x - r.x) / r.width);
  };
  trigger->AddListener(EventTriggerType::PointerDown, scrub);
  trigger->AddListener(EventTriggerType::Drag, scrub);

  UIText* time = UIFactory::CreateText(p, "Time", "0:00 / 0:00", 26, {130, 50});
  time->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {255, kRowY}, {130, 50});
  time->raycastTarget = false;
  time->wrap = false;
  time->bestFit = true;
  player->time_ = time;

  Button* folder = UIFactory::CreateButton(p, "RecordingOpenFolder", "Show file", {140, 60}, Color::Hex(0x5c7fa3));
  folder->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {400, kRowY}, {140, 60});
  wire(folder, &RecordingPlayer::OpenFolder);

  player->waiting_ = waitForFile;
  player->Load(path);
  return player;
}

// Resets the playback state before choosing what to show, so nothing of the previous video's clock
// remains. While waiting, path_ keeps the path passed in, and Update compares it with the
// recorder's last path to notice a new file.
void RecordingPlayer::Load(const std::string& path) {
  decoder_.Close();
  path_ = path;
  playing_ = false;
  position_ = 0;
  framePts_ = -1;
  message_.clear();
  if (waiting_) {
    message_ = "Preparing the video...";
  } else {
    std::string error;
    if (path.empty()) {
      message_ = "Nothing recorded yet.";
    } else if (!decoder_.Open(path, error)) {
      Log::Warn("RecordingPlayer: %s", error.c_str());
      message_ = "This video cannot be played.";
    } else {
      // The image has the video's size and four channels, matching the RGBA buffer that
      // ShowNextFrame copies in. The view shares it, so later frames only replace its pixels.
      frame_ = std::make_shared<Image>(decoder_.Width(), decoder_.Height(), 4);
      if (UIImage* v = video_.get()) v->texture = frame_;
      ShowNextFrame();
      playing_ = true;
    }
  }
  Refresh();
}

// Decodes one frame and records its time; false means the decoder gave none, and the old picture
// stays. Pixels are copied only if the buffer sizes match, but framePts_ advances either way, so
// the loop in Update still makes progress.
bool RecordingPlayer::ShowNextFrame() {
  double pts = 0;
  if (!decoder_.NextFrame(rgba_, &pts)) return false;
  if (frame_ && rgba_.size() == frame_->pixels().size()) frame_->pixels() = rgba_;
  framePts_ = pts;
  ++framesShown_;
  return true;
}

void RecordingPlayer::Update() {
  // A video that plays, or a file the view waits for, moves without input.
  if (waiting_ || playing_) Engine::RequestFrame();
  if (waiting_) {
    // The recorder finishes the file on its worker; the view opens it once it is there.
    ScreenRecorder& rec = ScreenRecorder::Get();
    if (rec.LastRecordingPath() != path_) {
      // Cleared before Load, which would otherwise show the waiting message again instead of
      // opening the file.
      waiting_ = false;
      Load(rec.LastRecordingPath());
    } else if (!rec.IsRecording() && !rec.IsFinishing()) {
      // The worker is done and no new file came: the recording failed (the log says why).
      waiting_ = false;
      Load("");
      // Load("") has already set and drawn its own message for an empty path, so this one replaces
      // it and needs another Refresh.
      message_ = "The recording could not be written.";
      Refresh();
    }
    return;
  }
  if (playing_ && decoder_.IsOpen()) {
    position_ += Time::unscaledDeltaTime;
    // Falls back to 15 frames a second when the decoder reports no rate, which also avoids
    // dividing by zero.
    const double step = decoder_.FrameRate() > 0 ? 1 / decoder_.FrameRate() : 1.0 / 15;
    // Frames are shown when their time comes; a late frame loop skips ahead, never behind.
    while (framePts_ + step <= position_ + 1e-6) {
      if (!ShowNextFrame()) {
        playing_ = false;
        // At the end the clock is set to where the last frame runs out, dropping any overshoot
        // from a long frame.
        position_ = std::max(framePts_ + step, 0.0);
        break;
      }
    }
  }
  Refresh();
}

void RecordingPlayer::Refresh() {
  if (UIText* s = status_.get()) s->text = message_.empty() ? message_ : UIFactory::Text(message_);
  if (UIText* l = playLabel_.get()) l->text = UIFactory::Text(playing_ ? "Pause" : "Play");
  const double d = decoder_.Duration();
  // The shown time is capped at the duration, since the clock can run slightly past it.
  if (UIText* t = time_.get()) t->text = Clock(std::min(position_, d)) + " / " + Clock(d);
  if (RectTransform* f = fill_.get())
    if (RectTransform* b = bar_.get())
      f->sizeDelta.x = d > 0 ? float(std::clamp(position_ / d, 0.0, 1.0)) * b->sizeDelta.x : 0;
}

void RecordingPlayer::Play() {
  if (!decoder_.IsOpen()) return;
  // Play at the end starts again.
  if (position_ >= decoder_.Duration() - 1e-3) SeekTo(0);
  playing_ = true;
  Refresh();
}

void RecordingPlayer::Pause() {
  playing_ = false;
  Refresh();
}

void RecordingPlayer::TogglePlay() { playing_ ? Pause() : Play(); }

// Leaves playing_ as it is, so scrubbing works both paused and while playing.
void RecordingPlayer::SeekTo(float fraction) {
  if (!decoder_.IsOpen()) return;
  const double t = std::clamp(double(fraction), 0.0, 1.0) * decoder_.Duration();
  if (decoder_.Seek(t)) ShowNextFrame();
  // If the decoded frame lies after the requested time, the clock moves up to it: asking for 2.0
  // and getting a frame at 2.067 sets 2.067.
  position_ = std::max(t, framePts_);
  Refresh();
}

void RecordingPlayer::OpenFolder() {
  if (path_.empty()) return;
  // Opens the folder that holds the file, not the file itself.
  SystemShell::OpenUrl(SystemShell::FileUrl(std::filesystem::path(path_).parent_path().string()));
}

void RecordingPlayer::Close() {
  decoder_.Close();
  if (Scene* s = scene()) s->Destroy(gameObject());
}

}  // namespace cw
