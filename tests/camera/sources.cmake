list(APPEND COGWORK_TEST_SOURCES
  tests/camera/CameraControllerTest.cpp
)

# pictures
list(APPEND COGWORK_TEST_SOURCES
  tests/camera/PicturesTest.cpp
)
