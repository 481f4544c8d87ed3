/*
 * Keeps one reference-counted callback list per name. SetEvent holds a second reference while it
 * calls out. Writable sees it and gives Subscribe or Unsubscribe a fresh copy to edit.
 */
#include "core/EventManager.h"

#include <algorithm>

namespace cw {

EventManager::List& EventManager::Writable(const std::string& name) {
  std::shared_ptr<List>& list = subscribers[name];
  if (!list)
    list = std::make_shared<List>();
  else if (list.use_count() > 1)
    list = std::make_shared<List>(*list);
  return *list;
}

void EventManager::Subscribe(const std::string& name, const dfnObj& cbfn) {
  List& list = Writable(name);
  std::erase(list, cbfn);
  list.push_back(cbfn);
}

void EventManager::Unsubscribe(const std::string& name, const dfnObj& cbfn) {
  auto it = subscribers.find(name);
  // Looked up first, because Writable would add an empty list for an unknown name.
  if (it == subscribers.end() || std::find(it->second->begin(), it->second->end(), cbfn) == it->second->end()) return;
  std::erase(Writable(name), cbfn);
}

void EventManager::SetEvent(const std::string& name, const std::any& arg) {
  auto it = subscribers.find(name);
  if (it == subscribers.end()) return;
  // A callback removed mid-loop still gets its turn, so its receiver must outlive the publish.
  std::shared_ptr<const List> snapshot = it->second;
  for (const dfnObj& f : *snapshot)
    if (f) f(arg);
}

void EventManager::Clear() { subscribers.clear(); }

size_t EventManager::Count() {
  size_t n = 0;
  for (auto& [name, list] : subscribers) n += list->size();
  return n;
}

}  // namespace cw
