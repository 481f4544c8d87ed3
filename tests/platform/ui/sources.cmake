list(APPEND COGWORK_TEST_SOURCES
  tests/platform/ui/ButtonTest.cpp
  tests/platform/ui/CanvasSystemTest.cpp
  tests/platform/ui/RectTransformTest.cpp
  tests/platform/ui/ScrollRectTest.cpp
  tests/platform/ui/SliderTest.cpp
  tests/platform/ui/ToggleTest.cpp
  tests/platform/ui/UIShowcaseTest.cpp
  tests/platform/ui/UITweensTest.cpp
)
