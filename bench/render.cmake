add_executable(render_bench bench/RenderBench.cpp)
target_link_libraries(render_bench PRIVATE cogwork_game benchmark::benchmark)
