list(APPEND COGWORK_TEST_SOURCES tests/platform/resources/ResourcesTest.cpp)
