# help videos
list(APPEND COGWORK_GAME_SOURCES
  src/online/HelpVideoPlayer.cpp
)
