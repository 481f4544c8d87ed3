list(APPEND COGWORK_TEST_SOURCES
  tests/platform/ui/CanvasSystemTest.cpp
  tests/platform/ui/RectTransformTest.cpp
)
