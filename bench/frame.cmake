# A drawn build-mode frame of the play screen with 200 parts, and the level selection (run: build/release/frame_bench).
add_executable(frame_bench bench/FrameBench.cpp)
target_link_libraries(frame_bench PRIVATE cogwork_game benchmark::benchmark)
