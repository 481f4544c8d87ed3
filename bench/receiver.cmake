# The replay receiver's requests per second and its latency under 200 slow clients (run: build/release/receiver_bench).
add_executable(receiver_bench bench/ReceiverBench.cpp)
target_link_libraries(receiver_bench PRIVATE cogwork_replay_receiver benchmark::benchmark)
