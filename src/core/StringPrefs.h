#pragma once
// A string bound to one preference key; every set saves the store.
#include <string>

namespace cw {

class StringPrefs {
 public:
  /// Reads the key once, with startValue as the default.
  StringPrefs(std::string tag, const std::string& startValue);
  const std::string& val() const { return _val; }
  /// Writes the key and saves the store; publishes nothing.
  void SetVal(const std::string& value);

  /// The preference key.
  std::string tag;

 private:
  std::string _val;
};

}  // namespace cw
