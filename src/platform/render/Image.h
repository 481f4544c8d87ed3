#pragma once
// An RGB(A) picture in memory, with PNG encode and PNG/JPEG decode.
#include <cstdint>
#include <string>
#include <vector>

namespace cw {

class Image {
 public:
  Image() = default;
  Image(int w, int h, int channels = 3) : w_(w), h_(h), c_(channels), px_(size_t(w) * h * channels) {}
  int width() const { return w_; }
  int height() const { return h_; }
  /// 3 (RGB) or 4 (RGBA).
  int channels() const { return c_; }
  bool empty() const { return w_ == 0 || h_ == 0; }
  /// Rows top to bottom, as a file stores them.
  std::vector<uint8_t>& pixels() { return px_; }
  const std::vector<uint8_t>& pixels() const { return px_; }
  uint8_t* at(int x, int y) { return &px_[(size_t(y) * w_ + x) * c_]; }
  const uint8_t* at(int x, int y) const { return &px_[(size_t(y) * w_ + x) * c_]; }

  /// PNG bytes; empty on failure.
  std::vector<uint8_t> EncodePng() const;
  bool SavePng(const std::string& path) const;
  /// Widest and tallest PNG that Decode reads.
  static constexpr int kMaxSide = 4096;
  /// Decodes PNG or JPEG bytes; an empty image when they are not a picture (or a PNG larger
  /// than kMaxSide either way, refused from its header).
  static Image Decode(const std::vector<uint8_t>& bytes);
  static Image Load(const std::string& path);

 private:
  int w_ = 0, h_ = 0, c_ = 3;
  std::vector<uint8_t> px_;
};

}  // namespace cw
