/*
 * Turns sound files or raw sample vectors into clip handles over shared data. Load finds the
 * asset, and DecodeFile picks the route by content: an Ogg file has its headers read and its bytes
 * kept, while anything else becomes float samples at once through SDL or the mixer library. Decode
 * later replaces the kept bytes with samples. The frame count set at load holds from then on, so a
 * voice can run on a clip before its samples exist.
 */
#include "platform/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/audio/AudioSystem.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

namespace cw {

namespace {

// Highest rate in Hz accepted from Vorbis headers and from samples made in code.
constexpr int kMaxRate = 384000;

// Only the part after the last slash counts: "Sounds.old/click" has no extension,
// "Sounds/click.wav" has one.
bool HasExtension(std::string_view path) {
  size_t slash = path.rfind('/');
  std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
  return last.find('.') != std::string_view::npos;
}

/// Converts PCM of any SDL format to float at the same rate; more than two channels fold to two.
bool ToFloat(const Uint8* buf, Uint32 len, SDL_AudioFormat fmt, int channels, int freq, AudioClip::Data& out,
             std::string& why) {
  int outChannels = channels == 1 ? 1 : 2;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, fmt, static_cast<Uint8>(channels), freq, AUDIO_F32SYS,
                        static_cast<Uint8>(outChannels), freq) < 0) {
    why = SDL_GetError();
    return false;
  }
  // SDL converts in place, so the buffer must hold the largest intermediate size, which is len
  // times len_mult. 1000 bytes of 16-bit mono become 2000 bytes of float.
  std::vector<Uint8> work(static_cast<size_t>(len) * static_cast<size_t>(cvt.len_mult));
  if (len > 0) std::memcpy(work.data(), buf, len);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(len);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
    why = SDL_GetError();
    return false;
  }
  // SDL_ConvertAudio sets len_cvt; when no conversion was needed it did not run, and the input
  // length is the answer.
  size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : len;
  out.frequency = freq;
  out.channels = outChannels;
  out.samples.resize(bytes / sizeof(float));
  std::memcpy(out.samples.data(), work.data(), out.samples.size() * sizeof(float));
  return true;
}

// Read position over bytes owned by the caller, which must outlive the decoder using them. MemRead
// and MemSeek keep pos within 0..size, so the subtraction in MemRead cannot wrap.
struct MemoryFile {
  const std::vector<uint8_t>* bytes;
  size_t pos = 0;
};

// Follows fread: the result counts whole items, not bytes. With 10 bytes left, size 4 and n 5, it
// copies 8 bytes and returns 2; at the end it returns 0.
size_t MemRead(void* ptr, size_t size, size_t n, void* src) {
  auto* f = static_cast<MemoryFile*>(src);
  if (size == 0) return 0;
  const size_t left = f->bytes->size() - f->pos;
  const size_t count = std::min(n, left / size);
  std::memcpy(ptr, f->bytes->data() + f->pos, count * size);
  f->pos += count * size;
  return count;
}

// Follows fseek: 0 on success, -1 with the position unchanged when the target lies outside the
// data. The end itself is a valid target, which vorbisfile needs to find the stream's length.
int MemSeek(void* src, ogg_int64_t offset, int whence) {
  auto* f = static_cast<MemoryFile*>(src);
  const auto size = static_cast<ogg_int64_t>(f->bytes->size());
  ogg_int64_t to = whence == SEEK_SET ? offset : whence == SEEK_CUR ? static_cast<ogg_int64_t>(f->pos) + offset
                                                                    : size + offset;
  if (to < 0 || to > size) return -1;
  f->pos = static_cast<size_t>(to);
  return 0;
}

long MemTell(void* src) { return static_cast<long>(static_cast<MemoryFile*>(src)->pos); }

/// Ogg Vorbis straight to float at the file's own rate and channels: no device, no resampling,
/// so a mono track stays a quarter of the size a converted one would take.
bool DecodeVorbis(const std::vector<uint8_t>& bytes, AudioClip::Data& out, std::string& why) {
  MemoryFile file{&bytes};
  OggVorbis_File vf;
  // The null entry is the close callback: the bytes are not the decoder's to free.
  const ov_callbacks cb{MemRead, MemSeek, nullptr, MemTell};
  // A failed open leaves nothing to release, so this return skips ov_clear; the later ones must
  // call it.
  if (ov_open_callbacks(&file, &vf, nullptr, 0, cb) != 0) {
    why = "not an Ogg Vorbis stream";
    return false;
  }
  const vorbis_info* info = ov_info(&vf, -1);
  if (!info || info->channels < 1 || info->channels > 2 || info->rate <= 0 || info->rate > kMaxRate) {
    why = "unsupported channels or rate";
    ov_clear(&vf);
    return false;
  }
  out.frequency = static_cast<int>(info->rate);
  out.channels = info->channels;
  const ogg_int64_t total = ov_pcm_total(&vf, -1);
  // Only a hint to save regrowth. ov_pcm_total may be negative on error, and the upper bound stops
  // a false length in the file from reserving huge memory.
  if (total > 0 && total < (ogg_int64_t{1} << 28)) out.samples.reserve(static_cast<size_t>(total) * out.channels);
  int section = 0;
  for (;;) {
    float** pcm = nullptr;
    // Gives up to 4096 frames as one array per channel, in memory the decoder owns, so they are
    // copied out before the next call.
    const long n = ov_read_float(&vf, &pcm, 4096, &section);
    if (n == 0) break;
    if (n < 0) {
      if (n == OV_HOLE) continue;  // a damaged page: skip it, keep what decodes
      why = "damaged Vorbis data";
      ov_clear(&vf);
      return false;
    }
    const size_t at = out.samples.size(), count = static_cast<size_t>(n);
    out.samples.resize(at + count * static_cast<size_t>(out.channels));
    float* dst = out.samples.data() + at;
    if (out.channels == 1) {
      std::memcpy(dst, pcm[0], count * sizeof(float));
    } else {
      // Interleaves the two channel arrays: frame 3 lands in elements 6 and 7 of this block.
      for (size_t i = 0; i < count; ++i) {
        dst[2 * i] = pcm[0][i];
        dst[2 * i + 1] = pcm[1][i];
      }
    }
    // 2^28 floats are 1 GiB, about 50 minutes of stereo at 44100 Hz. Testing after each block lets
    // the size pass the limit by one block at most.
    if (out.samples.size() > (size_t{1} << 28)) {
      why = "too long";
      ov_clear(&vf);
      return false;
    }
  }
  ov_clear(&vf);
  return true;
}

/// Rate, channels and length of an Ogg Vorbis stream from its headers, without decoding it.
bool ReadVorbisHeader(const std::vector<uint8_t>& bytes, AudioClip::Data& out, std::string& why) {
  MemoryFile file{&bytes};
  OggVorbis_File vf;
  const ov_callbacks cb{MemRead, MemSeek, nullptr, MemTell};
  if (ov_open_callbacks(&file, &vf, nullptr, 0, cb) != 0) {
    why = "not an Ogg Vorbis stream";
    return false;
  }
  const vorbis_info* info = ov_info(&vf, -1);
  const ogg_int64_t total = ov_pcm_total(&vf, -1);
  const bool ok = info && info->channels >= 1 && info->channels <= 2 && info->rate > 0 && info->rate <= kMaxRate;
  if (ok) {
    out.frequency = static_cast<int>(info->rate);
    out.channels = info->channels;
    // An unknown or excessive length becomes 0, which Load rejects as no samples. 2^27 frames of
    // stereo equal the 2^28 floats that DecodeVorbis allows.
    out.frameCount = total > 0 && total < (ogg_int64_t{1} << 27) ? static_cast<size_t>(total) : 0;
  } else {
    why = "unsupported channels or rate";
  }
  // `info` points into the decoder's state, so its values had to be copied out before this.
  ov_clear(&vf);
  return ok;
}

bool DecodeFile(const std::vector<uint8_t>& bytes, AudioClip::Data& out, std::string& why) {
  // The upper bound exists because SDL takes the memory size as an int.
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
    why = bytes.empty() ? "empty file" : "file too large";
    return false;
  }
  // Every Ogg page starts with these four bytes, so the content decides and not the extension. An
  // Ogg file that is not Vorbis fails here without reaching the mixer library.
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
    // Decoded when first played: the whole of it in memory is what a silent run need not pay.
    if (!ReadVorbisHeader(bytes, out, why)) return false;
    out.encoded = bytes;
    return true;
  }
  // WAV first: SDL reads it without an audio device.
  SDL_AudioSpec wav;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (rw && SDL_LoadWAV_RW(rw, 1, &wav, &buf, &len)) {
    bool ok = ToFloat(buf, len, wav.format, wav.channels, wav.freq, out, why);
    SDL_FreeWAV(buf);
    return ok;
  }
  // Kept now, because later SDL calls may overwrite the error text.
  std::string wavError = SDL_GetError();
  if (!AudioSystem::EnsureDecoder()) {
    why = "not a WAV file (" + wavError + ") and no mixer to decode other formats";
    return false;
  }
  // A fresh reader is needed: the 1 passed to SDL_LoadWAV_RW made it close the first one, even on
  // failure.
  rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) {
    why = Mix_GetError();
    return false;
  }
  int freq = 0, channels = 0;
  Uint16 fmt = 0;
  // The mixer library converts a chunk to its opened output format on loading, so that format, and
  // not the file's, describes abuf.
  bool ok = Mix_QuerySpec(&freq, &fmt, &channels) != 0 &&
            ToFloat(chunk->abuf, chunk->alen, fmt, channels, freq, out, why);
  if (!ok && why.empty()) why = Mix_GetError();
  Mix_FreeChunk(chunk);
  return ok;
}

}  // namespace

AudioClip AudioClip::FromInterleaved(std::vector<float> samples, int channels, int rate, std::string name) {
  if (channels != 1 && channels != 2) {
    Log::Warn("audio clip %s: %d channels; only 1 or 2 are supported", name.c_str(), channels);
    return {};
  }
  if (rate <= 0 || rate > kMaxRate) {
    Log::Warn("audio clip %s: sample rate %d out of range", name.c_str(), rate);
    return {};
  }
  // Less than one whole frame is refused, so the trim below leaves at least one.
  if (samples.size() < static_cast<size_t>(channels)) {
    Log::Warn("audio clip %s: no samples", name.c_str());
    return {};
  }
  // Drops an incomplete last frame: 7 stereo samples become 6, which is 3 frames.
  samples.resize(samples.size() - samples.size() % static_cast<size_t>(channels));
  // NaN needs its own test: fmin(1, NaN) is 1, which would turn it into a full-scale peak.
  for (float& s : samples) s = std::isnan(s) ? 0.0f : std::fmax(-1.0f, std::fmin(1.0f, s));
  auto d = std::make_shared<Data>();
  d->name = std::move(name);
  d->frequency = rate;
  d->channels = channels;
  d->samples = std::move(samples);
  d->frameCount = d->samples.size() / static_cast<size_t>(channels);
  return AudioClip(std::move(d));
}

AudioClip AudioClip::FromSamples(std::vector<float> mono, int rate, std::string name) {
  return FromInterleaved(std::move(mono), 1, rate, std::move(name));
}

AudioClip AudioClip::Load(std::string_view path) {
  std::string name(path);
  if (!HasExtension(path)) {
    if (Resources::Exists(name + ".ogg"))
      name += ".ogg";
    else if (Resources::Exists(name + ".wav"))
      name += ".wav";
    else {
      Log::Warn("%s: missing (no .ogg or .wav)", name.c_str());
      return {};
    }
  }
  auto bytes = Resources::LoadBytes(name);
  if (!bytes) return {};
  auto d = std::make_shared<Data>();
  std::string why;
  if (!DecodeFile(*bytes, *d, why)) {
    Log::Warn("%s: cannot decode (%s)", name.c_str(), why.c_str());
    return {};
  }
  if (d->encoded.empty()) d->frameCount = d->channels > 0 ? d->samples.size() / static_cast<size_t>(d->channels) : 0;
  // Looping wraps positions with fmod by the length, so a clip must never have zero frames.
  if (d->frames() == 0) {
    Log::Warn("%s: no samples", name.c_str());
    return {};
  }
  // A float WAV may carry anything; the mixer relies on [-1, 1].
  for (float& s : d->samples) s = std::isnan(s) ? 0.0f : std::fmax(-1.0f, std::fmin(1.0f, s));
  d->name = name;
  return AudioClip(std::move(d));
}

void AudioClip::Decode() const {
  // Empty `encoded` marks a clip that is ready, so repeated calls, such as those from data(), cost
  // nothing.
  if (!data_ || data_->encoded.empty()) return;
  // Data is shared as const; only this fills it in, once, on the main thread before it plays.
  auto* d = const_cast<Data*>(data_.get());
  AudioClip::Data out;
  std::string why;
  if (!DecodeVorbis(d->encoded, out, why)) {
    Log::Warn("%s: cannot decode (%s); it plays as silence", d->name.c_str(), why.c_str());
    // Drops whatever was decoded before the error; the resize below then fills the full length
    // with zeros.
    out.samples.clear();
  }
  for (float& s : out.samples) s = std::isnan(s) ? 0.0f : std::fmax(-1.0f, std::fmin(1.0f, s));
  // The headers' length stands: voices may already run silently on it.
  out.samples.resize(d->frameCount * static_cast<size_t>(d->channels), 0.0f);
  // The length now matches the headers: for 1000 stereo frames announced and 900 decoded, 1800
  // floats were padded to 2000. A longer result is cut.
  d->samples = std::move(out.samples);
  d->encoded = {};
  // Assigning an empty list may keep the capacity; this asks for the memory back.
  d->encoded.shrink_to_fit();
}

float AudioClip::length() const {
  // Divides in double, since a float holds whole numbers exactly only up to 2^24, some 380 seconds
  // of frames at 44100 Hz.
  return data_ && data_->frequency > 0 ? static_cast<float>(static_cast<double>(data_->frames()) / data_->frequency)
                                       : 0.0f;
}

const std::string& AudioClip::name() const {
  // Gives the returned reference something lasting to point to when there is no clip.
  static const std::string none;
  return data_ ? data_->name : none;
}

}  // namespace cw
