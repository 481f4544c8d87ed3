# Physics layer against bare Box2D on the same world (run: build/release/physics_bench).
add_executable(physics_bench bench/PhysicsBench.cpp)
target_link_libraries(physics_bench PRIVATE cogwork_game benchmark::benchmark)
