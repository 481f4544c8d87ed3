#pragma once
// A callback-list listener that calls a component's operation, and does nothing once the
// component is gone (handles and routines may outlive the state they point at).
#include <functional>

#include "platform/engine/Object.h"

namespace cw {

template <class C>
std::function<void()> Listener(C* component, void (C::*operation)()) {
  Ref<C> ref(component);
  return [ref, operation] {
    if (C* c = ref.get()) (c->*operation)();
  };
}

}  // namespace cw
