list(APPEND COGWORK_PLATFORM_SOURCES
  src/platform/physics/BoxCollider2D.cpp
  src/platform/physics/CircleCollider2D.cpp
  src/platform/physics/Collider2D.cpp
  src/platform/physics/ConstantForce2D.cpp
  src/platform/physics/FixedJoint2D.cpp
  src/platform/physics/HingeJoint2D.cpp
  src/platform/physics/Joint2D.cpp
  src/platform/physics/Physics2D.cpp
  src/platform/physics/PhysicsLayers.cpp
  src/platform/physics/PhysicsWorld.cpp
  src/platform/physics/PolygonCollider2D.cpp
  src/platform/physics/Rigidbody2D.cpp
)
