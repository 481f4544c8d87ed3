list(APPEND COGWORK_PLATFORM_SOURCES
  src/platform/video/Libav.cpp
  src/platform/video/PageVideo.cpp
  src/platform/video/VideoDecoder.cpp
  src/platform/video/VideoEncoder.cpp
)
