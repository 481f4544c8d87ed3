list(APPEND COGWORK_PLATFORM_SOURCES
  src/platform/services/Curl.cpp
  src/platform/services/GameServices.cpp
  src/platform/services/HttpPost.cpp
  src/platform/services/JsonRequest.cpp
  src/platform/services/NamePrompt.cpp
  src/platform/services/RecordingPlayer.cpp
  src/platform/services/ScreenRecorder.cpp
  src/platform/services/SystemShell.cpp
)
