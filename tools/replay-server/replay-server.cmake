# cogwork-replay-server: the replay receiver (a library the tests run on a loopback port, and the tool).
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
add_library(cogwork_replay_receiver STATIC ${CMAKE_SOURCE_DIR}/tools/replay-server/ReplayReceiver.cpp)
target_include_directories(cogwork_replay_receiver PUBLIC ${CMAKE_SOURCE_DIR}/tools/replay-server)
target_link_libraries(cogwork_replay_receiver PUBLIC PkgConfig::HTTPLIB nlohmann_json::nlohmann_json Threads::Threads)
add_executable(cogwork-replay-server ${CMAKE_SOURCE_DIR}/tools/replay-server/main.cpp)
target_link_libraries(cogwork-replay-server PRIVATE cogwork_replay_receiver)
