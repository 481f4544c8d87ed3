list(APPEND COGWORK_APP_SOURCES
  src/app/App.cpp
  src/app/AssetsProblem.cpp
  src/app/CommandLine.cpp
  src/app/GameScreens.cpp
  src/app/Script.cpp
  src/app/ScriptRunner.cpp
  src/app/StateWriter.cpp
  src/app/GameStateSections.cpp
  src/app/TestScene.cpp
)
