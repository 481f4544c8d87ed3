#pragma once
// An int bound to one preference key; every set publishes "e" + key and saves the store.
#include <string>

namespace cw {

class IntPrefs {
 public:
  /// Reads the key once, with startValue as the default.
  IntPrefs(std::string tag, int startValue);
  int val() const { return _val; }
  /// Writes the key, publishes "e" + tag with the value as an int, then saves the store;
  /// all of it also when the value did not change.
  void SetVal(int value);

  /// The preference key.
  std::string tag;

 private:
  int _val;
};

}  // namespace cw
