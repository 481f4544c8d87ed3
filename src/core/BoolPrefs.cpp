/*
 * Mirrors a stored int in memory; SetVal updates both, so val() never touches the store.
 */
#include "core/BoolPrefs.h"

#include <utility>

#include "platform/store/PreferenceStore.h"

namespace cw {

BoolPrefs::BoolPrefs(std::string tag_) : tag(std::move(tag_)), _val(PreferenceStore::GetInt(tag, 1) == 1) {}

void BoolPrefs::SetVal(bool value) {
  _val = value;
  PreferenceStore::SetInt(tag, value ? 1 : 0);
}

}  // namespace cw
