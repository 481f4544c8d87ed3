// cogwork-helpvideo: plays a headless script of the game and writes what it shows as an MP4,
// the way the tutorial's help videos are made.
//
//   cogwork-helpvideo --out FILE.mp4 [--fps N] [any option of the game]
//
// The game runs headless at 60 frames a second; every (60 / fps)-th frame goes into the video.
// Without --data-dir it plays on a temporary data folder, never on the player's own.
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"
#include "platform/render/Display.h"
#include "platform/render/Image.h"
#include "platform/video/VideoEncoder.h"

// Returns 2 for a bad command line, 1 when the data folder or the video fails, and otherwise the
// game's own code.
int main(int argc, char** argv) {
  std::string out;
  int fps = 15;
  std::vector<std::string> game;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::printf(
          "usage: cogwork-helpvideo --out FILE.mp4 [--fps 1..60, a divisor of 60] [game options]\n"
          "Plays the game headless with the game options (a --script, a --scene and --level) and encodes\n"
          "every (60/fps)-th frame into FILE.mp4 (the tutorials' scripts are in tools/helpvideos/scripts).\n");
      return 0;
    }
    // An option standing last without its value fails this test and is passed on to the game's
    // parser.
    if (a == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else if (a == "--fps" && i + 1 < argc) {
      // Text that is no number becomes 0, which the range check below turns down.
      fps = std::atoi(argv[++i]);
    } else {
      game.push_back(a);
    }
  }
  // The rate must divide 60 so that the frame step is whole: 15 takes every 4th frame. Testing for
  // less than 1 first keeps the remainder from dividing by zero.
  if (out.empty() || fps < 1 || fps > 60 || 60 % fps != 0) {
    std::fprintf(stderr, "usage: cogwork-helpvideo --out FILE.mp4 [--fps 1..60, a divisor of 60] [game options]\n");
    return 2;
  }
  game.push_back("--headless");
  std::string scratch;
  if (std::find(game.begin(), game.end(), "--data-dir") == game.end()) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "cogwork_helpvideo_XXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs the string's own writable buffer.
    if (!mkdtemp(tmpl.data())) {
      std::perror("cogwork-helpvideo: no temporary data folder");
      return 1;
    }
    scratch = tmpl;
    game.push_back("--data-dir");
    game.push_back(scratch);
  }
  // Removes the temporary folder on every return from here on. The name is empty when the caller
  // chose a folder, which is then left alone. The error_code form keeps the destructor from
  // throwing.
  struct Scratch {
    std::string dir;
    ~Scratch() {
      std::error_code ec;
      if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
  } cleanup{scratch};
  std::string error;
  auto opts = cw::CommandLine::Parse(game, &error);
  if (!opts) {
    std::fprintf(stderr, "cogwork-helpvideo: %s\n", error.c_str());
    return 2;
  }
  cw::VideoEncoder encoder;
  std::vector<uint8_t> rgba;
  bool failed = false;
  const long every = 60 / fps;
  const int code = cw::App::Run(*opts, [&](long frame) {
    // After a failure the game still plays to its end, but no more frames are read.
    if (failed || frame % every != 0) return;
    const cw::Image img = cw::Display::ReadPixels();
    if (img.empty()) return;
    // Opened on the first picture, because the video's size is known only then.
    if (!encoder.IsOpen() && !encoder.Open(out, img.width(), img.height(), fps, error)) {
      std::fprintf(stderr, "cogwork-helpvideo: %s\n", error.c_str());
      failed = true;
      return;
    }
    const int ch = img.channels();
    rgba.resize(size_t(img.width()) * img.height() * 4);
    // Repacks the pixels to four bytes each, whatever the image's channel count, and makes them
    // opaque.
    for (size_t p = 0, n = size_t(img.width()) * img.height(); p < n; ++p) {
      for (int c = 0; c < 3; ++c) rgba[p * 4 + c] = img.pixels()[p * ch + c];
      rgba[p * 4 + 3] = 255;
    }
    if (!encoder.AddFrame(rgba.data(), img.width() * 4)) failed = true;
  });
  if (!encoder.IsOpen()) {
    std::fprintf(stderr, "cogwork-helpvideo: no frame was drawn\n");
    // Without a video the result is never 0, even if the game itself ended well.
    return code ? code : 1;
  }
  // Close stands first so that it runs even after a failed frame.
  if (!encoder.Close(&error) || failed) {
    std::fprintf(stderr, "cogwork-helpvideo: %s\n", error.c_str());
    return 1;
  }
  std::printf("%s: %d frames, %dx%d, %s\n", out.c_str(), encoder.FramesWritten(), encoder.Width(), encoder.Height(),
              encoder.CodecName().c_str());
  // A video can be complete although the game reported a failure; the caller still gets that code.
  return code;
}
