list(APPEND COGWORK_GAME_SOURCES
  src/ui/ButtonClick.cpp
  src/ui/ControlsDialog.cpp
  src/ui/Dialog.cpp
  src/ui/KeyboardShortcuts.cpp
  src/ui/ErrorMessage.cpp
  src/ui/FadeScene.cpp
  src/ui/NoticeBanner.cpp
  src/ui/MyToggle.cpp
  src/ui/QuitDialog.cpp
  src/ui/RunControls.cpp
  src/ui/RotateImage.cpp
  src/ui/ShortMessage.cpp
)
# tools and toolbars
list(APPEND COGWORK_GAME_SOURCES
  src/ui/BuildGroupButtons.cpp
  src/ui/ButtonInScroll.cpp
  src/ui/StripScrollArrows.cpp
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

# menus
list(APPEND COGWORK_GAME_SOURCES
  src/ui/CreditsDialog.cpp
  src/ui/GameTitle.cpp
  src/ui/LevelsBackButton.cpp
  src/ui/LevelsSceneUI.cpp
  src/ui/LevelsScreens.cpp
  src/ui/LevelsUI.cpp
  src/ui/MenuBackdrop.cpp
  src/ui/MenuPoints.cpp
  src/ui/PauseButton.cpp
  src/ui/PauseDialog.cpp
  src/ui/PointMenu.cpp
  src/ui/ScreenLoader.cpp
  src/ui/ScreenOrientation.cpp
  src/ui/ScrollMenu.cpp
  src/ui/SettingsDialog.cpp
  src/ui/SolvedLevelDialog.cpp
  src/ui/StarInDialog.cpp
  src/ui/StarsLevel.cpp
  src/ui/StarsPanel.cpp
  src/ui/StartPlayButton.cpp
  src/ui/UIIcon.cpp
  src/ui/WinDialog.cpp
)

# sandbox, level editor, custom levels
list(APPEND COGWORK_GAME_SOURCES
  src/ui/FileBrowserDialog.cpp
  src/ui/NavigationButtons.cpp
  src/ui/SandboxMain.cpp
  src/ui/SandboxSlotDialog.cpp
  src/ui/SlotIcon.cpp
)

# touch routing on the play screen
list(APPEND COGWORK_GAME_SOURCES
  src/ui/TouchController.cpp
)
