list(APPEND COGWORK_TEST_SOURCES
  tests/game/GameControllerTest.cpp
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
