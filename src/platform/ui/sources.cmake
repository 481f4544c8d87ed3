list(APPEND COGWORK_PLATFORM_SOURCES
  src/platform/ui/Button.cpp
  src/platform/ui/Canvas.cpp
  src/platform/ui/CanvasSystem.cpp
  src/platform/ui/EventSystem.cpp
  src/platform/ui/EventTrigger.cpp
  src/platform/ui/Graphic.cpp
  src/platform/ui/RectTransform.cpp
  src/platform/ui/ScrollRect.cpp
  src/platform/ui/Selectable.cpp
  src/platform/ui/Toggle.cpp
  src/platform/ui/ToggleGroup.cpp
  src/platform/ui/UIFactory.cpp
  src/platform/ui/UIImage.cpp
  src/platform/ui/UILayout.cpp
  src/platform/ui/UIText.cpp
  src/platform/ui/UITweens.cpp
)
