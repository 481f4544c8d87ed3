list(APPEND COGWORK_GAME_SOURCES
  src/game/GameController.cpp
  src/game/ObjectsHolder.cpp
  src/game/PlayObject.cpp
)

# goals and progress
list(APPEND COGWORK_GAME_SOURCES
  src/game/CelebrationEffect.cpp
  src/game/Disappear.cpp
  src/game/EndGameZone.cpp
  src/game/GameManager.cpp
  src/game/GlassFigure.cpp
  src/game/LevelData.cpp
  src/game/LevelsPackManager.cpp
  src/game/PlayTimer.cpp
  src/game/PlayerData.cpp
  src/game/ProgressRecord.cpp
  src/game/RedZone.cpp
  src/game/SeededRandom.cpp
  src/game/Sliceable2D.cpp
  src/game/Slicer2D.cpp
  src/game/Star.cpp
)
