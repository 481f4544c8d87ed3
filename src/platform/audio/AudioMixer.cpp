/*
 * Mixes playing voices into interleaved stereo floats, or only moves their positions when there is
 * no output. Callers set up sources and start voices on them; Render and Advance both go through
 * Process, which reads each source's settings anew, so a change also reaches voices already
 * playing. The methods callers use take the mutex m_, while Process and Find take no lock and rely
 * on their caller holding it. A voice that ends is marked done and erased at the end of the same
 * pass.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace cw {

namespace {
// NaN becomes the low bound. Without the test, std::min(hi, NaN) gives hi, and a NaN volume would
// play at full.
float Clamp(float v, float lo, float hi) { return std::isnan(v) ? lo : std::max(lo, std::min(hi, v)); }
}  // namespace

AudioMixer::SourceId AudioMixer::AddSource() {
  std::lock_guard<std::mutex> lock(m_);
  SourceId id = nextSource_++;
  sources_[id] = SourceState{};
  return id;
}

void AudioMixer::RemoveSource(SourceId s) {
  std::lock_guard<std::mutex> lock(m_);
  sources_.erase(s);
  // The voices go under the same lock as their source, because Process would play a voice without
  // a source at default settings.
  std::erase_if(voices_, [s](const Voice& v) { return v.source == s; });
}

void AudioMixer::SetSourceVolume(SourceId s, float volume) {
  std::lock_guard<std::mutex> lock(m_);
  if (auto it = sources_.find(s); it != sources_.end()) it->second.volume = Clamp(volume, 0, 1);
}

void AudioMixer::SetSourcePitch(SourceId s, float pitch) {
  std::lock_guard<std::mutex> lock(m_);
  if (auto it = sources_.find(s); it != sources_.end()) it->second.pitch = Clamp(pitch, 0, kMaxPitch);
}

void AudioMixer::SetSourcePaused(SourceId s, bool paused) {
  std::lock_guard<std::mutex> lock(m_);
  if (auto it = sources_.find(s); it != sources_.end()) it->second.paused = paused;
}

// Returns 0 when nothing starts: no clip, an empty one or an unknown source.
AudioMixer::VoiceId AudioMixer::Play(SourceId s, const AudioClip& clip, float gain, bool loop, bool oneShot) {
  if (!clip || clip.samples() == 0) return 0;
  std::lock_guard<std::mutex> lock(m_);
  if (sources_.find(s) == sources_.end()) return 0;
  if (voices_.size() >= kMaxVoices) {
    // Voices stay in the order they were started, so this finds the oldest one-shot. If there is
    // none, the oldest voice of any kind gives way.
    auto victim = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.oneShot; });
    voices_.erase(victim != voices_.end() ? victim : voices_.begin());
  }
  Voice v;
  v.id = nextVoice_++;
  v.source = s;
  // Taking the header does not decode the clip, so one still encoded runs silently. The shared
  // pointer keeps the data alive after the caller's handle is gone.
  v.clip = clip.header();
  v.gain = Clamp(gain, 0, 1);
  v.loop = loop;
  v.oneShot = oneShot;
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

void AudioMixer::Stop(VoiceId id) {
  std::lock_guard<std::mutex> lock(m_);
  std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void AudioMixer::StopSource(SourceId s) {
  std::lock_guard<std::mutex> lock(m_);
  std::erase_if(voices_, [s](const Voice& v) { return v.source == s; });
}

void AudioMixer::SetLoop(VoiceId id, bool loop) {
  std::lock_guard<std::mutex> lock(m_);
  if (Voice* v = Find(id)) v->loop = loop;
}

bool AudioMixer::IsActive(VoiceId id) const {
  std::lock_guard<std::mutex> lock(m_);
  const Voice* v = Find(id);
  return v && !v->done;
}

double AudioMixer::Position(VoiceId id) const {
  std::lock_guard<std::mutex> lock(m_);
  const Voice* v = Find(id);
  // The position counts the clip's own frames, so its own rate turns it into seconds: 22050 frames
  // at 44100 Hz are 0.5, whatever the pitch.
  return v && !v->done ? v->pos / v->clip->frequency : 0.0;
}

size_t AudioMixer::OneShotCount(SourceId s) const {
  std::lock_guard<std::mutex> lock(m_);
  return static_cast<size_t>(std::count_if(voices_.begin(), voices_.end(), [s](const Voice& v) {
    return v.source == s && v.oneShot && !v.done;
  }));
}

size_t AudioMixer::voiceCount() const {
  std::lock_guard<std::mutex> lock(m_);
  return static_cast<size_t>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.done; }));
}

void AudioMixer::SetMasterVolume(float v) {
  std::lock_guard<std::mutex> lock(m_);
  master_ = Clamp(v, 0, 1);
}

float AudioMixer::masterVolume() const {
  std::lock_guard<std::mutex> lock(m_);
  return master_;
}

void AudioMixer::Render(float* out, int frames) {
  if (!out || frames <= 0) return;
  std::lock_guard<std::mutex> lock(m_);
  Process(out, frames);
}

void AudioMixer::Advance(int64_t frames) {
  if (frames <= 0) return;
  std::lock_guard<std::mutex> lock(m_);
  Process(nullptr, frames);
}

void AudioMixer::StopAll() {
  std::lock_guard<std::mutex> lock(m_);
  voices_.clear();
}

void AudioMixer::Process(float* out, int64_t frames) {
  // Voices add to the buffer, so it must start at zero. It holds two floats per frame.
  if (out) std::fill(out, out + frames * 2, 0.0f);
  for (Voice& v : voices_) {
    if (v.done) continue;
    auto it = sources_.find(v.source);
    const SourceState st = it != sources_.end() ? it->second : SourceState{};
    // A paused voice keeps its position and resumes there.
    if (st.paused) continue;
    const AudioClip::Data& c = *v.clip;
    const size_t n = c.frames();
    const double len = static_cast<double>(n);
    // Clip frames per output frame: a 22050 Hz clip on a 44100 Hz output moves 0.5 at pitch 1 and
    // 1.0 at pitch 2. At pitch 0 the voice stands still.
    const double step = static_cast<double>(c.frequency) / rate_ * st.pitch;
    if (!out) {
      // Silent backend: only the position matters.
      v.pos += step * static_cast<double>(frames);
      if (v.pos >= len) {
        // One call may pass the end several times; fmod keeps the remainder, so 2300 in a clip of
        // 1000 frames becomes 300.
        if (v.loop) v.pos = std::fmod(v.pos, len);
        else v.done = true;
      }
      continue;
    }
    const float g = master_ * st.volume * v.gain;
    // Not decoded (played before a device opened): it runs on, silent.
    if (c.samples.size() < n * static_cast<size_t>(c.channels)) {
      v.pos += step * static_cast<double>(frames);
      if (v.pos >= len) {
        if (v.loop) v.pos = std::fmod(v.pos, len);
        else v.done = true;
      }
      continue;
    }
    const float* s = c.samples.data();
    for (int64_t f = 0; f < frames; ++f) {
      // Tested before each read, so the index below stays inside the clip even when a high pitch
      // jumps past the end.
      if (v.pos >= len) {
        if (!v.loop) break;
        v.pos = std::fmod(v.pos, len);
      }
      // Linear interpolation: position 10.25 mixes three quarters of frame 10 with one quarter of
      // frame 11.
      const size_t i = static_cast<size_t>(v.pos);
      const float frac = static_cast<float>(v.pos - static_cast<double>(i));
      // The frame after the last is the first when looping, so the seam interpolates smoothly.
      const size_t j = i + 1 < n ? i + 1 : (v.loop ? 0 : i);
      if (c.channels == 1) {
        const float x = (s[i] + (s[j] - s[i]) * frac) * g;
        out[2 * f] += x;
        out[2 * f + 1] += x;
      } else {
        out[2 * f] += (s[2 * i] + (s[2 * j] - s[2 * i]) * frac) * g;
        out[2 * f + 1] += (s[2 * i + 1] + (s[2 * j + 1] - s[2 * i + 1]) * frac) * g;
      }
      v.pos += step;
    }
    // Catches a voice that reaches its end exactly with the block, so it does not count as active
    // until the next one. A looping voice wraps when the next block starts.
    if (!v.loop && v.pos >= len) v.done = true;
  }
  // Clips the sum only after all voices are in: two at 0.8 make 1.6, which becomes 1.
  if (out)
    for (int64_t k = 0; k < frames * 2; ++k) out[k] = std::max(-1.0f, std::min(1.0f, out[k]));
  // Erasing waits until here because doing it inside the loop would upset the iteration.
  std::erase_if(voices_, [](const Voice& v) { return v.done; });
}

// The pointer is good only while the lock is held and no voice is added or erased.
const AudioMixer::Voice* AudioMixer::Find(VoiceId id) const {
  for (const Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
  for (Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

}  // namespace cw
