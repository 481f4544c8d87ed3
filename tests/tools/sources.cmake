# the tools, run as their users run them
list(APPEND COGWORK_TEST_SOURCES
  tests/tools/LevelPackTest.cpp
  tests/tools/RecordsToolTest.cpp
)
