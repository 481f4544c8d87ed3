list(APPEND COGWORK_GAME_SOURCES
  src/mechanisms/ChainController.cpp
  src/mechanisms/ConnectionManager.cpp
  src/mechanisms/EnumConnected.cpp
  src/mechanisms/JetForce.cpp
  src/mechanisms/Joint.cpp
  src/mechanisms/MotorLinks.cpp
  src/mechanisms/MotorRotate.cpp
  src/mechanisms/MotorSwitch.cpp
  src/mechanisms/MotorsManager.cpp
  src/mechanisms/MotorsPanel.cpp
  src/mechanisms/TrackChain.cpp
)
