# The idle window's CPU share over 5 s (run: build/release/idle_bench).
add_executable(idle_bench bench/IdleBench.cpp)
target_compile_definitions(idle_bench PRIVATE COGWORK_BINARY="$<TARGET_FILE:cogwork>")
add_dependencies(idle_bench cogwork)
