#pragma once
// A one-line text entry: press it to type into it; return or a press elsewhere ends typing.
#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/UIEvent.h"

namespace cw {

class Transform;
class UIImage;
class UIText;

class TextField : public Component {
 public:
  std::string text;
  /// Shown greyed while the text is empty.
  std::string placeholder;
  /// In UTF-8 code points.
  size_t maxLength = 60;
  Ref<UIText> label;
  Ref<UIImage> background;
  UIEvent<> onEndEdit;
  /// Return was pressed: the text is given as it stands (after onEndEdit).
  UIEvent<> onSubmit;

  bool focused() const { return focused_; }
  void Focus(bool on);

  void Update() override;
  void OnDisable() override;

  /// A field of `size` with its label child "Text".
  static TextField* Create(Transform* parent, const std::string& name, Vector2 size, const std::string& placeholder);

 private:
  void Refresh();
  bool focused_ = false;
};

}  // namespace cw
