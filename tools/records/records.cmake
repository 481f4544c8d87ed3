# The records tool; its sources sit beside it. The record JSON and the level conversion are a
# library of their own, so tests drive the conversion in-process.
add_library(cogwork_records_lib STATIC
  tools/records/RecordJson.cpp
  tools/records/LevelPack.cpp
)
target_include_directories(cogwork_records_lib PUBLIC ${CMAKE_SOURCE_DIR}/tools/records)
target_link_libraries(cogwork_records_lib PUBLIC cogwork_game nlohmann_json::nlohmann_json)

add_executable(cogwork-records
  tools/records/main.cpp
  tools/records/RecordsTool.cpp
)
target_link_libraries(cogwork-records PRIVATE cogwork_records_lib)
# The game library drags in SDL, libav and the rest; the tool uses none of them, and loading
# them all made every run five times slower.
target_link_options(cogwork-records PRIVATE LINKER:--as-needed)
