list(APPEND COGWORK_PLATFORM_SOURCES
  src/platform/input/Input.cpp
  src/platform/input/TextInput.cpp
)
