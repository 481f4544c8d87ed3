/*
 * Checks audio playback at three levels: sources driven frame by frame without a device, a mixer
 * rendered straight into a buffer, and clips built from samples or loaded from files. The source
 * tests step Engine::Frame by hand, so how far a clip gets depends on the frames run and not on
 * the wall clock. The mixer tests play a ramp whose output values can be read back as positions in
 * the clip. The source and file fixtures start and shut down the shared audio system around each
 * test, while each mixer test owns its mixer and needs neither.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/store/ScopedTempDir.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

// One engine frame, about 0.017 s. Time moves in steps of this size, which is why positions in the
// source tests are compared with a tolerance of 0.02 s.
constexpr float kDt = 1.0f / 60;

/// A sine with short fades, `seconds` long, at 44.1 kHz.
AudioClip Tone(float frequency, float seconds) {
  const int n = static_cast<int>(std::lround(seconds * 44100));
  std::vector<float> s(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    // Rises over the first 64 samples and falls over the last 64, about 1.5 ms each. The first and
    // last samples are exactly 0, so a looped tone joins its own start without a jump.
    const float fade = std::min({1.0f, float(i) / 64, float(n - 1 - i) / 64});
    s[size_t(i)] = 0.5f * fade * std::sin(6.2831853f * frequency * float(i) / 44100);
  }
  return AudioClip::FromSamples(std::move(s), 44100, "tone");
}

// Runs the nearest whole number of frames: 0.1 s is 6 frames and 0.35 s is 21.
void RunFor(float seconds) {
  for (int i = 0, n = static_cast<int>(std::lround(seconds / kDt)); i < n; ++i) Engine::Frame(kDt);
}

// Gives each test one source in an otherwise empty scene, with audio running headless and the
// clock reset.
class AudioSourceTest : public testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    AudioSystem::Init(/*headless=*/true);
    Engine::ResetClock();
    SceneManager::SetEmpty();
    source = SceneManager::Current()->CreateObject("speaker")->AddComponent<AudioSource>();
  }
  void TearDown() override {
    // The scene goes first, so its sources are destroyed while the audio system still exists.
    SceneManager::Unload();
    AudioSystem::Shutdown();
    Log::SetQuiet(false);
  }
  // Owned by the scene: it dangles once the scene is unloaded or its object destroyed.
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, NullBackendStopsAClipAfterItsDurationOverPitch) {
  ASSERT_FALSE(AudioSystem::hasDevice());
  const AudioClip clip = Tone(440, 0.5f);
  ASSERT_NEAR(clip.length(), 0.5f, 1e-4f);
  for (float pitch : {1.0f, 2.0f, 0.5f}) {
    // Each pitch starts from a fresh clock, on the source the previous pass left stopped at its
    // clip's end.
    Engine::ResetClock();
    source->SetClip(clip);
    source->SetPitch(pitch);
    source->Play();
    EXPECT_TRUE(source->isPlaying()) << pitch;
    const float lasts = 0.5f / pitch;
    RunFor(lasts * 0.9f);
    EXPECT_TRUE(source->isPlaying()) << pitch;
    // time() is the position in the clip, not the time elapsed, so 90% of the way through is 0.45
    // s at any pitch. At pitch 2 the wait of 0.225 s is 13.5 frames, and rounding it either way
    // puts the position about 0.017 s off, still within the tolerance.
    EXPECT_NEAR(source->time(), 0.5f * 0.9f, 0.02f) << pitch;
    RunFor(lasts * 0.2f);
    EXPECT_FALSE(source->isPlaying()) << pitch;
  }
}

TEST_F(AudioSourceTest, PitchChangeWhilePlayingAppliesFromThatMoment) {
  source->SetClip(Tone(440, 1.0f));
  source->Play();
  RunFor(0.5f);                 // half the clip at pitch 1
  source->SetPitch(2);          // the other half takes 0.25 s
  RunFor(0.2f);
  // The position is now 0.5 + 0.2 * 2 = 0.9 s of 1 s. Had the new pitch been applied to the whole
  // run since Play, it would be 0.7 * 2 = 1.4 s and the clip would have ended already.
  EXPECT_TRUE(source->isPlaying());
  RunFor(0.1f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopPauseAndStop) {
  source->SetClip(Tone(55, 0.4f));
  source->SetLoop(true);
  source->Play();
  // Three full passes and 0.1 s of a fourth.
  RunFor(3 * 0.4f + 0.1f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.1f, 0.02f);  // wrapped round

  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  // Had the clip gone on during this second, it would stand at 1.1 s, which wraps to 0.3 s, so the
  // check for 0.1 s below can tell a held position from a running one.
  RunFor(1.0f);
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.1f, 0.02f);  // held while paused

  source->SetLoop(false);  // the pass in progress is the last
  // The pass resumes at 0.1 s and has 0.3 s left, so 0.35 s takes it past its end.
  RunFor(0.35f);
  EXPECT_FALSE(source->isPlaying());

  source->SetLoop(true);
  source->Play();
  RunFor(0.2f);
  source->Play();  // restarts from the beginning
  EXPECT_NEAR(source->time(), 0.0f, 1e-3f);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, OneShotsOverlapEndByThemselvesAndStopWithTheSource) {
  const AudioClip click = Tone(2200, 0.025f);  // 25 ms
  const AudioClip pop = Tone(800, 0.09f);      // 90 ms
  source->SetClip(Tone(55, 0.4f));
  source->SetLoop(true);
  source->Play();
  source->PlayOneShot(click);
  source->PlayOneShot(pop, 0.5f);
  source->PlayOneShot(click);
  source->PlayOneShot(AudioClip{});  // no clip: nothing
  EXPECT_EQ(source->oneShotCount(), 3);
  // Three frames, 50 ms: both clicks of 25 ms are over and the pop of 90 ms is not. The next three
  // frames reach 100 ms and end the pop too.
  RunFor(0.05f);
  EXPECT_EQ(source->oneShotCount(), 1);
  RunFor(0.05f);
  EXPECT_EQ(source->oneShotCount(), 0);
  EXPECT_TRUE(source->isPlaying());  // one-shots never touch the source's own clip

  source->PlayOneShot(pop);
  // Ends the looping clip as well as the pop, so no voice may be left in the mixer.
  source->Stop();
  EXPECT_EQ(source->oneShotCount(), 0);
  EXPECT_EQ(AudioSystem::mixer().voiceCount(), 0u);
}

TEST_F(AudioSourceTest, DisablingOrDestroyingTheSourceSilencesIt) {
  source->SetClip(Tone(55, 0.4f));
  source->SetLoop(true);
  source->Play();
  source->PlayOneShot(Tone(800, 0.09f));
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(AudioSystem::mixer().voiceCount(), 0u);

  source->SetEnabled(true);
  source->Play();
  source->PlayOneShot(Tone(800, 0.09f));
  SceneManager::Current()->Destroy(source->gameObject());
  // The destroyed object gets one frame to go before the voices are counted. From here on the test
  // looks at the mixer alone, since source may no longer be valid.
  Engine::Frame(kDt);
  EXPECT_EQ(AudioSystem::mixer().voiceCount(), 0u);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabled) {
  SceneObject* o = SceneManager::Current()->CreateObject("music");
  // Inactive while it is set up, so that the clip and playOnAwake are both in place when
  // SetActive(true) enables the component.
  o->SetActive(false);
  auto* music = o->AddComponent<AudioSource>();
  music->SetClip(Tone(523, 0.86f));
  music->playOnAwake = true;
  EXPECT_FALSE(music->isPlaying());
  o->SetActive(true);
  EXPECT_TRUE(music->isPlaying());
}

// The mixer on its own: what a device would hear.
class MixerTest : public testing::Test {
 protected:
  // At 1000 frames per second a clip of the same rate gives one sample per output frame at pitch
  // 1, which keeps the expected values easy to work out.
  static constexpr int kRate = 1000;
  AudioMixer mixer{kRate};
  // Must stay declared after mixer: members are initialised in order of declaration, and this one
  // calls into it.
  AudioMixer::SourceId src = mixer.AddSource();

  // Sample i has the value 0.01 * i, so an output of 0.015 means the mixer read at position 1.5.
  // Keep n at 101 or below, since FromSamples clamps values above 1.
  static AudioClip Ramp(int n, int rate) {
    std::vector<float> s(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) s[static_cast<size_t>(i)] = 0.01f * static_cast<float>(i);
    return AudioClip::FromSamples(std::move(s), rate);
  }
  // Renders the next frames and returns their left side. Each call moves the playing voices on, so
  // a second call continues where the first stopped.
  std::vector<float> Left(int frames) {
    // Filled with 9, which the clamped output cannot reach, so a frame that Render leaves
    // unwritten fails the value checks.
    std::vector<float> out(static_cast<size_t>(2 * frames), 9.0f);
    mixer.Render(out.data(), frames);
    std::vector<float> left;
    for (int f = 0; f < frames; ++f) {
      EXPECT_EQ(out[static_cast<size_t>(2 * f)], out[static_cast<size_t>(2 * f + 1)]) << "mono on both sides";
      left.push_back(out[static_cast<size_t>(2 * f)]);
    }
    return left;
  }
};

TEST_F(MixerTest, ResamplesForClipRateAndPitch) {
  struct Case {
    const char* what;
    int clipRate;
    float pitch;
    std::vector<float> expected;  // first output frames of a 0, 0.01, 0.02 ... ramp
  };
  // The step per output frame is clip rate / mixer rate * pitch. A clip at 500 with pitch 1 steps
  // by 500 / 1000 = 0.5 and reads positions 0, 0.5, 1 and 1.5, with the values between samples
  // interpolated.
  const Case cases[] = {
      {"same rate", kRate, 1.0f, {0.00f, 0.01f, 0.02f, 0.03f}},
      {"pitch 2 skips", kRate, 2.0f, {0.00f, 0.02f, 0.04f, 0.06f}},
      {"pitch 0.5 interpolates", kRate, 0.5f, {0.00f, 0.005f, 0.01f, 0.015f}},
      {"half-rate clip stretches", kRate / 2, 1.0f, {0.00f, 0.005f, 0.01f, 0.015f}},
      {"pitch 0 holds", kRate, 0.0f, {0.00f, 0.00f, 0.00f, 0.00f}},
  };
  for (const Case& c : cases) {
    // Voices are summed, so the one from the previous case has to go before the next is measured.
    mixer.StopAll();
    mixer.SetSourcePitch(src, c.pitch);
    // After the clip come the volume, whether it loops and whether it is a one-shot.
    mixer.Play(src, Ramp(50, c.clipRate), 1, false, false);
    std::vector<float> got = Left(4);
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-6f) << c.what << " frame " << i;
  }
}

TEST_F(MixerTest, EndsOrWrapsAtTheClipEnd) {
  AudioMixer::VoiceId once = mixer.Play(src, Ramp(4, kRate), 1, false, false);
  std::vector<float> got = Left(6);
  EXPECT_NEAR(got[3], 0.03f, 1e-6f);
  // Samples 0 to 3 fill the first four frames; the rest of the buffer is silence and the voice is
  // released within the same Render.
  EXPECT_EQ(got[4], 0.0f);
  EXPECT_EQ(got[5], 0.0f);
  EXPECT_FALSE(mixer.IsActive(once));

  AudioMixer::VoiceId looped = mixer.Play(src, Ramp(4, kRate), 1, true, false);
  got = Left(6);
  // Frame 4 reads sample 0 again and frame 5 sample 1, with no gap at the seam.
  EXPECT_NEAR(got[4], 0.0f, 1e-6f);
  EXPECT_NEAR(got[5], 0.01f, 1e-6f);
  EXPECT_TRUE(mixer.IsActive(looped));
}

TEST_F(MixerTest, VolumesMultiplyAndTheSumIsClamped) {
  mixer.SetMasterVolume(0.5f);
  mixer.SetSourceVolume(src, 0.5f);
  mixer.Play(src, AudioClip::FromSamples({0.8f, 0.8f}, kRate), 0.5f, false, true);
  // Sample, voice, source and master multiply: 0.8 * 0.5 * 0.5 * 0.5 = 0.1.
  EXPECT_NEAR(Left(1)[0], 0.1f, 1e-6f);

  mixer.StopAll();
  mixer.SetMasterVolume(1);
  mixer.SetSourceVolume(src, 1);
  for (int i = 0; i < 3; ++i) mixer.Play(src, AudioClip::FromSamples({0.9f, 0.9f}, kRate), 1, false, true);
  // Three voices of 0.9 add up to 2.7, which is held at full scale.
  EXPECT_EQ(Left(1)[0], 1.0f);

  // A paused source is silent and keeps its place.
  mixer.StopAll();
  AudioMixer::VoiceId v = mixer.Play(src, Ramp(10, kRate), 1, false, false);
  Left(2);
  mixer.SetSourcePaused(src, true);
  EXPECT_EQ(Left(3), (std::vector<float>{0, 0, 0}));
  mixer.SetSourcePaused(src, false);
  // Two frames were read before the pause, so sample 2 comes next; a voice that moved on during
  // the three silent frames would give 0.05.
  EXPECT_NEAR(Left(1)[0], 0.02f, 1e-6f);
  EXPECT_TRUE(mixer.IsActive(v));
}

TEST_F(MixerTest, StereoClipsKeepTheirSides) {
  // Two frames of left, right pairs. The test renders by itself because Left() expects both sides
  // to be equal.
  mixer.Play(src, AudioClip::FromInterleaved({0.1f, -0.2f, 0.3f, -0.4f}, 2, kRate, "st"), 1, false, false);
  std::vector<float> out(4);
  mixer.Render(out.data(), 2);
  EXPECT_NEAR(out[0], 0.1f, 1e-6f);
  EXPECT_NEAR(out[1], -0.2f, 1e-6f);
  EXPECT_NEAR(out[2], 0.3f, 1e-6f);
  EXPECT_NEAR(out[3], -0.4f, 1e-6f);
}

TEST_F(MixerTest, TooManyVoicesStealTheOldestOneShot) {
  AudioMixer::VoiceId music = mixer.Play(src, Ramp(10, kRate), 1, true, false);
  AudioMixer::VoiceId first = mixer.Play(src, Ramp(10, kRate), 1, false, true);
  // Starts at 2 for the two voices above and fills the mixer exactly. Nothing is rendered in this
  // test, so no voice can end by itself and free a place.
  for (size_t i = 2; i < AudioMixer::kMaxVoices; ++i) mixer.Play(src, Ramp(10, kRate), 1, false, true);
  EXPECT_EQ(mixer.voiceCount(), AudioMixer::kMaxVoices);
  mixer.Play(src, Ramp(10, kRate), 1, false, true);
  EXPECT_EQ(mixer.voiceCount(), AudioMixer::kMaxVoices);
  // The looping voice is the oldest of all but not a one-shot, so it is passed over and the first
  // one-shot gives up its place.
  EXPECT_TRUE(mixer.IsActive(music));
  EXPECT_FALSE(mixer.IsActive(first));
}

TEST(AudioClipTest, BadSamplesGiveNoClipOrAreClamped) {
  Log::SetQuiet(true);
  EXPECT_FALSE(AudioClip::FromSamples({0.1f}, 0));
  EXPECT_FALSE(AudioClip::FromSamples({0.1f}, -44100));
  EXPECT_FALSE(AudioClip::FromSamples({}, 44100));
  // Two values cannot make a whole frame of three channels.
  EXPECT_FALSE(AudioClip::FromInterleaved({0.1f, 0.2f}, 3, 44100, "x"));
  // Values out of range are clamped to -1 and 1, and NaN becomes 0. Four samples at a rate of 4
  // last one second.
  AudioClip c = AudioClip::FromSamples({2.0f, -7.0f, NAN, 0.25f}, 4);
  ASSERT_TRUE(c);
  EXPECT_EQ(c.data()->samples, (std::vector<float>{1.0f, -1.0f, 0.0f, 0.25f}));
  EXPECT_FLOAT_EQ(c.length(), 1.0f);
  Log::SetQuiet(false);
}

/// A 16-bit PCM WAV file.
std::string Wav(const std::vector<int16_t>& samples, int channels, int rate) {
  auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
  uint32_t data = static_cast<uint32_t>(samples.size() * 2);
  // The RIFF size leaves out its own first 8 bytes: a 44-byte header gives 36 + data, so six
  // samples make 36 + 12 = 48.
  std::string w = "RIFF" + u32(36 + data) + "WAVEfmt " + u32(16) + u16(1) + u16(static_cast<uint16_t>(channels)) +
                  u32(static_cast<uint32_t>(rate)) + u32(static_cast<uint32_t>(rate * channels * 2)) +
                  u16(static_cast<uint16_t>(channels * 2)) + u16(16) + "data" + u32(data);
  w.append(reinterpret_cast<const char*>(samples.data()), data);
  return w;
}

// Points Resources at a temporary folder of its own for each test, so paths such as "Sounds/beep"
// resolve to files written by Put.
class AudioClipFileTest : public testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    AudioSystem::Init(true);
    fs::create_directories(tmp.path() / "Sounds");
    Resources::SetRoot(tmp.path().string());
  }
  void TearDown() override {
    Resources::SetRoot("");
    AudioSystem::Shutdown();
    Log::SetQuiet(false);
  }
  void Put(const std::string& name, const std::string& bytes) {
    // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
    // before a Load follows.
    std::ofstream(tmp.path() / "Sounds" / name, std::ios::binary) << bytes;
  }
  ScopedTempDir tmp;
};

TEST_F(AudioClipFileTest, LoadsWavWithoutADevice) {
  Put("beep.wav", Wav({0, 16384, -16384, 32767, 0, 0}, 2, 22050));
  AudioClip c = AudioClip::Load("Sounds/beep");  // extension found by itself
  ASSERT_TRUE(c);
  EXPECT_EQ(c.name(), "Sounds/beep.wav");
  EXPECT_EQ(c.channels(), 2);
  EXPECT_EQ(c.frequency(), 22050);
  // samples() counts per channel, while the data holds both channels interleaved: 3 * 2 = 6
  // values. 16384 / 32768 gives the 0.5 expected below.
  EXPECT_EQ(c.samples(), 3u);
  ASSERT_EQ(c.data()->samples.size(), 6u);
  EXPECT_NEAR(c.data()->samples[1], 0.5f, 1e-3f);
  EXPECT_NEAR(c.data()->samples[2], -0.5f, 1e-3f);
}

TEST_F(AudioClipFileTest, OggVorbisDecodesAtItsOwnRateAndChannels) {
  std::ifstream in(fs::path(COGWORK_SOURCE_DIR) / "assets/Sounds/TaskDone.ogg", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that could not be opened reads as an empty string, and this stops the test here with a
  // clear cause.
  ASSERT_GT(bytes.size(), 1000u);
  Put("done.ogg", bytes);
  AudioClip c = AudioClip::Load("Sounds/done");
  ASSERT_TRUE(c);
  EXPECT_EQ(c.channels(), 1);
  EXPECT_EQ(c.frequency(), 44100);
  EXPECT_EQ(c.samples(), 44100u) << "exactly the second the tool wrote";
  // Only its headers are read until it is played with a device (or its samples are asked for):
  // a silent run plays it by its length alone.
  EXPECT_TRUE(c.header()->samples.empty());
  auto* s = SceneManager::SetEmpty()->CreateObject("speaker")->AddComponent<AudioSource>();
  s->SetClip(c);
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_TRUE(c.header()->samples.empty()) << "decoded for a silent run";
  SceneManager::Unload();
  // data() decodes the clip, so it has to come after the checks that header() still holds no
  // samples.
  ASSERT_EQ(c.data()->samples.size(), 44100u);
  float peak = 0;
  for (float x : c.data()->samples) peak = std::max(peak, std::fabs(x));
  // Shows that sound was decoded and not just the right number of zeros.
  EXPECT_GT(peak, 0.3f);
}

TEST_F(AudioClipFileTest, MissingOrUndecodableFilesGiveNoClipNamingTheFile) {
  Put("noise.ogg", std::string(300, '\x5a'));
  // Starts with the Ogg page mark but has no valid page behind it, so it gets further than plain
  // noise and is reported differently.
  Put("fake.ogg", "OggS" + std::string(300, '\x01'));
  // Cut off half way, as a broken copy would leave it.
  std::ifstream in(fs::path(COGWORK_SOURCE_DIR) / "assets/Sounds/Win.ogg", std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Put("cut.ogg", whole.substr(0, whole.size() / 2));
  Put("empty.wav", Wav({}, 1, 8000));
  struct Case {
    const char* path;
    const char* logged;
  } cases[] = {
      {"Sounds/none", "Sounds/none: missing"},
      {"Sounds/none.wav", "Sounds/none.wav: missing"},
      {"Sounds/noise.ogg", "Sounds/noise.ogg: cannot decode"},
      {"Sounds/fake.ogg", "Sounds/fake.ogg: cannot decode (not an Ogg Vorbis stream)"},
      {"Sounds/cut.ogg", "Sounds/cut.ogg: no samples"},
      {"Sounds/empty.wav", "Sounds/empty.wav"},
      {"../Sounds/noise.ogg", "refused"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(AudioClip::Load(c.path)) << c.path;
    // Every expected text differs from the others, so a message left by the case before cannot
    // make this one pass.
    EXPECT_NE(Log::LastProblem().find(c.logged), std::string::npos) << c.path << ": " << Log::LastProblem();
  }
}

// ctest points SDL at its dummy driver: a "device" that plays at wall-clock speed into nothing.
TEST(AudioDeviceTest, SourcesWorkTheSameWithADevice) {
  Log::SetQuiet(true);
  SceneManager::SetEmpty();
  // May fail where no device can be opened. The test asks only that the result agrees with
  // hasDevice(), and it checks states and not times, since a device keeps its own pace.
  bool device = AudioSystem::Init(false);
  EXPECT_EQ(device, AudioSystem::hasDevice());
  auto* s = SceneManager::Current()->CreateObject("speaker")->AddComponent<AudioSource>();
  s->SetClip(Tone(55, 0.4f));
  s->SetLoop(true);
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  s->SetPitch(1.5f);
  s->PlayOneShot(Tone(2200, 0.025f));
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  // Here audio shuts down while the scene still holds the source, the reverse of the order in
  // AudioSourceTest, so Unload must cope with a system already gone.
  AudioSystem::Shutdown();
  EXPECT_FALSE(AudioSystem::hasDevice());
  SceneManager::Unload();
  Log::SetQuiet(false);
}

}  // namespace
}  // namespace cw
