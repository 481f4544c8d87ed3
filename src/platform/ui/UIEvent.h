#pragma once
// A list of callbacks that controls call (onClick, onValueChanged ...).
#include <functional>
#include <memory>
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
    Writable().emplace_back(++nextId_, std::move(f));
    return nextId_;
  }
  void RemoveListener(int id) {
    if (!listeners_) return;
    for (size_t i = 0; i < listeners_->size(); ++i)
      if ((*listeners_)[i].first == id) {
        List& list = Writable();
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
  }
  void RemoveAllListeners() { listeners_.reset(); }
  int listenerCount() const { return listeners_ ? static_cast<int>(listeners_->size()) : 0; }

  /// Calls every listener in the order added; listeners may add or remove listeners meanwhile
  /// (the call walks the list it started with; a change made meanwhile goes into a copy).
  void Invoke(Args... args) const {
    const std::shared_ptr<const List> walk = listeners_;
    if (walk)
      for (auto& [id, f] : *walk) f(args...);
  }

 private:
  using List = std::vector<std::pair<int, Listener>>;
  List& Writable() {
    if (!listeners_)
      listeners_ = std::make_shared<List>();
    else if (listeners_.use_count() > 1)
      listeners_ = std::make_shared<List>(*listeners_);
    return *listeners_;
  }
  std::shared_ptr<List> listeners_;
  int nextId_ = 0;
};

}  // namespace cw
