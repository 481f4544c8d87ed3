list(APPEND COGWORK_TEST_SOURCES
  tests/platform/input/InputTest.cpp
)
