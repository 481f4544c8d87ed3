list(APPEND COGWORK_PLATFORM_SOURCES
  src/platform/render/Display.cpp
  src/platform/render/Graphics.cpp
  src/platform/render/Image.cpp
  src/platform/render/Path.cpp
  src/platform/render/Rasterizer.cpp
)
