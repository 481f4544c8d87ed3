#pragma once
// A sound, decoded to float samples: loaded from assets/Sounds or made from samples in code.
// A clip is a cheap handle; copies share the same immutable samples.
#include <memory>
#include <string>
#include <string_view>
#include <cstdint>
#include <vector>

namespace cw {

class AudioClip {
 public:
  struct Data {
    std::string name;
    int frequency = 0;           // frames per second
    int channels = 0;            // 1 or 2
    std::vector<float> samples;  // interleaved, in [-1, 1]; empty while `encoded` waits
    size_t frameCount = 0;       // per channel, known before decoding
    std::vector<uint8_t> encoded;  // an Ogg file decoded when first played (AudioClip::Decode)
    size_t frames() const { return frameCount; }
  };

  /// No clip: plays nothing.
  AudioClip() = default;

  /// A mono clip from samples at `rate` Hz; values are clamped to [-1, 1] (NaN reads as 0).
  /// No clip (and a log line) for an empty buffer or a rate outside 1..384000.
  static AudioClip FromSamples(std::vector<float> mono, int rate, std::string name = "generated");
  /// The same for interleaved samples of 1 or 2 channels.
  static AudioClip FromInterleaved(std::vector<float> samples, int channels, int rate, std::string name);
  /// Loads an asset ("Sounds/click.wav"; with no extension ".ogg" then ".wav" are tried).
  /// WAV decodes at once; Ogg Vorbis only reads its headers here (rate, channels, length) and
  /// decodes when first played with a device (Decode), so a silent run never decodes it.
  /// No clip, with the file name in the log, when missing or unreadable.
  static AudioClip Load(std::string_view path);
  /// Decodes a clip that waits for it; what does not decode plays as silence (and is logged).
  void Decode() const;

  explicit operator bool() const { return data_ != nullptr; }
  bool operator==(const AudioClip& o) const { return data_ == o.data_; }

  /// Duration in seconds; 0 for no clip.
  float length() const;
  int frequency() const { return data_ ? data_->frequency : 0; }
  int channels() const { return data_ ? data_->channels : 0; }
  /// Sample frames per channel.
  size_t samples() const { return data_ ? data_->frames() : 0; }
  const std::string& name() const;
  /// The clip's data, decoded.
  const std::shared_ptr<const Data>& data() const {
    Decode();
    return data_;
  }
  /// The same, decoded or not (for voices that play silently).
  const std::shared_ptr<const Data>& header() const { return data_; }

 private:
  explicit AudioClip(std::shared_ptr<const Data> d) : data_(std::move(d)) {}
  std::shared_ptr<const Data> data_;
};

}  // namespace cw
