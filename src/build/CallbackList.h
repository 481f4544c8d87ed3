#pragma once
// An ordered list of parameterless listeners, invoked all in order.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace cw {

class CallbackList {
 public:
  void AddListener(std::function<void()> fn) {
    if (fn) Writable().push_back(std::move(fn));
  }
  void RemoveAllListeners() { listeners_.reset(); }
  /// Calls every listener in the order added; a listener added meanwhile waits for the next call.
  /// A call walks the list it started with; a change made meanwhile goes into a copy.
  void Invoke() const {
    const std::shared_ptr<const List> walk = listeners_;
    if (walk)
      for (const auto& fn : *walk) fn();
  }
  size_t count() const { return listeners_ ? listeners_->size() : 0; }
  bool empty() const { return count() == 0; }

 private:
  using List = std::vector<std::function<void()>>;
  List& Writable() {
    if (!listeners_)
      listeners_ = std::make_shared<List>();
    else if (listeners_.use_count() > 1)
      listeners_ = std::make_shared<List>(*listeners_);
    return *listeners_;
  }
  std::shared_ptr<List> listeners_;
};

}  // namespace cw
