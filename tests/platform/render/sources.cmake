list(APPEND COGWORK_TEST_SOURCES
  tests/platform/render/GraphicsTest.cpp
  tests/platform/render/RenderShowcaseTest.cpp
)
