/*
 * Mirrors one stored int in memory, so reads after construction need no store access.
 */
#include "core/IntPrefs.h"

#include <any>
#include <utility>

#include "core/EventManager.h"
#include "platform/store/PreferenceStore.h"

namespace cw {

IntPrefs::IntPrefs(std::string tag_, int startValue)
    : tag(std::move(tag_)), _val(PreferenceStore::GetInt(tag, startValue)) {}

void IntPrefs::SetVal(int value) {
  _val = value;
  PreferenceStore::SetInt(tag, value);
  // Subscribers already find the new value in val().
  EventManager::SetEvent("e" + tag, std::any(value));
  PreferenceStore::Save();
}

}  // namespace cw
