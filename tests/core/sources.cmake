list(APPEND COGWORK_TEST_SOURCES
  tests/core/EventManagerTest.cpp
  tests/core/PrefsTest.cpp
)

# Input sampling and touch routing.
list(APPEND COGWORK_TEST_SOURCES
  tests/core/InputSystemTest.cpp
  tests/core/TouchControllerTest.cpp
)
