list(APPEND COGWORK_PLATFORM_SOURCES src/platform/log/Log.cpp src/platform/log/Quote.cpp src/platform/log/PlayerNotices.cpp)
