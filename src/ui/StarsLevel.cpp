/*
 * Switches star objects by place: with count 2 of 3, the filled stars 0 and 1 show and 2 hides.
 */
#include "ui/StarsLevel.h"

#include "platform/engine/SceneObject.h"

namespace cw {

void StarsLevel::SetStars(int count) {
  for (size_t i = 0; i < whiteStars.size(); ++i) {
    if (SceneObject* w = whiteStars[i].get()) w->SetActive(true);
    if (i < yellowStars.size())
      if (SceneObject* y = yellowStars[i].get()) y->SetActive(int(i) < count);
  }
}

}  // namespace cw
