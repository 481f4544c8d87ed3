#pragma once
// Marks the background panel, the object that stands for the fixed world (tag "BackgroundPanel").
#include "core/Singleton.h"

namespace cw {

class BackPanel : public Singleton<BackPanel> {
 public:
  static inline const char* const kTag = "BackgroundPanel";
};

}  // namespace cw
