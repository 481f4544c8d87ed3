# templates
list(APPEND COGWORK_TEST_SOURCES
  tests/content/BuildObjectTemplatesTest.cpp
)
