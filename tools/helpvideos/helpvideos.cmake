# The maker of the tutorial's help videos: the game, headless, with an encoder on its frames.
add_executable(cogwork-helpvideo tools/helpvideos/main.cpp)
target_link_libraries(cogwork-helpvideo PRIVATE cogwork_app)
