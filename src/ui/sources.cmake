list(APPEND COGWORK_GAME_SOURCES
  src/ui/ButtonClick.cpp
  src/ui/Dialog.cpp
  src/ui/ErrorMessage.cpp
  src/ui/FadeScene.cpp
  src/ui/MyToggle.cpp
  src/ui/PanelTween.cpp
  src/ui/RotateImage.cpp
  src/ui/ShortMessage.cpp
  src/ui/UISound.cpp
)
