list(APPEND COGWORK_PLATFORM_SOURCES
  src/platform/store/DataPaths.cpp
  src/platform/store/OutputFile.cpp
  src/platform/store/PreferenceStore.cpp
)
