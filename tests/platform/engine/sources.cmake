list(APPEND COGWORK_TEST_SOURCES
  tests/platform/engine/KeptObjectsTest.cpp
  tests/platform/engine/RoutineTweenTest.cpp
  tests/platform/engine/SceneTest.cpp
)
