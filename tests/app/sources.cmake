list(APPEND COGWORK_TEST_SOURCES
  tests/app/AppRunTest.cpp
  tests/app/CommandLineTest.cpp
  tests/app/PlayRunTest.cpp
)
