# screens
list(APPEND COGWORK_TEST_SOURCES
  tests/content/GameStateTest.cpp
  tests/content/PlaySceneTest.cpp
)

# templates
list(APPEND COGWORK_TEST_SOURCES
  tests/content/BuildObjectTemplatesTest.cpp
)
