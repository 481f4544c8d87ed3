/*
 * Gives physics tests a fixture that swaps in an empty scene with reset settings before a test and
 * unloads it afterwards. The builders create, place and layer an object first, then add its body
 * and collider inside one BuildScope. Frames runs the whole engine, after which a test reads
 * transforms, bodies or query results. A subclass with its own SetUp has to call this one before
 * building anything, because scene_ is null until then.
 */
#pragma once
// A fresh scene per test, frames of exactly one fixed step, and builders for simple bodies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace cw::test {

using BodyType = Rigidbody2D::BodyType;

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Physics2D::ResetSettings();
    Engine::ResetClock();
    scene_ = SceneManager::SetEmpty("PhysicsTest");
  }
  void TearDown() override {
    SceneManager::Unload();
    // Tests change process-wide settings such as gravity, which would otherwise carry over into
    // the next test.
    Physics2D::ResetSettings();
  }

  Scene& scene() { return *scene_; }
  PhysicsWorld* world() { return scene_->GetSystem<PhysicsWorld>(); }
  /// Runs whole engine frames of one fixed step each.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Frame(Time::fixedDeltaTime);
  }

  // Position and rotation are world values, also under a parent; a test that wants a local offset
  // sets it afterwards.
  SceneObject* Object(const std::string& name, Vector2 pos, float rot = 0, int layer = 0, Transform* parent = nullptr) {
    SceneObject* o = scene_->CreateObject(name, parent);
    o->transform()->SetPosition(Vector3{pos.x, pos.y, 0});
    o->transform()->SetRotation(rot);
    o->SetLayer(layer);
    return o;
  }
  /// A box object; `type` null for a collider without rigid body.
  SceneObject* Box(const std::string& name, Vector2 pos, Vector2 size, const BodyType* type, float rot = 0,
                   int layer = 0) {
    SceneObject* o = Object(name, pos, rot, layer);
    BuildScope build(scene_);
    if (type) o->AddComponent<Rigidbody2D>()->SetBodyType(*type);
    o->AddComponent<BoxCollider2D>()->SetSize(size);
    return o;
  }
  SceneObject* Circle(const std::string& name, Vector2 pos, float radius, const BodyType* type, int layer = 0) {
    SceneObject* o = Object(name, pos, 0, layer);
    BuildScope build(scene_);
    if (type) o->AddComponent<Rigidbody2D>()->SetBodyType(*type);
    o->AddComponent<CircleCollider2D>()->SetRadius(radius);
    return o;
  }
  SceneObject* Ground(Vector2 pos = {0, 0}, Vector2 size = {40, 1}, int layer = 0) {
    return Box("Ground", pos, size, nullptr, 0, layer);
  }

  static constexpr BodyType kDynamic = BodyType::Dynamic;
  static constexpr BodyType kStatic = BodyType::Static;
  static constexpr BodyType kKinematic = BodyType::Kinematic;

  // Keeps the order of the input, so comparing the result with a list also checks the engine's
  // ordering.
  static std::vector<std::string> Names(const std::vector<Collider2D*>& cs) {
    std::vector<std::string> out;
    for (Collider2D* c : cs) out.push_back(c->name());
    return out;
  }

  Scene* scene_ = nullptr;
};

}  // namespace cw::test
