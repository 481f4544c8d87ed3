list(APPEND COGWORK_TEST_SOURCES
  tests/build/BuildObjectHelperTest.cpp
  tests/build/BuildObjectTypeTest.cpp
  tests/build/ManipulationTest.cpp
  tests/build/ObjectBuilderTest.cpp
  tests/build/ViewStateTest.cpp
)

# editing
list(APPEND COGWORK_TEST_SOURCES
  tests/build/EditFlowTest.cpp
  tests/build/MoveStateTest.cpp
  tests/build/PlacementErrorTest.cpp
  tests/build/RotateStateTest.cpp
  tests/build/ScaleStateTest.cpp
  tests/build/ZOrderTest.cpp
)

# mechanisms
list(APPEND COGWORK_TEST_SOURCES
  tests/build/GroupTest.cpp
)
