list(APPEND COGWORK_TEST_SOURCES
  tests/core/EventManagerTest.cpp
  tests/core/PrefsTest.cpp
)
