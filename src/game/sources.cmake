list(APPEND COGWORK_GAME_SOURCES
  src/game/GameController.cpp
  src/game/PlayState.cpp
  src/game/MachineStore.cpp
  src/game/ObjectsHolder.cpp
  src/game/PlayObject.cpp
  src/game/RunRecorder.cpp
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
  src/game/TopStrip.cpp
)

# goals and progress
list(APPEND COGWORK_GAME_SOURCES
  src/game/CelebrationEffect.cpp
  src/game/EditorMarker.cpp
  src/game/GravityZone.cpp
  src/game/StarPickup.cpp
  src/game/Disappear.cpp
  src/game/EndGameZone.cpp
  src/game/GameManager.cpp
  src/game/GlassFigure.cpp
  src/game/LevelData.cpp
  src/game/LevelsPackManager.cpp
  src/game/PlayTimer.cpp
  src/game/PlayedTime.cpp
  src/game/PlayerData.cpp
  src/game/ProgressRecord.cpp
  src/game/RedZone.cpp
  src/game/SeededRandom.cpp
  src/game/Sliceable2D.cpp
  src/game/Slicer2D.cpp
  src/game/Star.cpp
)
