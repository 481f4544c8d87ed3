list(APPEND COGWORK_PLATFORM_SOURCES
  src/platform/render/Camera.cpp
  src/platform/render/Display.cpp
  src/platform/render/Graphics.cpp
  src/platform/render/Image.cpp
  src/platform/render/MeshRenderer.cpp
  src/platform/render/Path.cpp
  src/platform/render/PictureCache.cpp
  src/platform/render/Rasterizer.cpp
  src/platform/render/Renderer.cpp
  src/platform/render/RenderSystem.cpp
  src/platform/render/SpritePainter.cpp
  src/platform/render/SpriteRenderer.cpp
  src/platform/render/XErrorGuard.cpp
)
