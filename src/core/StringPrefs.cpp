/*
 * Holds a string beside its stored copy.
 */
#include "core/StringPrefs.h"

#include <utility>

#include "platform/store/PreferenceStore.h"

namespace cw {

// tag is declared before _val, so it is ready when the read uses it.
StringPrefs::StringPrefs(std::string tag_, const std::string& startValue)
    : tag(std::move(tag_)), _val(PreferenceStore::GetString(tag, startValue)) {}

void StringPrefs::SetVal(const std::string& value) {
  _val = value;
  PreferenceStore::SetString(tag, value);
  PreferenceStore::Save();
}

}  // namespace cw
