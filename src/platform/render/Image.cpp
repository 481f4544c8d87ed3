/*
 * Turns a picture into PNG bytes or a file, and PNG or JPEG bytes back into a picture. Encoding
 * wraps the image's own pixels in an SDL surface and has SDL_image write to a stream whose
 * callbacks grow a byte vector; saving puts that vector on disk. Loading reads a whole file and
 * hands it to the decoder, which converts to tightly packed RGB or RGBA rows. Failures come back
 * as an empty vector, an empty image or false, so callers test for those.
 */
#include "platform/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/log/Log.h"

namespace cw {

namespace {
// An SDL stream that appends to a byte vector: IMG_SavePNG_RW writes into memory through it.
struct Sink {
  std::vector<uint8_t>* out;
  // Where the next write lands; a seek may put it beyond the end of `out`.
  Sint64 pos;
};
Sink& SinkOf(SDL_RWops* rw) { return *static_cast<Sink*>(rw->hidden.unknown.data1); }
Sint64 SinkSize(SDL_RWops* rw) { return Sint64(SinkOf(rw).out->size()); }
Sint64 SinkSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  Sink& s = SinkOf(rw);
  const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? s.pos : Sint64(s.out->size());
  if (base + offset < 0) return -1;
  s.pos = base + offset;
  return s.pos;
}
// The stream is write-only: zero items read means end of data or failure to SDL.
size_t SinkRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
size_t SinkWrite(SDL_RWops* rw, const void* data, size_t size, size_t num) {
  Sink& s = SinkOf(rw);
  const size_t n = size * num;
  // Grows but never shrinks: 4 bytes at position 10 of a 10-byte vector make it 14, while 4 bytes
  // at position 0 overwrite in place. A gap left by a seek past the end is filled with zeros.
  if (size_t(s.pos) + n > s.out->size()) s.out->resize(size_t(s.pos) + n);
  std::copy_n(static_cast<const uint8_t*>(data), n, s.out->begin() + long(s.pos));
  s.pos += Sint64(n);
  // SDL counts items here, not bytes.
  return num;
}
int SinkClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}
}  // namespace

std::vector<uint8_t> Image::EncodePng() const {
  std::vector<uint8_t> out;
  // The buffer length is checked too, since pixels() lets callers resize it apart from the
  // dimensions.
  if (empty() || (c_ != 3 && c_ != 4) || px_.size() < size_t(w_) * h_ * c_) {
    Log::Warn("Image: nothing to encode (%dx%dx%d)", w_, h_, c_);
    return out;
  }
  // The surface borrows px_ without copying, so px_ must outlive it; freeing the surface leaves
  // the pixels alone. Rows have no padding: 5 RGB pixels give a pitch of 15.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(px_.data()), w_, h_, c_ * 8, w_ * c_,
                                                      c_ == 3 ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    Log::Error("Image: encode failed: %s", SDL_GetError());
    return out;
  }
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    SDL_FreeSurface(s);
    return out;
  }
  rw->type = SDL_RWOPS_UNKNOWN;
  Sink sink{&out, 0};
  rw->size = SinkSize;
  rw->seek = SinkSeek;
  rw->read = SinkRead;
  rw->write = SinkWrite;
  rw->close = SinkClose;
  rw->hidden.unknown.data1 = &sink;
  // The final 1 makes SDL_image close the stream, which runs SinkClose and frees `rw`; it must not
  // be touched afterwards.
  const int rc = IMG_SavePNG_RW(s, rw, 1);
  SDL_FreeSurface(s);
  if (rc != 0) {
    Log::Error("Image: encode failed: %s", IMG_GetError());
    // Bytes written before the failure are dropped, because SavePng takes a non-empty result as
    // success.
    out.clear();
  }
  return out;
}

bool Image::SavePng(const std::string& path) const {
  const std::vector<uint8_t> png = EncodePng();
  if (png.empty()) return false;
  // Write beside the target, then rename, so a failed write never leaves a broken picture.
  const std::string tmp = path + ".tmp";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    if (!f) {
      Log::Error("Image: cannot write %s", tmp.c_str());
      return false;
    }
    f.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    if (!f.good()) {
      Log::Error("Image: cannot write %s", tmp.c_str());
      // Closed first, as some systems refuse to delete an open file.
      f.close();
      std::remove(tmp.c_str());
      return false;
    }
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    Log::Error("Image: cannot replace %s", path.c_str());
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

Image Image::Decode(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < 8) return {};
  // A PNG says its size in its first chunk: a huge claim is refused before anything is allocated.
  static constexpr uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (std::equal(kPng, kPng + 8, bytes.begin())) {
    auto be32 = [&](size_t at) {
      // Big-endian: bytes 0, 0, 1, 0 give 256.
      return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
    };
    if (bytes.size() < 24 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
      Log::Warn("Image: a PNG without its header");
      return {};
    }
    const uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) {
      Log::Warn("Image: a PNG of %ux%u pixels; at most %dx%d are read", w, h, kMaxSide, kMaxSide);
      return {};
    }
  }
  // The stream reads `bytes` in place, and its length is an int, hence the cap.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(std::min<size_t>(bytes.size(), 0x7fffffff)));
  if (!rw) return {};
  // Only the formats pictures come in: a blind load would guess at headerless formats.
  SDL_Surface* s = nullptr;
  if (IMG_isPNG(rw))
    s = IMG_LoadPNG_RW(rw);
  else if (IMG_isJPG(rw))
    s = IMG_LoadJPG_RW(rw);
  SDL_RWclose(rw);
  if (!s) {
    Log::Warn("Image: not a PNG or JPEG picture");
    return {};
  }
  // A palette picture has no alpha mask yet may hold transparency in its palette, so it becomes
  // RGBA as well.
  const bool alpha = s->format->Amask != 0 || SDL_ISPIXELFORMAT_INDEXED(s->format->format) != 0;
  Image img;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, alpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(s);
  if (!c) {
    Log::Warn("Image: cannot convert picture: %s", SDL_GetError());
    return {};
  }
  if (c->w > 0 && c->h > 0) {
    img = Image(c->w, c->h, alpha ? 4 : 3);
    // Copied row by row because SDL may pad rows: 5 RGB pixels take 15 bytes, but the pitch may be
    // 16.
    const size_t rowBytes = size_t(c->w) * img.channels();
    for (int y = 0; y < c->h; ++y)
      std::copy_n(static_cast<const uint8_t*>(c->pixels) + size_t(y) * c->pitch, rowBytes,
                  img.px_.begin() + long(size_t(y) * rowBytes));
  }
  SDL_FreeSurface(c);
  return img;
}

Image Image::Load(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    Log::Warn("Image: cannot open %s", path.c_str());
    return {};
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  return Decode(bytes);
}

}  // namespace cw
