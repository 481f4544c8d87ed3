list(APPEND COGWORK_GAME_SOURCES
  src/camera/CameraController.cpp
)

# pictures
list(APPEND COGWORK_GAME_SOURCES
  src/camera/ScreenshotController.cpp
  src/camera/TextureScale.cpp
  src/camera/TextureStore.cpp
)
