# screens
list(APPEND COGWORK_GAME_SOURCES
  src/content/GameState.cpp
  src/content/Screens.cpp
  src/content/screens/PlayScene.cpp
)

# templates
list(APPEND COGWORK_GAME_SOURCES
  src/content/templates/BuildObjectTemplates.cpp
)

# levels
list(APPEND COGWORK_GAME_SOURCES
  src/content/templates/FigureTemplates.cpp
)
# level figures
list(APPEND COGWORK_GAME_SOURCES
  src/content/templates/LevelFigureTemplates.cpp
)

# menus
list(APPEND COGWORK_GAME_SOURCES
  src/content/screens/LevelsScene.cpp
  src/content/screens/MenuScreen.cpp
  src/content/screens/PlayDialogs.cpp
  src/content/screens/StartScene.cpp
)

# sandbox, level editor, custom levels
list(APPEND COGWORK_GAME_SOURCES
  src/content/screens/CommunityScene.cpp
  src/content/screens/CustomScreens.cpp
)

# tutorials
list(APPEND COGWORK_GAME_SOURCES
  src/content/TutorialState.cpp
  src/content/screens/TutorialScreens.cpp
)
