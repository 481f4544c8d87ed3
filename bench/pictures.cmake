add_executable(pictures_bench bench/PicturesBench.cpp)
target_link_libraries(pictures_bench PRIVATE cogwork_game benchmark::benchmark)
