list(APPEND COGWORK_TEST_SOURCES
  tests/platform/physics/ColliderTest.cpp
  tests/platform/physics/ConstantForceTest.cpp
  tests/platform/physics/ContactEventTest.cpp
  tests/platform/physics/FreshWorldTest.cpp
  tests/platform/physics/JointTest.cpp
  tests/platform/physics/PhysicsLayersTest.cpp
  tests/platform/physics/QueryTest.cpp
  tests/platform/physics/RigidbodyTest.cpp
)
