/*
 * Turns byte strings into files and back, with the content's hash as the only handle a caller
 * keeps. Put hashes the bytes, asks PathOf for the place and moves a finished temporary file
 * there; Get goes through the same PathOf check before it reads. There is no lock: concurrent
 * writers meet only in the file system, where the rename settles the outcome.
 */
#include "Blobs.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace cw::server {

namespace fs = std::filesystem;

namespace {
std::string Hex(const unsigned char* p, size_t n) {
  static const char* d = "0123456789abcdef";
  std::string s(n * 2, '0');
  for (size_t i = 0; i < n; ++i) {
    // High half first: the byte 167 (0xa7) becomes "a7".
    s[2 * i] = d[p[i] >> 4];
    s[2 * i + 1] = d[p[i] & 15];
  }
  return s;
}
}  // namespace

std::string Sha256Hex(const std::string& bytes) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  EVP_Digest(bytes.data(), bytes.size(), md, &len, EVP_sha256(), nullptr);
  return Hex(md, len);
}

std::string RandomHex(size_t n) {
  std::string b(n, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(b.data()), int(n)) != 1)
    throw std::runtime_error("no random bytes");
  return Hex(reinterpret_cast<const unsigned char*>(b.data()), n);
}

Blobs::Blobs(std::string dir) : dir_(std::move(dir)) { fs::create_directories(dir_); }

std::string Blobs::PathOf(const std::string& hash) const {
  // Upper-case digits are refused too, as Hex writes lower case. A slash or dot can therefore not
  // reach the path.
  if (hash.size() != 64) return "";
  for (char c : hash)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return "";
  return dir_ + "/" + hash.substr(0, 2) + "/" + hash;
}

std::optional<std::string> Blobs::Put(const std::string& bytes) {
  const std::string hash = Sha256Hex(bytes);
  const std::string path = PathOf(hash);
  std::error_code ec;
  // A file gets this name only by the rename below, after its bytes were written in full, so
  // existing means complete.
  if (fs::exists(path, ec)) return hash;
  fs::create_directories(fs::path(path).parent_path(), ec);
  // The temporary file sits in the target's folder because a rename cannot cross file systems. Two
  // Puts of the same bytes write separate files, and the later rename replaces the first with
  // equal content.
  const std::string tmp = path + ".tmp" + RandomHex(4);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (fd < 0) return std::nullopt;
  size_t done = 0;
  while (done < bytes.size()) {
    // A write may take fewer bytes than asked, so the loop goes on from `done`.
    ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (w <= 0) break;
    done += size_t(w);
  }
  const bool ok = done == bytes.size() && ::fsync(fd) == 0;
  ::close(fd);
  if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
    fs::remove(tmp, ec);
    return std::nullopt;
  }
  return hash;
}

std::optional<std::string> Blobs::Get(const std::string& hash) const {
  const std::string path = PathOf(hash);
  if (path.empty()) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace cw::server
