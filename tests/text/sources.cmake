# localized texts
list(APPEND COGWORK_TEST_SOURCES
  tests/text/LocalizationTest.cpp
)
