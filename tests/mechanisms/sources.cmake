list(APPEND COGWORK_TEST_SOURCES
  tests/mechanisms/ChainTest.cpp
  tests/mechanisms/ConnectionGraphTest.cpp
  tests/mechanisms/JetForceTest.cpp
  tests/mechanisms/JointTest.cpp
  tests/mechanisms/MachineStabilityTest.cpp
  tests/mechanisms/MechanismsFlowTest.cpp
  tests/mechanisms/MotorsTest.cpp
)
