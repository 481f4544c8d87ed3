list(APPEND COGWORK_TEST_SOURCES
  tests/app/AppRunTest.cpp
  tests/app/AssetsProblemTest.cpp
  tests/app/CommandLineTest.cpp
  tests/app/KeepTheMachineTest.cpp
  tests/app/PlayRunTest.cpp
)
