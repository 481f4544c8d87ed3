#pragma once
// What the uploader needs to know about one replay (copied, not shared).
#include <string>

namespace cw {

struct ReplayData {
  /// Local path of the recorded video file.
  std::string fileNameSrc;
  /// The replay's name on the server.
  std::string fileNameDes;
  std::string description;
  /// Comma-separated.
  std::string tags;
};

}  // namespace cw
