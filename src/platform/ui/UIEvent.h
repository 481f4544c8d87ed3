#pragma once
// A list of callbacks that controls call (onClick, onValueChanged ...).
#include <functional>
#include <utility>
#include <vector>

namespace cw {

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  /// Returns an id for RemoveListener.
  int AddListener(Listener f) {
    if (!f) return 0;
    listeners_.emplace_back(++nextId_, std::move(f));
    return nextId_;
  }
  void RemoveListener(int id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
      if (it->first == id) {
        listeners_.erase(it);
        return;
      }
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  /// Calls every listener in the order added; listeners may add or remove listeners meanwhile.
  void Invoke(Args... args) const {
    auto copy = listeners_;
    for (auto& [id, f] : copy) f(args...);
  }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 0;
};

}  // namespace cw
