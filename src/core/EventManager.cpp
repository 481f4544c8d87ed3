#include "core/EventManager.h"

namespace cw {

void EventManager::Subscribe(const std::string& name, const dfnObj& cbfn) {
  Unsubscribe(name, cbfn);
  auto next = subscribers ? std::make_shared<List>(*subscribers) : std::make_shared<List>();
  next->push_back(EventObj{name, cbfn});
  subscribers = std::move(next);
}

void EventManager::Unsubscribe(const std::string& name, const dfnObj& cbfn) {
  if (!subscribers) return;
  auto next = std::make_shared<List>();
  next->reserve(subscribers->size());
  for (const EventObj& e : *subscribers)
    if (!(e.name == name && e.cbfn == cbfn)) next->push_back(e);
  // The old list stays untouched: a publish in progress keeps walking it.
  subscribers = std::move(next);
}

void EventManager::SetEvent(const std::string& name, const std::any& arg) {
  if (!subscribers) return;
  std::shared_ptr<const List> snapshot = subscribers;
  for (const EventObj& e : *snapshot)
    if (e.name == name && e.cbfn) e.cbfn(arg);
}

void EventManager::Clear() { subscribers = std::make_shared<List>(); }

size_t EventManager::Count() { return subscribers ? subscribers->size() : 0; }

}  // namespace cw
