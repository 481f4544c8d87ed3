list(APPEND COGWORK_GAME_SOURCES
  src/persistence/Base64.cpp
  src/persistence/Utf8.cpp
  src/persistence/RecordSchemas.cpp
  src/persistence/NrbfRecord.cpp
  src/persistence/NrbfWriter.cpp
  src/persistence/NrbfReader.cpp
  src/persistence/RecordText.cpp
  src/persistence/RecordFields.cpp
  src/persistence/CustomLevel.cpp
  src/persistence/LevelFiles.cpp
  src/persistence/RunFile.cpp
  src/persistence/LevelsSerialize.cpp
)

# records
list(APPEND COGWORK_GAME_SOURCES
  src/persistence/Serializable.cpp
  src/persistence/SerializeRectangle.cpp
  src/persistence/SerializeCircle.cpp
  src/persistence/SerializeBolt.cpp
  src/persistence/SerializeMotor.cpp
  src/persistence/SerializeRivet.cpp
  src/persistence/SerializeJet.cpp
  src/persistence/SolutionStorage.cpp
  src/persistence/PlayerSolution.cpp
  src/persistence/UndoneManager.cpp
)

# the local copy of the cloud save
list(APPEND COGWORK_GAME_SOURCES
  src/persistence/FileHelper.cpp
)
