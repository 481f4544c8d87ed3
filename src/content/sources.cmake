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
