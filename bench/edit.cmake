# One build-mode frame of 200 parts with and without their placement checks (run: build/release/edit_bench).
add_executable(edit_bench bench/EditBench.cpp)
target_link_libraries(edit_bench PRIVATE cogwork_game benchmark::benchmark)
