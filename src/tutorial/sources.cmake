# tutorial runner and scripts
list(APPEND COGWORK_GAME_SOURCES
  src/tutorial/ControlHighlight.cpp
  src/tutorial/Step1.cpp
  src/tutorial/Step2.cpp
  src/tutorial/TouchMask.cpp
  src/tutorial/TrainingButton.cpp
  src/tutorial/TreaningMessage.cpp
  src/tutorial/TutorialFinger.cpp
  src/tutorial/TutorialScript.cpp
  src/tutorial/WorldPointAnchor.cpp
)
