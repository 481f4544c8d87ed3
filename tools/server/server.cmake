# cogwork-server: players, cloud saves, shared levels and checked runs over HTTP, on SQLite or
# PostgreSQL. A library the tests run on a loopback port, and the tool.
pkg_check_modules(LIBPQ REQUIRED IMPORTED_TARGET libpq)
find_package(OpenSSL REQUIRED)
add_library(cogwork_server STATIC
  tools/server/Db.cpp
  tools/server/Blobs.cpp
  tools/server/Store.cpp
  tools/server/SaveMerge.cpp
  tools/server/RunJudge.cpp
  tools/server/GameServer.cpp
)
target_include_directories(cogwork_server PUBLIC ${CMAKE_SOURCE_DIR}/tools/server)
target_link_libraries(cogwork_server PUBLIC cogwork_game cogwork_replay_receiver PkgConfig::HTTPLIB PkgConfig::LIBPQ OpenSSL::Crypto
                      SQLite::SQLite3 nlohmann_json::nlohmann_json Threads::Threads)
add_executable(cogwork-server tools/server/main.cpp)
target_link_libraries(cogwork-server PRIVATE cogwork_server)
target_link_options(cogwork-server PRIVATE LINKER:--as-needed)

# Its tests run against SQLite and against a throwaway PostgreSQL cluster that a ctest fixture
# starts before them and stops after.
if(COGWORK_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
  add_executable(cogwork_server_tests tests/tools/server/ServerTest.cpp)
  target_link_libraries(cogwork_server_tests PRIVATE cogwork_server GTest::gtest GTest::gtest_main)
  # One test has the real game check a run it played itself.
  target_compile_definitions(cogwork_server_tests PRIVATE COGWORK_BINARY="$<TARGET_FILE:cogwork>")
  add_dependencies(cogwork_server_tests cogwork)
  string(MD5 _pgdir_hash "${CMAKE_BINARY_DIR}")
  string(SUBSTRING "${_pgdir_hash}" 0 8 _pgdir_hash)
  set(COGWORK_PG_DIR /tmp/cogwork-pg-${_pgdir_hash})
  add_test(NAME ServerPostgresStart COMMAND ${CMAKE_SOURCE_DIR}/scripts/pg-cluster start ${COGWORK_PG_DIR})
  add_test(NAME ServerPostgresStop COMMAND ${CMAKE_SOURCE_DIR}/scripts/pg-cluster stop ${COGWORK_PG_DIR})
  set_tests_properties(ServerPostgresStart PROPERTIES FIXTURES_SETUP ServerPostgres)
  set_tests_properties(ServerPostgresStop PROPERTIES FIXTURES_CLEANUP ServerPostgres)
  gtest_discover_tests(cogwork_server_tests DISCOVERY_TIMEOUT 60
    PROPERTIES FIXTURES_REQUIRED ServerPostgres ENVIRONMENT "COGWORK_TEST_PG_DIR=${COGWORK_PG_DIR}")
endif()
