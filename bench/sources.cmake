# Benchmark programs, one fragment per subsystem.
include(${CMAKE_SOURCE_DIR}/bench/core.cmake OPTIONAL)
include(${CMAKE_SOURCE_DIR}/bench/physics.cmake OPTIONAL)
include(${CMAKE_SOURCE_DIR}/bench/render.cmake OPTIONAL)
include(${CMAKE_SOURCE_DIR}/bench/persistence.cmake OPTIONAL)
include(${CMAKE_SOURCE_DIR}/bench/pictures.cmake OPTIONAL)
include(${CMAKE_SOURCE_DIR}/bench/edit.cmake OPTIONAL)
include(${CMAKE_SOURCE_DIR}/bench/mechanisms.cmake OPTIONAL)
include(${CMAKE_SOURCE_DIR}/bench/levels.cmake OPTIONAL)
