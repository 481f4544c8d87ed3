add_executable(server_load bench/ServerLoad.cpp)
target_link_libraries(server_load PRIVATE cogwork_server)
target_compile_definitions(server_load PRIVATE COGWORK_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
