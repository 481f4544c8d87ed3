#pragma once
// A bool bound to one preference key, stored as the int 1 or 0.
#include <string>

namespace cw {

class BoolPrefs {
 public:
  /// Reads the key once: true when it is missing or holds 1, false for any other int.
  explicit BoolPrefs(std::string tag);
  bool val() const { return _val; }
  /// Writes 1 or 0 under the key; publishes nothing and does not save the store.
  void SetVal(bool value);

  /// The preference key.
  std::string tag;

 private:
  bool _val;
};

}  // namespace cw
