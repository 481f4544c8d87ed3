#include "online/HelpVideoPlayer.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/render/Image.h"
#include "platform/resources/Resources.h"
#include "platform/ui/UIImage.h"
#include "platform/video/PageVideo.h"
#include "platform/video/VideoDecoder.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UILayout.h"

namespace cw {

HelpVideoPlayer::HelpVideoPlayer() = default;
HelpVideoPlayer::~HelpVideoPlayer() = default;

std::string HelpVideoPlayer::PathOf(const std::string& id) {
  // Ids are plain names: nothing in one may lead out of the videos folder.
  if (id.empty() || id.size() > 64) return {};
  for (char c : id)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return {};
  return kFolder + id + ".mp4";
}

bool HelpVideoPlayer::Available(const std::string& id) {
  const std::string path = PathOf(id);
  // The page's videos are files beside it, not among the assets.
  return !path.empty() && (PageVideo::Supported() || Resources::Exists(path));
}

Rect HelpVideoPlayer::ScreenBox() const {
  const UIImage* s = screen.get();
  if (!s) return {};
  const UINode n = UILayout::Resolve(s->gameObject());
  return Graphic::MakeDraw(n).box;
}

void HelpVideoPlayer::PlayVideo(const std::string& id) {
  // Each call starts afresh; what played before stops with it.
  Stop();
  if (preparing_.valid()) StopRoutine(preparing_);
  preparing_ = StartRoutine(coPlay(id));
}

Routine HelpVideoPlayer::coPlay(std::string id) {
  id_ = id;
  error_.clear();
  if (SceneObject* a = againButton.get()) a->SetActive(false);
  if (SceneObject* w = waitingIndicator.get()) w->SetActive(true);
  if (UIImage* s = screen.get()) s->gameObject()->SetActive(false);
  co_await Seconds{1};

  if (PageVideo::Supported()) {
    // The page's own video element plays it over the view; the waiting indicator shows until
    // its first frame (and for good when it cannot be played).
    const std::string path = PathOf(id);
    if (path.empty()) {
      error_ = "no video for id '" + id + "'";
      Log::Warn("help video: %s", error_.c_str());
      co_return;
    }
    co_await Seconds{1};
    PageVideo::Show(path, ScreenBox());
    pageVideo_ = true;
    playing_ = true;
    clock_ = 0;
    framesShown_ = 0;
    co_return;
  }

  auto decoder = std::make_unique<VideoDecoder>();
  const std::string path = PathOf(id);
  const std::string full = path.empty() ? std::string() : Resources::FullPath(path);
  bool ok = false;
  if (full.empty() || !Resources::Exists(path)) {
    error_ = "no video for id '" + id + "'";
  } else if (!decoder->Open(full, error_)) {
    error_ = path + ": " + error_;
  } else {
    ok = true;
  }
  if (!ok) Log::Warn("help video: %s", error_.c_str());
  co_await Seconds{1};
  if (!ok) co_return;  // the waiting indicator stays; the view can still be closed

  decoder_ = std::move(decoder);
  frame_ = std::make_shared<Image>(decoder_->Width(), decoder_->Height(), 4);
  double pts = 0;
  if (!decoder_->NextFrame(frame_->pixels(), &pts)) {
    error_ = path + ": no frame";
    Log::Warn("help video: %s", error_.c_str());
    decoder_.reset();
    co_return;
  }
  framesShown_ = 1;
  clock_ = 0;
  nextPts_ = pts;
  playing_ = true;
  if (SceneObject* w = waitingIndicator.get()) w->SetActive(false);
  if (UIImage* s = screen.get()) {
    s->texture = frame_;
    s->gameObject()->SetActive(true);
  }
}

void HelpVideoPlayer::Update() {
  if (pageVideo_) {
    PageVideo::Place(ScreenBox());
    if (!playing_) return;
    clock_ += Time::deltaTime;
    if (framesShown_ == 0 && PageVideo::Ready()) {
      framesShown_ = 1;
      if (SceneObject* w = waitingIndicator.get()) w->SetActive(false);
    }
    if (PageVideo::Ended()) {
      playing_ = false;
      if (SceneObject* a = againButton.get()) a->SetActive(true);
    }
    Engine::RequestFrame();  // the page's video moves: the loop does not sleep under it
    return;
  }
  if (!playing_ || !decoder_) return;
  clock_ += Time::deltaTime;
  // Frames come at the video's own rate, whatever the game's frame rate.
  std::vector<uint8_t>& px = frame_->pixels();
  double pts = 0;
  while (nextPts_ + 1.0 / std::max(1.0, decoder_->FrameRate()) <= clock_) {
    if (!decoder_->NextFrame(px, &pts)) {
      playing_ = false;  // the end: the last frame stays on the screen, and it can play again
      decoder_.reset();
      if (SceneObject* a = againButton.get()) a->SetActive(true);
      return;
    }
    nextPts_ = pts;
    ++framesShown_;
  }
}

void HelpVideoPlayer::OnDisable() { Stop(); }

void HelpVideoPlayer::Stop() {
  playing_ = false;
  decoder_.reset();
  if (pageVideo_) PageVideo::Hide();
  pageVideo_ = false;
}

}  // namespace cw
