# The sound tool: makes assets/Sounds from our own synthesis and checks the files.
add_executable(cogwork-sounds
  tools/sounds/main.cpp
  tools/sounds/Synth.cpp
  tools/sounds/OggFile.cpp
  tools/sounds/Check.cpp
)
target_link_libraries(cogwork-sounds PRIVATE PkgConfig::VORBIS)
if(COGWORK_TESTS)
  add_test(NAME SoundsCheck COMMAND cogwork-sounds check ${CMAKE_SOURCE_DIR}/assets/Sounds)
endif()
