list(APPEND COGWORK_GAME_SOURCES
  src/game/GameController.cpp
  src/game/ObjectsHolder.cpp
  src/game/PlayObject.cpp
)
# levels
list(APPEND COGWORK_GAME_SOURCES
  src/game/GameLevel.cpp
  src/game/LevelCheck.cpp
  src/game/LevelLoader.cpp
  src/game/LevelPanel.cpp
  src/game/LevelsSceneController.cpp
  src/game/SandboxController.cpp
  src/game/StaticShape.cpp
)
