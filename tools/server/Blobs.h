#pragma once
// Uploaded bytes as files named by their SHA-256 under one folder: no name from outside ever
// becomes a path, and the same bytes are kept once.
#include <optional>
#include <string>

namespace cw::server {

std::string Sha256Hex(const std::string& bytes);
/// `n` random bytes from the system's generator, as hex.
std::string RandomHex(size_t n);

class Blobs {
 public:
  explicit Blobs(std::string dir);
  /// Stores the bytes (written whole, synced, then renamed into place); returns their hash, or
  /// nullopt when the disk refused.
  std::optional<std::string> Put(const std::string& bytes);
  /// The file of a hash given by us; "" for anything that is not 64 hex digits.
  std::string PathOf(const std::string& hash) const;
  std::optional<std::string> Get(const std::string& hash) const;

 private:
  std::string dir_;
};

}  // namespace cw::server
