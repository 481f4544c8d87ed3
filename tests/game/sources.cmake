list(APPEND COGWORK_TEST_SOURCES
  tests/game/GameControllerTest.cpp
)
# levels
list(APPEND COGWORK_TEST_SOURCES
  tests/game/LevelCheckTest.cpp
  tests/game/LevelLoaderTest.cpp
)
