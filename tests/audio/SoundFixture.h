#pragma once
// The game's screens with the silent backend's record of what would have played, read back as
// short strings: "play Music", "stop Music", "oneshot StartMotor", "pitch Motor 1.125".
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Scene.h"
#include "ui/MenusFixture.h"

namespace cw {

class SoundFixture : public MenusFixture {
 protected:
  void SetUp() override {
    MenusFixture::SetUp();
    SceneManager::ClearPersistent();
    AudioSystem::ClearEvents();
  }
  void TearDown() override {
    SceneManager::ClearPersistent();
    MenusFixture::TearDown();
  }

  /// "Sounds/Win.ogg" -> "Win".
  static std::string Short(const std::string& clip) {
    std::string s = clip;
    if (s.rfind("Sounds/", 0) == 0) s = s.substr(7);
    if (s.size() > 4 && s.compare(s.size() - 4, 4, ".ogg") == 0) s.resize(s.size() - 4);
    return s;
  }
  static std::string Text(const AudioSystem::Event& e) {
    using K = AudioSystem::Event::Kind;
    switch (e.kind) {
      case K::Play: return "play " + Short(e.clip);
      case K::OneShot: return "oneshot " + Short(e.clip);
      case K::Stop: return "stop " + e.source;
      case K::Pitch: {
        char buf[64];
        std::snprintf(buf, sizeof buf, "pitch %s %.3f", e.source.c_str(), e.pitch);
        return buf;
      }
    }
    return "?";
  }
  /// The last thing heard; empty when nothing was.
  static std::string Last() {
    const auto& e = AudioSystem::events();
    return e.empty() ? "" : Text(e.back());
  }
  /// Everything heard since the last clear, in order.
  static std::vector<std::string> Heard() {
    std::vector<std::string> out;
    for (const auto& e : AudioSystem::events()) out.push_back(Text(e));
    return out;
  }
  /// Game times at which `what` was heard.
  static std::vector<double> Times(const std::string& what) {
    std::vector<double> out;
    for (const auto& e : AudioSystem::events())
      if (Text(e) == what) out.push_back(e.time);
    return out;
  }
  static size_t Count(const std::string& what) { return Times(what).size(); }
  /// `want` appears in `heard` in this order (other entries may come between).
  static bool InOrder(const std::vector<std::string>& heard, const std::vector<std::string>& want) {
    size_t i = 0;
    for (const std::string& h : heard)
      if (i < want.size() && h == want[i]) ++i;
    return i == want.size();
  }
  static std::string Join(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += x + "\n";
    return s;
  }
};

}  // namespace cw
