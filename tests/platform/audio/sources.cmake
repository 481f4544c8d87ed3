list(APPEND COGWORK_TEST_SOURCES tests/platform/audio/AudioTest.cpp)
