// Depth order in the two build layers: a touch raises the object to the top of its layer, the
// release re-packs both bands, and a layer swap moves a root between the bands.
#include <string>
#include <vector>

#include "EditFixture.h"
#include "build/Layers.h"
#include "build/Vector2Helper.h"

namespace cw {
namespace {

class ZOrderTest : public EditFixture {
 protected:
  /// Blocks on one layer, far apart, at the given depths.
  std::vector<BuildObject*> Blocks(bool front, const std::vector<float>& zs) {
    gc->isCurLayerUp = front;
    std::vector<BuildObject*> out;
    for (float z : zs) {
      BuildObject* b = Make(BuildObjectType::rectangle, {float(out.size()) * 6 - 6, front ? 3.0f : -3.0f});
      Vector2Helper::PositionZ(b->transform(), z);
      out.push_back(b);
    }
    return out;
  }
  static float Z(BuildObject* b) { return b->transform()->position().z; }
  static void ExpectZ(const std::vector<BuildObject*>& bs, const std::vector<float>& zs, const std::string& what) {
    for (size_t i = 0; i < bs.size(); ++i) EXPECT_NEAR(Z(bs[i]), zs[i], 1e-4f) << what << " #" << i;
  }
};

TEST_F(ZOrderTest, ATouchRaisesAndTheReleaseRepacksTheBand) {
  const struct {
    bool front;
    std::vector<float> before;
    size_t touched;
    std::vector<float> during, after;
  } cases[] = {
      {true, {-10.1f, -10.11f, -10.12f}, 0, {-19, -10.11f, -10.12f}, {-10.12f, -10.1f, -10.11f}},
      {true, {-10.1f, -10.11f, -10.12f}, 2, {-10.1f, -10.11f, -19}, {-10.1f, -10.11f, -10.12f}},
      {false, {-0.1f, -0.11f, -0.12f}, 1, {-0.1f, -9, -0.12f}, {-0.1f, -0.12f, -0.11f}},
      // Loose depths are packed from the band's start, in their order.
      {false, {-3, -0.5f, -7}, 1, {-0.11f, -9, -0.12f}, {-0.1f, -0.12f, -0.11f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.front ? "front" : "back") << ", touch #" << c.touched);
    std::vector<BuildObject*> bs = Blocks(c.front, c.before);
    // The other layer is left alone.
    BuildObject* other = Blocks(!c.front, {c.front ? -0.5f : -12.0f})[0];
    const float otherZ = Z(other);
    const Vector2 at = BodyAt(bs[c.touched]);
    Press(at);
    ExpectZ(bs, c.during, "during");
    EXPECT_EQ(Z(other), otherZ);
    Release(at);
    ExpectZ(bs, c.after, "after");
    EXPECT_NEAR(c.front ? zOrder->curTopUp : zOrder->curTopDown, (c.front ? -10.1f : -0.1f) - 0.03f, 1e-4f);
    for (BuildObject* b : bs) scene->DestroyImmediate(b->gameObject());
    scene->DestroyImmediate(other->gameObject());
  }
}

TEST_F(ZOrderTest, ALockedOrderRaisesNothingButStillRepacks) {
  std::vector<BuildObject*> bs = Blocks(true, {-10.3f, -10.11f});
  zOrder->lockZOrder = true;
  const Vector2 at = BodyAt(bs[0]);
  Press(at);
  ExpectZ(bs, {-10.3f, -10.11f}, "during");
  Release(at);
  ExpectZ(bs, {-10.11f, -10.1f}, "after");
}

TEST_F(ZOrderTest, ChildRootsKeepTheirDepthAndEmptyBandsStayAtTheirStart) {
  std::vector<BuildObject*> bs = Blocks(true, {-10.1f, -10.2f, -10.3f});
  // A group member: the root has a parent and moves with it.
  SceneObject* group = scene->CreateObject("group");
  bs[1]->transform()->SetParent(group->transform());
  zOrder->UpInZOrder(bs[2]->gameObject());
  ExpectZ(bs, {-10.1f, -10.2f, -19}, "raised");
  zOrder->SortInZOrder();
  ExpectZ(bs, {-10.1f, -10.2f, -10.11f}, "re-packed");
  EXPECT_NEAR(zOrder->curTopUp, -10.12f, 1e-4f);
  EXPECT_NEAR(zOrder->curTopDown, -0.1f, 1e-6f) << "no roots on the back layer";
}

TEST_F(ZOrderTest, ALayerSwapLandsInTheOtherBand) {
  const struct {
    float z;
    float want;
  } cases[] = {{-10.12f, -0.12f}, {-19, -9}, {-10.1f, -0.1f}};
  for (const auto& c : cases) {
    BuildObject* b = Blocks(true, {c.z})[0];
    b->ReverseLayer(true);
    ObjectBuilder::SetOrderByLayer(b->gameObject(), b->gameObject()->layer());
    EXPECT_EQ(b->gameObject()->layer(), Layers::BuildObjectDown);
    EXPECT_NEAR(Z(b), c.want, 1e-4f) << c.z;
    scene->DestroyImmediate(b->gameObject());
  }
}

}  // namespace
}  // namespace cw
