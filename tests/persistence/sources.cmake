list(APPEND COGWORK_TEST_SOURCES
  tests/persistence/Base64Test.cpp
  tests/persistence/ObjectRecordTest.cpp
  tests/persistence/NrbfReaderTest.cpp
  tests/persistence/NrbfMutationTest.cpp
)
