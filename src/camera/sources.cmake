list(APPEND COGWORK_GAME_SOURCES
  src/camera/CameraController.cpp
  src/camera/ShiftControll.cpp
)
