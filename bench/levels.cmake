# levels: the level check of every shipped level, in process and through the command line
add_executable(levels_bench bench/LevelCheckBench.cpp)
target_link_libraries(levels_bench PRIVATE cogwork_app benchmark::benchmark)
target_compile_definitions(levels_bench PRIVATE COGWORK_EXE="$<TARGET_FILE:cogwork>")
add_dependencies(levels_bench cogwork)
