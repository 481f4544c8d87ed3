list(APPEND COGWORK_PLATFORM_SOURCES src/platform/resources/Resources.cpp)
