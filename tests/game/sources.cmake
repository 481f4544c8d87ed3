list(APPEND COGWORK_TEST_SOURCES
  tests/game/GameControllerTest.cpp
)
