list(APPEND COGWORK_TEST_SOURCES
  tests/platform/render/CameraTest.cpp
  tests/platform/render/DisplayTest.cpp
  tests/platform/render/GraphicsTest.cpp
  tests/platform/render/ImageTest.cpp
  tests/platform/render/PictureCacheTest.cpp
  tests/platform/render/RenderShowcaseTest.cpp
  tests/platform/render/SpriteRendererTest.cpp
)
