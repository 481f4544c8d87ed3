list(APPEND COGWORK_TEST_SOURCES tests/core/PrefsTest.cpp)
