# A 100-block, 120-connector machine in the game against bare Box2D (run: build/release/mechanisms_bench).
add_executable(mechanisms_bench bench/MechanismsBench.cpp)
target_link_libraries(mechanisms_bench PRIVATE cogwork_game benchmark::benchmark)
