list(APPEND COGWORK_GAME_SOURCES
  src/audio/MusikButton.cpp
  src/audio/PrefsSwitch.cpp
  src/audio/SoundButton.cpp
  src/audio/SoundManager.cpp
  src/audio/SoundSettings.cpp
)
