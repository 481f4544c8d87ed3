list(APPEND COGWORK_PLATFORM_SOURCES src/platform/log/Log.cpp)
