list(APPEND COGWORK_TEST_SOURCES
  tests/app/CommandLineTest.cpp
)
