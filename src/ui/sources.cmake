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
# tools and toolbars
list(APPEND COGWORK_GAME_SOURCES
  src/ui/BuildGroupButtons.cpp
  src/ui/ButtonInScroll.cpp
  src/ui/ChainButton.cpp
  src/ui/CurrentLayerButton.cpp
  src/ui/GroupModeButton.cpp
  src/ui/HelpButton.cpp
  src/ui/LayersReversButton.cpp
  src/ui/PartIcon.cpp
  src/ui/PlayModeButton.cpp
  src/ui/PlaySceneToolbars.cpp
  src/ui/SimulationGroupButtons.cpp
  src/ui/StripFit.cpp
  src/ui/ToolbarIcon.cpp
  src/ui/ToolsButton.cpp
  src/ui/ToolsPanel.cpp
  src/ui/ToolsPanelShowButton.cpp
  src/ui/TrashButton.cpp
)
