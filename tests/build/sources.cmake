list(APPEND COGWORK_TEST_SOURCES
  tests/build/BuildObjectHelperTest.cpp
  tests/build/BuildObjectTypeTest.cpp
  tests/build/ManipulationTest.cpp
  tests/build/ObjectBuilderTest.cpp
  tests/build/ViewStateTest.cpp
)
