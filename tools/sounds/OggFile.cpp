/*
 * WriteOgg passes samples through the encoder in stages: samples become blocks, blocks become
 * packets, packets become pages, and pages go to the file. ReadOgg leaves the unpacking to
 * vorbisfile and mixes what it gets down to one channel. Both report failure through the return
 * value and set *why only then, so *why must point to a string.
 */
#include "OggFile.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace cws {

namespace {

bool WritePage(std::FILE* f, const ogg_page& page) {
  return std::fwrite(page.header, 1, size_t(page.header_len), f) == size_t(page.header_len) &&
         std::fwrite(page.body, 1, size_t(page.body_len), f) == size_t(page.body_len);
}

}  // namespace

bool WriteOgg(const std::string& path, const std::vector<float>& samples, int rate, float quality, std::string* why) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    *why = "cannot write " + path;
    return false;
  }
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 1, rate, quality) != 0) {
    vorbis_info_clear(&vi);
    std::fclose(f);
    *why = "the encoder refuses this rate or quality";
    return false;
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "ENCODER", "cogwork-sounds");
  vorbis_dsp_state vd;
  vorbis_block vb;
  // The order counts: the analysis state refers to vi and the block refers to vd, so each must
  // outlive what is built on it. The clearing at the end runs the other way round.
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  // A fixed serial number keeps the files the same from run to run.
  ogg_stream_init(&os, 0x436f6777);

  bool ok = true;
  ogg_packet header, comment, code;
  vorbis_analysis_headerout(&vd, &vc, &header, &comment, &code);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comment);
  ogg_stream_packetin(&os, &code);
  // Flush forces out a page even when it is not full, so the audio data starts on a fresh page
  // after the three headers, as the Vorbis format requires.
  ogg_page page;
  while (ogg_stream_flush(&os, &page) != 0) ok = ok && WritePage(f, page);

  const size_t chunk = 4096;
  size_t pos = 0;
  bool eos = false;
  // Ends when the page marked as the stream's last has been written, or at the first failed write.
  while (!eos && ok) {
    if (pos < samples.size()) {
      const size_t n = std::min(chunk, samples.size() - pos);
      float** buf = vorbis_analysis_buffer(&vd, int(n));
      for (size_t i = 0; i < n; ++i) buf[0][i] = samples[pos + i];
      vorbis_analysis_wrote(&vd, int(n));
      pos += n;
    } else {
      // Zero samples tells the encoder that the input is over; it then releases what it still
      // holds and marks the final packet. Empty input comes straight here.
      vorbis_analysis_wrote(&vd, 0);
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op) == 1) {
        ogg_stream_packetin(&os, &op);
        // Gives a page only once enough packets have gathered or the stream ends, so many packets
        // yield none.
        while (!eos && ogg_stream_pageout(&os, &page) != 0) {
          ok = ok && WritePage(f, page);
          if (ogg_page_eos(&page)) eos = true;
        }
      }
    }
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  // Closing writes out buffered data, so a full disk may show up only here.
  if (std::fclose(f) != 0) ok = false;
  if (!ok) *why = "write failed: " + path;
  return ok;
}

bool ReadOgg(const std::string& path, std::vector<float>* samples, int* rate, std::string* why) {
  OggVorbis_File vf;
  if (ov_fopen(path.c_str(), &vf) != 0) {
    *why = "not an Ogg Vorbis file: " + path;
    return false;
  }
  const vorbis_info* vi = ov_info(&vf, -1);
  *rate = int(vi->rate);
  const int ch = vi->channels;
  samples->clear();
  int section = 0;
  for (;;) {
    float** pcm = nullptr;
    // Returns samples per channel, at most 4096, 0 at the end and a negative number for damage.
    // The library owns pcm, so it is used before the next call.
    long n = ov_read_float(&vf, &pcm, 4096, &section);
    if (n == 0) break;
    if (n < 0) {
      // What was decoded before the damage stays in *samples.
      ov_clear(&vf);
      *why = "damaged stream: " + path;
      return false;
    }
    for (long i = 0; i < n; ++i) {
      float x = 0;
      for (int c = 0; c < ch; ++c) x += pcm[c][i];
      // Stereo 0.5 and -0.1 become 0.2.
      samples->push_back(x / float(ch));
    }
  }
  ov_clear(&vf);
  return true;
}

}  // namespace cws
