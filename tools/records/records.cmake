# The records tool; its sources sit beside it. The record JSON, the level conversion and the
# commands are a library of their own, so tests drive them in-process.
add_library(cogwork_records_lib STATIC
  tools/records/RecordJson.cpp
  tools/records/LevelPack.cpp
  tools/records/RecordsTool.cpp
)
target_include_directories(cogwork_records_lib PUBLIC ${CMAKE_SOURCE_DIR}/tools/records)
target_link_libraries(cogwork_records_lib PUBLIC cogwork_game nlohmann_json::nlohmann_json)

add_executable(cogwork-records
  tools/records/main.cpp
)
target_link_libraries(cogwork-records PRIVATE cogwork_records_lib)
# The game library drags in SDL, libav and the rest; the tool uses none of them, and loading
# them all made every run five times slower.
target_link_options(cogwork-records PRIVATE LINKER:--as-needed)
