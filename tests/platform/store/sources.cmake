list(APPEND COGWORK_TEST_SOURCES
  tests/platform/store/PreferenceStoreTest.cpp
  tests/platform/store/TestDataDir.cpp
)
