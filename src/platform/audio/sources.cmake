list(APPEND COGWORK_PLATFORM_SOURCES
  src/platform/audio/AudioClip.cpp
  src/platform/audio/AudioMixer.cpp
  src/platform/audio/AudioSource.cpp
  src/platform/audio/AudioSystem.cpp
)
