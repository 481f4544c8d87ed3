list(APPEND COGWORK_PLATFORM_SOURCES
  src/platform/engine/Component.cpp
  src/platform/engine/Engine.cpp
  src/platform/engine/Routine.cpp
  src/platform/engine/Scene.cpp
  src/platform/engine/SceneObject.cpp
  src/platform/engine/Transform.cpp
  src/platform/engine/Tween.cpp
)
