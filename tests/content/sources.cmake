# screens
list(APPEND COGWORK_TEST_SOURCES
  tests/content/CustomScreensTest.cpp
  tests/content/GameStateTest.cpp
  tests/content/NavigationTest.cpp
  tests/content/PlaySceneTest.cpp
  tests/content/ScreenKeysTest.cpp
  tests/content/ScreenTextsTest.cpp
)

# templates
list(APPEND COGWORK_TEST_SOURCES
  tests/content/BuildObjectTemplatesTest.cpp
)
