list(APPEND COGWORK_TEST_SOURCES
  tests/game/GameControllerTest.cpp
)
# levels
list(APPEND COGWORK_TEST_SOURCES
  tests/game/LevelCheckTest.cpp
  tests/game/LevelLoaderTest.cpp
  tests/game/PackRunsTest.cpp
  tests/game/SandboxControllerTest.cpp
)

# goals and progress
list(APPEND COGWORK_TEST_SOURCES
  tests/game/GlassTest.cpp
  tests/game/GoalsPictureTest.cpp
  tests/game/GoalsStateTest.cpp
  tests/game/GoalsTest.cpp
  tests/game/PlayTimerTest.cpp
  tests/game/ProgressTest.cpp
)
