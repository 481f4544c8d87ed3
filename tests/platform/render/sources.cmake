list(APPEND COGWORK_TEST_SOURCES
  tests/platform/render/GraphicsTest.cpp
)
