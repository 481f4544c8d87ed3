#pragma once
// A band along the bottom of every screen that shows the problems the player must know of
// (a save set aside or not written, a level that could not be read), one at a time.
#include <deque>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace cw {

class Scene;
class UIText;

class NoticeBanner : public Component {
 public:
  /// Seconds each notice stays.
  static constexpr float kShowTime = 6;

  Ref<SceneObject> band;
  Ref<UIText> text;

  void Update() override;
  /// The notice on show, empty when none.
  const std::string& showing() const { return showing_; }

  /// The banner on its own canvas over everything else on `scene`, hidden; presses pass through.
  static NoticeBanner* Create(Scene* scene);

 private:
  std::deque<std::string> waiting_;
  std::string showing_;
  float left_ = 0;
};

}  // namespace cw
