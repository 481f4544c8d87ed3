# The records tool; its sources sit beside it.
add_executable(cogwork-records
  tools/records/main.cpp
  tools/records/RecordsTool.cpp
  tools/records/RecordJson.cpp
)
target_include_directories(cogwork-records PRIVATE ${CMAKE_SOURCE_DIR}/tools/records)
target_link_libraries(cogwork-records PRIVATE cogwork_game nlohmann_json::nlohmann_json)
# The game library drags in SDL, libav and the rest; the tool uses none of them, and loading
# them all made every run five times slower.
target_link_options(cogwork-records PRIVATE LINKER:--as-needed)
