add_executable(core_bench bench/CoreBench.cpp)
target_link_libraries(core_bench PRIVATE cogwork_game benchmark::benchmark)
