#pragma once
// What both tutorial scripts share: the message wait, the finger, the touch masks and the wait
// for the tools panel.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace cw {

class RectTransform;
class SceneObject;

class TutorialScript : public Component {
 public:
  /// False while a message waits for the player.
  bool isMessageEnd = true;
  Ref<SceneObject> finger;
  /// The mask of messages and waits.
  Ref<SceneObject> touchMask;
  Ref<SceneObject> touchMaskToolsButton;
  Ref<RectTransform> posToolsButton;
  /// Every mask of the script, in its fixed order.
  std::vector<Ref<SceneObject>> masks;

  /// Every mask off, in array order, then `newMask` on.
  void SetMask(SceneObject* newMask);
  /// Shows a message and waits until the player has left it.
  Routine coShowMessage(std::string message, std::string url);
  /// The finger on the tools-panel tab until the panel is open.
  Routine coOpenToolsPanel();

 protected:
  /// Finger onto a target transform (its rotation too unless `keepRotation`), shown.
  void ShowFinger(const RectTransform* target, bool keepRotation = false);
  void HideFinger();
  /// The text of a key in the current language.
  static std::string Text(const std::string& key);
};

}  // namespace cw
