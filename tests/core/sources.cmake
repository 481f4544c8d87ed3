list(APPEND COGWORK_TEST_SOURCES
  tests/core/EventManagerTest.cpp
  tests/core/PrefsTest.cpp
)

# Input sampling.
list(APPEND COGWORK_TEST_SOURCES
  tests/core/InputSystemTest.cpp
)
