/*
 * Builds a fresh set of child objects on each activation and hands them to the scene's tweens,
 * which move, fade and finally destroy them. The component keeps no handle to them, so a new burst
 * leaves earlier pieces alone. The generator is reseeded per burst and drawn from in a fixed
 * order, so adding or moving a draw changes the pattern of every later piece.
 */
#include "game/CelebrationEffect.h"

#include <cmath>
#include <iterator>
#include <vector>

#include "game/SeededRandom.h"
#include "platform/engine/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace cw {

namespace {

constexpr Color kConfetti[] = {Color::Hex(0xffd23f), Color::Hex(0x5ccf3a), Color::Hex(0x3fa7d6),
                               Color::Hex(0xef6f9c), Color::Hex(0xf2a541), Color::Hex(0xf4f7fb)};
constexpr Color kGlow = Color::Hex(0xfff1a8, 0.65f);

}  // namespace

void CelebrationEffect::OnEnable() { Burst(); }

void CelebrationEffect::Burst() {
  Scene* s = scene();
  TweenManager& tweens = s->tweens();
  SeededRandom rnd(seed);

  // A ring that swells out of the zone behind the figure and fades.
  SceneObject* ring = s->CreateObject("ring", transform());
  auto* mesh = ring->AddComponent<MeshRenderer>();
  std::vector<Vector2> verts;
  std::vector<int> tris;
  constexpr int kSegments = 48;
  for (int k = 0; k < kSegments; ++k) {
    const float a = 2 * kPi * float(k) / kSegments;
    const Vector2 d{std::cos(a), std::sin(a)};
    verts.push_back(d * 0.9f);
    verts.push_back(d);
    // Each step adds an inner vertex 2k and an outer one 2k + 1; the modulo joins the last pair
    // (94, 95) back to 0 and 1.
    const int i = 2 * k, j = 2 * ((k + 1) % kSegments);
    tris.insert(tris.end(), {i, i + 1, j + 1, i, j + 1, j});
  }
  mesh->SetMesh(std::move(verts), tris);
  mesh->color = kGlow;
  mesh->sortingOrder = sortingOrder - 4;
  ring->transform()->SetLocalScale({0.3f, 0.3f, 1});
  Ref<MeshRenderer> meshRef = mesh;
  // The mesh has outer radius 1, so the scale is the radius in local units: 3.2 by default,
  // reached in 0.96 s.
  tweens.Scale(ring->transform(), {reach, reach, 1}, lifetime * 0.6f).SetEase(Ease::OutCubic);
  tweens.Float(ring, kGlow.a, 0, lifetime * 0.6f, [meshRef](float a) {
    if (meshRef) meshRef->color.a = a;
  }).SetEase(Ease::InQuad).OnComplete([s, ringRef = Ref<SceneObject>(ring)] {
    if (ringRef) s->Destroy(ringRef.get());
  });

  for (int i = 0; i < confettiCount; ++i) {
    SceneObject* bit = s->CreateObject("confetti", transform());
    const bool star = i % 5 == 0;
    const Color c = kConfetti[size_t(i) % std::size(kConfetti)];
    // Stars skip both size draws; with 28 pieces they are 0, 5, 10, 15, 20 and 25.
    const Vector2 size = star ? Vector2{0.42f, 0.42f} : Vector2{rnd.Range(0.14f, 0.2f), rnd.Range(0.26f, 0.38f)};
    auto* sr = bit->AddComponent<SpriteRenderer>(star ? SpriteShape::Star : SpriteShape::Box, c, size);
    sr->borderWidth = 0.02f;
    sr->sortingOrder = sortingOrder;

    // Mostly upwards, spread over a wide fan, then pulled down a little as it slows.
    const float angle = rnd.Range(15.0f, 165.0f) * kDeg2Rad;
    const float dist = reach * rnd.Range(0.55f, 1.0f);
    const Vector2 out{std::cos(angle) * dist, std::sin(angle) * dist};
    const float spin = rnd.Range(-540.0f, 540.0f);
    const float life = lifetime * rnd.Range(0.7f, 1.0f);
    Transform* t = bit->transform();
    Ref<SpriteRenderer> srRef = sr;
    tweens.Start(bit, life, [t, out, spin, srRef, c](float e) {
      const float fly = 1 - (1 - e) * (1 - e) * (1 - e);  // out-cubic
      // Halfway, fly is 0.875 and the drop 0.3; at the end the piece rests 1.2 below its out
      // point.
      t->SetLocalPosition({out.x * fly, out.y * fly - 1.2f * e * e, 0});
      t->SetLocalRotation(spin * e);
      // Full colour for the first half, then fades out.
      if (srRef) srRef->color.a = c.a * Mathf::Clamp01(2 - 2 * e);
    }).SetEase(Ease::Linear).OnComplete([s, bitRef = Ref<SceneObject>(bit)] {
      if (bitRef) s->Destroy(bitRef.get());
    });
  }
}

}  // namespace cw
