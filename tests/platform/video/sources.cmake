list(APPEND COGWORK_TEST_SOURCES
  tests/platform/video/VideoCodecTest.cpp
)
