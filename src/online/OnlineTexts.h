#pragma once
// The texts the online dialogs show, in the player's language where the texts resource has them.
#include <string>

namespace cw {

class OnlineTexts {
 public:
  /// The localized text of `key`, or the key itself.
  static std::string Get(const std::string& key);
};

}  // namespace cw
