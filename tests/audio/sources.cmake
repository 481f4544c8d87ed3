list(APPEND COGWORK_TEST_SOURCES
  tests/audio/SoundManagerTest.cpp
  tests/audio/SoundRunTest.cpp
)
