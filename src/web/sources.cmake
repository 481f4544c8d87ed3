# The browser build compiles the native source lists with these pieces swapped: no libav, libcurl,
# X11 or threads there; the page records, uploads and shows videos instead.
list(REMOVE_ITEM COGWORK_PLATFORM_SOURCES
  src/platform/render/XErrorGuard.cpp
  src/platform/services/Curl.cpp
  src/platform/services/HttpPost.cpp
  src/platform/services/JsonRequest.cpp
  src/platform/services/ScreenRecorder.cpp
  src/platform/video/Libav.cpp
  src/platform/video/PageVideo.cpp
  src/platform/video/VideoDecoder.cpp
  src/platform/video/VideoEncoder.cpp
)
list(APPEND COGWORK_PLATFORM_SOURCES
  src/web/WebXErrorGuard.cpp
  src/web/WebHttpPost.cpp
  src/web/WebJsonRequest.cpp
  src/web/WebScreenRecorder.cpp
  src/web/WebVideoDecoder.cpp
  src/web/WebPageVideo.cpp
)
# The decoder's libav fields stay unused there.
set_source_files_properties(src/web/WebVideoDecoder.cpp PROPERTIES COMPILE_OPTIONS -Wno-unused-private-field)
