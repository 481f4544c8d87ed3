# tutorials
list(APPEND COGWORK_TEST_SOURCES
  tests/tutorial/HelpVideosTest.cpp
  tests/tutorial/TutorialRunnerTest.cpp
  tests/tutorial/TutorialScriptTest.cpp
  tests/tutorial/TutorialMessagesTest.cpp
)
