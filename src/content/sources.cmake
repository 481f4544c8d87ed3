# templates
list(APPEND COGWORK_GAME_SOURCES
  src/content/templates/BuildObjectTemplates.cpp
)
