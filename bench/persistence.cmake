add_executable(persistence_bench bench/PersistenceBench.cpp)
target_link_libraries(persistence_bench PRIVATE cogwork_game benchmark::benchmark)

# records: solution strings of real build objects on the play screen
add_executable(solution_bench bench/SolutionBench.cpp)
target_link_libraries(solution_bench PRIVATE cogwork_app benchmark::benchmark)
