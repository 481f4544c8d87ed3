list(APPEND COGWORK_TEST_SOURCES
  tests/persistence/Base64Test.cpp
  tests/persistence/ObjectRecordTest.cpp
  tests/persistence/NrbfReaderTest.cpp
  tests/persistence/NrbfMutationTest.cpp
  tests/persistence/StoredFormsTest.cpp
)

# The tool test runs the built cogwork-records. The test target and the tool are made after this
# fragment is read, so the wiring waits for the end of the top-level file.
function(cogwork_persistence_wire_records_tool)
  if(TARGET cogwork-records AND TARGET cogwork_tests)
    target_compile_definitions(cogwork_tests PRIVATE COGWORK_RECORDS_BINARY="$<TARGET_FILE:cogwork-records>")
    add_dependencies(cogwork_tests cogwork-records)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL cogwork_persistence_wire_records_tool)

# records
list(APPEND COGWORK_TEST_SOURCES
  tests/persistence/RecordComponentTest.cpp
  tests/persistence/SolutionStorageTest.cpp
  tests/persistence/PlayerSolutionTest.cpp
  tests/persistence/UndoTest.cpp
)
