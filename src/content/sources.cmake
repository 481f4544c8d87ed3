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

# level figures
list(APPEND COGWORK_GAME_SOURCES
  src/content/templates/LevelFigureTemplates.cpp
)
