#pragma once
// One upload request: a piece of the file and, on the last one, the replay's metadata.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace cw {

struct FileChunk {
  /// Exactly the bytes read (shared with the request, which sends them without a copy).
  std::shared_ptr<const std::vector<uint8_t>> bytes;
  int32_t curChunk = 0;
  bool isLast = false;
  std::string fileName;
  std::string description;
  /// The whole file's size, truncated to 32 bits.
  int32_t filesize = 0;
  int32_t chunkcount = 0;
  std::string tags;
  /// The id the receiver gave this upload.
  std::string uploadId;
  /// What the file is: a browser records WebM, the game's own recorder MP4.
  std::string contentType = "video/mp4";
};

}  // namespace cw
