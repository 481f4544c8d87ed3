#pragma once
// Ogg Vorbis in and out for the sound tool (libvorbisenc, libvorbisfile).
#include <string>
#include <vector>

namespace cws {

/// Writes mono samples as Ogg Vorbis at `quality` (-0.1 .. 1); false with `why` on failure.
bool WriteOgg(const std::string& path, const std::vector<float>& samples, int rate, float quality, std::string* why);
/// Reads an Ogg Vorbis file to mono (channels averaged); false with `why` on failure.
bool ReadOgg(const std::string& path, std::vector<float>* samples, int* rate, std::string* why);

}  // namespace cws
