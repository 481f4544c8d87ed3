#pragma once
// An ordered list of parameterless listeners, invoked all in order.
#include <functional>
#include <utility>
#include <vector>

namespace cw {

class CallbackList {
 public:
  void AddListener(std::function<void()> fn) {
    if (fn) listeners_.push_back(std::move(fn));
  }
  void RemoveAllListeners() { listeners_.clear(); }
  /// Calls every listener in the order added; a listener added meanwhile waits for the next call.
  void Invoke() const {
    auto snapshot = listeners_;
    for (auto& fn : snapshot) fn();
  }
  size_t count() const { return listeners_.size(); }
  bool empty() const { return listeners_.empty(); }

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace cw
