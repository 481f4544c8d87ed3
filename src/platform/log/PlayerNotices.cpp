#include "platform/log/PlayerNotices.h"

#include <algorithm>
#include <utility>

#include "platform/log/Log.h"

namespace cw {

void PlayerNotices::Post(const std::string& text) {
  Log::Info("told the player: %s", text.c_str());
  if (std::find(queue_.begin(), queue_.end(), text) != queue_.end()) return;
  // A screen that never takes them must not let them pile up.
  if (queue_.size() >= 8) queue_.erase(queue_.begin());
  queue_.push_back(text);
}

std::vector<std::string> PlayerNotices::Take() { return std::exchange(queue_, {}); }

bool PlayerNotices::pending() { return !queue_.empty(); }

}  // namespace cw
