list(APPEND COGWORK_TEST_SOURCES
  tests/camera/CameraControllerTest.cpp
)
