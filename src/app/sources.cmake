list(APPEND COGWORK_APP_SOURCES
  src/app/CommandLine.cpp
  src/app/Script.cpp
  src/app/StateWriter.cpp
  src/app/GameStateSections.cpp
)
