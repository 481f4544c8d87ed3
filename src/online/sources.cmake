list(APPEND COGWORK_GAME_SOURCES
  src/online/CommunityAccount.cpp
  src/online/CommunityBests.cpp
  src/online/CommunityLevels.cpp
  src/online/GPS.cpp
  src/online/LevelSharer.cpp
  src/online/GPSDialog.cpp
  src/online/GPSGameCloud.cpp
  src/online/OnlineScreens.cpp
  src/online/RecordButton.cpp
  src/online/ReplayButton.cpp
  src/online/ReplayDialog.cpp
  src/online/ReplayHelper.cpp
  src/online/ReplayRecorder.cpp
  src/online/ReplayUploader.cpp
  src/online/RunSubmitter.cpp
  src/online/HelpVideoPlayer.cpp
)
