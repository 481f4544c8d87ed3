list(APPEND COGWORK_GAME_SOURCES
  src/game/GameController.cpp
  src/game/ObjectsHolder.cpp
  src/game/PlayObject.cpp
)
