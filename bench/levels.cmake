# levels: the level check of every shipped level, in process
add_executable(levels_bench bench/LevelCheckBench.cpp)
target_link_libraries(levels_bench PRIVATE cogwork_app benchmark::benchmark)
