list(APPEND COGWORK_GAME_SOURCES
  src/core/EventManager.cpp
)
