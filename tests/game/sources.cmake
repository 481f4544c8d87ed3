list(APPEND COGWORK_TEST_SOURCES
  tests/game/GameControllerTest.cpp
)

# goals and progress
list(APPEND COGWORK_TEST_SOURCES
  tests/game/ProgressTest.cpp
)
