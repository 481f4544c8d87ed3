// The sound manager as the game drives it: the music loop's timing, the motor sound under the
// knob, the waiting loop of the level selection, and the settings that switch them.
#include <gtest/gtest.h>

#include <cmath>

#include "SoundFixture.h"
#include "content/Screens.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIText.h"
#include "text/Localization.h"
#include "text/LocalizationText.h"

namespace cw {
namespace {

class SoundManagerTest : public SoundFixture {
 protected:
  /// A manager on an empty screen, its music a silent track of `seconds`.
  SoundManager* Alone(float seconds = 60) {
    Scene* s = SceneManager::SetEmpty();
    SceneObject* o = SoundManager::Create(*s);
    SoundManager* m = o->GetComponent<SoundManager>();
    m->music.front()->SetClip(AudioClip::FromSamples(std::vector<float>(size_t(seconds * 1000), 0), 1000, "Track"));
    Frames(1);
    return m;
  }
};

TEST_F(SoundManagerTest, TheTrackRepeatsEveryLengthPlusThePauseAndRestartsWhenSwitchedBackOn) {
  SoundManager* m = Alone(60);
  Wait(150);
  const std::vector<double> starts = Times("play Track");
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_NEAR(starts[1] - starts[0], 70, 1.5 * dt);
  EXPECT_NEAR(starts[2] - starts[0], 140, 1.5 * dt);

  // Off and on within a period: stopped in the next frame, and then from the top at once.
  AudioSource* track = m->music.front().get();
  EXPECT_GT(track->time(), 5);
  m->PlayMusik(false);
  Frames(1);
  EXPECT_EQ(Count("stop Music"), 1u);
  EXPECT_FALSE(track->isPlaying());
  m->PlayMusik(true);
  Frames(1);
  EXPECT_EQ(Count("play Track"), 4u);
  EXPECT_LT(track->time(), 2 * dt);

  // With the music switched off in the settings, asking for it does nothing.
  PlayerData::isMusik().SetVal(false);
  m->StopMusik();
  Frames(1);
  m->PlayMusik(true);
  m->PlayWait(true);
  Wait(80);
  EXPECT_EQ(Count("play Track"), 4u);
  EXPECT_EQ(Count("play WaitLoop"), 0u);
}

TEST_F(SoundManagerTest, TheMotorStartsWithItsClipFollowsTheKnobAndStops) {
  SoundManager* m = Alone();
  AudioSource* motor = m->motor.get();

  // Let go within the start's 0.1 s: the hum never starts, the stop clip plays, the music goes on.
  SoundManager::MotorRun(0.3f);
  EXPECT_EQ(Last(), "oneshot StartMotor");
  Frames(3);
  SoundManager::MotorRun(0);
  Wait(0.3f);
  EXPECT_EQ(Count("play Motor"), 0u);
  EXPECT_EQ(Last(), "oneshot StopMotor");
  EXPECT_FALSE(m->motorActive);
  EXPECT_TRUE(m->music.front()->isPlaying());

  // The first push only starts it, at the pitch it had; later pushes set 1 + speed / 4.
  AudioSystem::ClearEvents();
  SoundManager::MotorRun(0.8f);
  EXPECT_FLOAT_EQ(motor->pitch(), 1);
  Wait(0.1f);
  EXPECT_TRUE(motor->isPlaying());
  SoundManager::MotorRun(0.5f);
  EXPECT_FLOAT_EQ(motor->pitch(), 1.125f);
  SoundManager::MotorRun(1);
  EXPECT_FLOAT_EQ(motor->pitch(), 1.25f);
  SoundManager::MotorRun(0);
  EXPECT_EQ(Heard(), (std::vector<std::string>{"oneshot StartMotor", "play Motor", "pitch Motor 1.125",
                                               "pitch Motor 1.250", "stop Motor", "oneshot StopMotor"}));

  // Letting go of a knob that turned nothing makes no sound.
  AudioSystem::ClearEvents();
  SoundManager::MotorRun(0);
  EXPECT_TRUE(Heard().empty());

  // Sound switched off while the motor hums: no new sounds, but letting go still ends the hum.
  SoundManager::MotorRun(0.5f);
  Wait(0.2f);
  PlayerData::isSound().SetVal(false);
  AudioSystem::ClearEvents();
  SoundManager::MotorRun(1);
  SoundManager::Button();
  EXPECT_TRUE(Heard().empty());
  SoundManager::MotorRun(0);
  EXPECT_EQ(Heard(), std::vector<std::string>{"stop Motor"});
  EXPECT_FALSE(motor->isPlaying());
}

TEST_F(SoundManagerTest, OneManagerLastsTheRunAndTheWaitingLoopTakesTheLevelSelection) {
  PlayerData::isTutorial().SetVal(false);  // past the first tutorial: play leads to the levels
  Open("StartScene");
  SoundManager* first = SoundManager::instance();
  ASSERT_NE(first, nullptr);
  Frames(1);
  EXPECT_EQ(Count("play Music"), 1u);

  Press("PlayButton");
  Wait(1.5f);
  ASSERT_EQ(Current(), "LevelsScene");
  EXPECT_EQ(SoundManager::instance(), first) << "the later screen's manager removed itself";
  EXPECT_EQ(SceneManager::Current()->FindObjectOfType<SoundManager>(true), nullptr);
  EXPECT_TRUE(first->_waitLoop->isPlaying());
  EXPECT_FALSE(first->music.front()->isPlaying());
  EXPECT_TRUE(InOrder(Heard(), {"play Music", "oneshot ButtonClick", "play WaitLoop", "stop Music"})) << Join(Heard());

  Press("BackButton");
  Wait(1.5f);
  ASSERT_EQ(Current(), "StartScene");
  EXPECT_FALSE(first->_waitLoop->isPlaying());
  EXPECT_TRUE(first->music.front()->isPlaying());
  EXPECT_LT(first->music.front()->time(), 1.5f) << "the music starts again from the top";
  EXPECT_EQ(Count("play Music"), 2u);
}

TEST_F(SoundManagerTest, TheSettingsSwitchAndTheirChoicesOutliveARestart) {
  Open("StartScene");
  Press("SettingsButton");
  Wait(1.2f);
  Toggle* musik = SceneManager::Current()->Find("MusikButton")->GetComponent<Toggle>();
  Toggle* sound = SceneManager::Current()->Find("SoundButton")->GetComponent<Toggle>();
  ASSERT_TRUE(musik->isOn());
  ASSERT_TRUE(sound->isOn());
  Press("MusikButton");
  Frames(1);
  EXPECT_FALSE(SoundManager::instance()->music.front()->isPlaying()) << "stopped in the next frame";
  Press("SoundButton");
  // Half way along the music's volume.
  const Vector2 mid = Where("MusicVolume");
  Down(mid + Vector2{-100, 0});
  Move(mid);
  Up(mid);
  EXPECT_NEAR(SoundManager::musicVolume(), 0.5f, 0.02f);
  EXPECT_NEAR(SoundManager::instance()->music.front()->volume(), 0.7f * SoundManager::musicVolume(), 1e-4f);

  Press("LanguageButton");
  EXPECT_EQ(LocalizationText::Language(), "RU");
  Press("SettingsCloseButton");
  Wait(1.2f);

  // A new run on the same store: everything as the player left it, and no music starts.
  SceneManager::Unload();
  SceneManager::ClearPersistent();
  PreferenceStore::Close();
  PlayerData::Reset();
  Screens::SetLanguage("");
  ASSERT_TRUE(PreferenceStore::Open(tmp / "prefs.db"));
  AudioSystem::ClearEvents();
  Open("StartScene");
  Wait(1);
  EXPECT_FALSE(PlayerData::isMusik().val());
  EXPECT_FALSE(PlayerData::isSound().val());
  EXPECT_NEAR(SoundManager::musicVolume(), 0.5f, 0.02f);
  EXPECT_FALSE(SceneManager::Current()->Find("SettingsDialog") == nullptr);
  Press("SettingsButton");
  Wait(1.2f);
  EXPECT_FALSE(SceneManager::Current()->Find("MusikButton")->GetComponent<Toggle>()->isOn());
  EXPECT_FALSE(SceneManager::Current()->Find("SoundButton")->GetComponent<Toggle>()->isOn());
  EXPECT_NEAR(SceneManager::Current()->Find("MusicVolume")->GetComponent<Slider>()->value(), 0.5f, 0.02f);
  EXPECT_EQ(PreferenceStore::GetString(Localization::kLanguageKey), "RU");
  EXPECT_EQ(SceneManager::Current()->Find("MusikButton")->transform()->Find("Label")->gameObject()->GetComponent<UIText>()->text,
            "Музыка");
  EXPECT_EQ(Count("play Music"), 0u);
  EXPECT_EQ(Count("oneshot ButtonClick"), 0u);

  // Music back on: it starts at once.
  Press("MusikButton");
  Frames(1);
  EXPECT_EQ(Count("play Music"), 1u);
  LocalizationText::SetLanguage("EN");
  Screens::SetLanguage("");
}

TEST_F(SoundManagerTest, ALanguagePickedInTheSettingsOutranksTheCommandLineOnLaterScreens) {
  Screens::SetLanguage("EN");
  Open("StartScene");
  Press("SettingsButton");
  Wait(1.2f);
  Press("LanguageButton");
  EXPECT_EQ(LocalizationText::Language(), "RU");
  Press("SettingsCloseButton");
  Wait(1.2f);
  Press("PlayButton");
  Wait(2.5f);
  ASSERT_NE(Current(), "StartScene");
  EXPECT_EQ(LocalizationText::Language(), "RU") << "the next screen keeps the player's pick";
  LocalizationText::SetLanguage("EN");
}

TEST_F(SoundManagerTest, FromThePauseDialogTheSettingsHandBackToIt) {
  Screens::SetLaunch(3, false);
  Open("PlayScene");
  Press("PauseButton");
  Wait(1.2f);
  Press("SettingsButton");
  Wait(1.2f);
  auto y = [](const char* n) {
    return SceneManager::Current()->Find(n)->GetComponent<RectTransform>()->anchoredPosition.y;
  };
  EXPECT_FLOAT_EQ(y("SettingsDialog"), 0);
  EXPECT_GT(y("PauseDialog"), 500) << "the pause dialog gave way";
  Press("SettingsCloseButton");
  Wait(1.2f);
  EXPECT_GT(y("SettingsDialog"), 500);
  EXPECT_FLOAT_EQ(y("PauseDialog"), 0);
  EXPECT_EQ(Current(), "PlayScene");
  Press("ContinueButton");
  Wait(1.2f);
  EXPECT_GT(y("PauseDialog"), 500);

  // The machine brings the figure home while the settings are open: the win takes the screen.
  Press("PlayButton");
  Press("PauseButton");
  Wait(1.2f);
  Press("SettingsButton");
  Wait(1.2f);
  GameController::instance()->OnEndLevel();
  Wait(5);
  EXPECT_FLOAT_EQ(y("WinDialog"), 0);
  EXPECT_GT(y("SettingsDialog"), 500);
  EXPECT_GT(y("PauseDialog"), 500);
}

}  // namespace
}  // namespace cw
