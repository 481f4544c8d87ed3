# The player's frames: pan, running machines, heaps, first frames, the sandbox (run: build/release/player_bench).
add_executable(player_bench bench/PlayerFrameBench.cpp)
target_link_libraries(player_bench PRIVATE cogwork_game benchmark::benchmark)
