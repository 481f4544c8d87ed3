#pragma once
// An ordered list of parameterless listeners, invoked all in order.
#include <functional>
#include <utility>

#include "platform/ui/UIEvent.h"

namespace cw {

class CallbackList {
 public:
  void AddListener(std::function<void()> fn) { listeners_.AddListener(std::move(fn)); }
  void RemoveAllListeners() { listeners_.RemoveAllListeners(); }
  /// Calls every listener in the order added; a listener added meanwhile waits for the next call.
  /// A call walks the list it started with, without copying it.
  void Invoke() const { listeners_.Invoke(); }
  size_t count() const { return size_t(listeners_.listenerCount()); }
  bool empty() const { return count() == 0; }

 private:
  UIEvent<> listeners_;
};

}  // namespace cw
