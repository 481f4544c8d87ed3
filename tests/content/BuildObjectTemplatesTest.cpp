// Every template follows the composition of a build object; and a picture of them all.
#include <string>

#include "build/BuildFixture.h"
#include "build/BuildObject.h"
#include "build/ConnectorView.h"
#include "build/Highlight.h"
#include "build/Layers.h"
#include "build/MainIcon.h"
#include "build/ObjectBuilder.h"
#include "build/ObjectState.h"
#include "build/Touchable.h"
#include "game/PlayObject.h"
#include "mechanisms/HingeManager.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Graphics.h"
#include "platform/render/SpriteRenderer.h"

namespace cw {
namespace {

// Adds nothing of its own; the scene, the builder, the camera and Make come from BuildFixture.
class BuildObjectTemplatesTest : public BuildFixture {};

// Instantiates each template by name, without going through the builder, and checks its components
// against one row of the table. A new template needs a row here, and the conditions inside the
// loop may need its type as well.
TEST_F(BuildObjectTemplatesTest, EveryTemplateIsComposedAsABuildObject) {
  // The last three columns are independent facts. A static shape has a rigid body but does not
  // move in play, and a zone has neither. The three connectors have no body of their own either,
  // but they take another branch of the checks.
  const struct {
    const char* templ;
    BuildObjectType type;
    int layer;
    bool rigidBody, movesInPlay, connector;
  } cases[] = {
      {"rectangleObject", BuildObjectType::rectangle, Layers::BuildObjectUp, true, true, false},
      {"circleObject", BuildObjectType::circle, Layers::BuildObjectUp, true, true, false},
      {"jetObject", BuildObjectType::jet, Layers::BuildObjectUp, true, true, false},
      {"boltObject", BuildObjectType::bolt, Layers::NonOverlap, false, false, true},
      {"motorObject", BuildObjectType::motor, Layers::NonOverlap, false, false, true},
      {"rivetObject", BuildObjectType::rivet, Layers::NonOverlap, false, false, true},
      {"staticRectangle", BuildObjectType::sRectangle, Layers::SceneObjects, true, false, false},
      {"staticCircle", BuildObjectType::sCircle, Layers::SceneObjects, true, false, false},
      {"dynamicRectangle", BuildObjectType::dRectangle, Layers::SceneObjects, true, true, false},
      {"dynamicCircle", BuildObjectType::dCircle, Layers::SceneObjects, true, true, false},
      {"greenCircle", BuildObjectType::gCircle, Layers::NonOverlap, true, true, false},
      {"yellowZone", BuildObjectType::yRectangle, Layers::NonOverlap, false, false, false},
      {"redZone", BuildObjectType::rRectangle, Layers::NonOverlap, false, false, false},
      {"gravityZone", BuildObjectType::bRectangle, Layers::NonOverlap, false, false, false},
      {"star", BuildObjectType::star, Layers::NonOverlap, false, false, false},
      {"cameraObject", BuildObjectType::camera, Layers::NonOverlap, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.templ);
    // No frame runs inside the loop, so the checks see what Instantiate leaves behind, before any
    // update has changed it.
    SceneObject* root = scene->Instantiate(c.templ);
    // The ASSERT lines guard pointers used just below. One that fails ends the whole test, so the
    // rows after it are not checked.
    ASSERT_NE(root, nullptr);
    auto* bo = root->GetComponent<BuildObject>();
    ASSERT_NE(bo, nullptr);
    EXPECT_EQ(bo->type, c.type);
    EXPECT_EQ(root->layer(), c.layer);
    EXPECT_NE(root->GetComponent<ObjectState>(), nullptr);
    // Ties the two directions together: the builder must map the type back to the very name used
    // here, or Make would build something else for that type.
    EXPECT_EQ(builder->TemplateOf(c.type), c.templ) << "the factory's field names this template";
    // What resizes has a scale frame, whose corners are the object's corner points: blocks and
    // wheels, and the editor's shapes, zones and camera frame.
    const bool resizes = c.type != BuildObjectType::jet && c.type != BuildObjectType::gCircle &&
                         c.type != BuildObjectType::star && !c.connector;
    // Six types have no corner points: jet, green circle, star and the three connectors. For the
    // other ten both the transforms and the computed points must number four.
    const size_t corners = resizes ? 4 : 0;
    EXPECT_EQ(bo->cornersTransform.size(), corners);
    EXPECT_EQ(bo->GetCorners().size(), corners);

    auto* icon = root->GetComponent<MainIcon>();
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(icon->icon);
    // The body is found through the icon, so the later checks for handle, collider and rigid body
    // all rest on this reference being set in the template.
    SceneObject* body = icon->icon->gameObject();
    EXPECT_EQ(body->transform()->parent(), root->transform()) << "the body is a direct child";
    EXPECT_EQ(icon->buildObject.get(), bo);
    EXPECT_EQ(icon->colorByLayer, c.layer == Layers::BuildObjectUp) << "only the player's parts tint by layer";

    // The body is the touch handle in every template but the camera frame, which covers the
    // view and is moved by its tab.
    auto* handle = body->GetComponent<Touchable>();
    if (c.type == BuildObjectType::camera) {
      EXPECT_EQ(handle, nullptr);
      Transform* tab = root->transform()->Find("cameraTab");
      ASSERT_NE(tab, nullptr);
      handle = tab->gameObject()->GetComponent<Touchable>();
    }
    ASSERT_NE(handle, nullptr);
    // Looked for on the body in every case, the camera frame included, although its handle sits on
    // the tab.
    EXPECT_NE(body->GetComponent<Collider2D>(), nullptr);
    EXPECT_EQ(handle->priority, c.connector ? Layers::touthPriorityHigh : Layers::touthPriorityLow);
    // Without a rigid body the collider is a trigger: connectors, zones, star and camera frame
    // overlap other things without pushing them. The green circle has a body and is therefore
    // solid.
    EXPECT_EQ(body->GetComponent<Collider2D>()->isTrigger(), !c.rigidBody);

    if (c.connector) {
      auto* view = root->GetComponent<ConnectorView>();
      ASSERT_NE(view, nullptr);
      EXPECT_EQ(view->mainIcon.get(), icon->icon.get());
      ASSERT_TRUE(view->selectedAria);
      EXPECT_EQ(body->GetComponent<HingeManager>(), nullptr) << "connectors join bodies, they are none";
      // Connectors stop here because the remaining checks are about Highlight, HingeManager and a
      // rigid body, which belong to the other kinds.
      continue;
    }
    EXPECT_NE(body->GetComponent<Highlight>(), nullptr);
    EXPECT_EQ(body->GetComponent<Highlight>()->spriteRenderer.get(), icon->icon.get());
    EXPECT_NE(body->GetComponent<HingeManager>(), nullptr);
    auto* rb = body->GetComponent<Rigidbody2D>();
    // Compares presence with the table in both directions, so a body that should not be there
    // fails just as a missing one does.
    EXPECT_EQ(rb != nullptr, c.rigidBody);
    if (rb) {
      EXPECT_EQ(rb->bodyType(), Rigidbody2D::BodyType::Static) << "still while building";
    }
    // PlayObject separates the kinds that move from those that stay: staticRectangle and
    // dynamicRectangle both have a rigid body, but only the second has this component.
    EXPECT_EQ(body->GetComponent<PlayObject>() != nullptr, c.movesInPlay);
  }
  // Stands outside the table because only its type is checked, not the composition the other
  // templates share.
  EXPECT_EQ(scene->Instantiate("complexObject")->GetComponent<BuildObject>()->type, BuildObjectType::complex);
}

// Sizes sit in the sprite and the collider, and the two must agree: the wheel's radius of 1.6 goes
// with a sprite 3.2 wide, the bolt's 0.3 with 0.6. Changing one without the other makes a part
// look different from what it touches.
TEST_F(BuildObjectTemplatesTest, PartsHaveTheirStartingSizes) {
  SceneObject* block = scene->Instantiate("rectangleObject");
  SceneObject* wheel = scene->Instantiate("circleObject");
  SceneObject* bolt = scene->Instantiate("boltObject");
  // Lets the new components run once before their sizes and masses are read.
  Frame();
  auto body = [](SceneObject* root) { return root->GetComponent<MainIcon>()->icon->gameObject(); };
  EXPECT_EQ(body(block)->GetComponent<SpriteRenderer>()->size, (Vector2{4, 2}));
  EXPECT_EQ(body(block)->GetComponent<BoxCollider2D>()->size(), (Vector2{4, 2}));
  // The block's mass is 0.1 for each square unit: 4 x 2 x 0.1 = 0.8. The wheel follows another
  // rule; by area it would have about 0.80, but about 0.895 is expected.
  EXPECT_NEAR(body(block)->GetComponent<Rigidbody2D>()->mass(), 0.8f, 1e-5);
  EXPECT_EQ(body(wheel)->transform()->localScale(), (Vector3{1, 1, 1}));
  EXPECT_FLOAT_EQ(body(wheel)->GetComponent<CircleCollider2D>()->radius(), 1.6f);
  EXPECT_EQ(body(wheel)->GetComponent<SpriteRenderer>()->size, (Vector2{3.2f, 3.2f}));
  EXPECT_NEAR(body(wheel)->GetComponent<Rigidbody2D>()->mass(), 0.25f * 3.1415927f * 1.14f, 1e-5);
  EXPECT_NEAR(body(bolt)->GetComponent<SpriteRenderer>()->size.x, 0.6f, 1e-5);
  EXPECT_NEAR(body(bolt)->GetComponent<CircleCollider2D>()->radius(), 0.3f, 1e-5);
}

// One of each of the player's parts on both layers, the connector views and the level's kinds,
// each with its name under it, for a look.
TEST_F(BuildObjectTemplatesTest, PictureOfEveryKind) {
  Display::Resize(1000, 720);
  // The view is twice this size high, 18 units on 720 pixels, and 1000 / 40 = 25 units wide. The
  // positions below are laid out for that area.
  cam->orthographicSize = 9;  // 40 pixels per unit
  cam->backgroundColor = Color::Hex(0x2b3a4a);
  struct Label {
    std::string text;
    Vector2 at;
  };
  std::vector<Label> labels;
  auto place = [&](BuildObjectType t, Vector2 at, bool front, std::string label, float below) {
    // Set before Make, because the new part takes its layer from the current one.
    gc->isCurLayerUp = front;
    BuildObject* b = Make(t, at);
    EXPECT_NE(b, nullptr) << BuildObjectTypeName(t);
    // Only noted here. The text is drawn after the last frame, since drawing it now would put it
    // under the frames still to come.
    labels.push_back({std::move(label), {at.x, at.y - below}});
    return b;
  };
  // The same six parts twice, 4.6 units apart: front layer above, back layer below.
  for (int row = 0; row < 2; ++row) {
    const bool front = row == 0;
    const float y = front ? 6.2f : 1.6f;
    const std::string layer = front ? "" : " (back)";
    place(BuildObjectType::rectangle, {-9.5f, y}, front, "block" + layer, 1.6f);
    place(BuildObjectType::circle, {-4.2f, y}, front, "wheel" + layer, 2.2f);
    place(BuildObjectType::jet, {0, y}, front, "jet" + layer, 1.1f);
    place(BuildObjectType::bolt, {3.2f, y}, front, "bolt", 0.9f);
    place(BuildObjectType::motor, {5.2f, y}, front, "motor", 0.9f);
    place(BuildObjectType::rivet, {7.2f, y}, front, "rivet", 0.9f);
  }
  // The view states are switched on by message, the way a selected, dragged or failing part would
  // receive them.
  place(BuildObjectType::bolt, {10.6f, 6.2f}, true, "selected", 0.9f)->gameObject()->SendMessage("SelectedView");
  place(BuildObjectType::motor, {10.6f, 3.9f}, true, "dragged", 0.9f)->gameObject()->SendMessage("MoveView");
  place(BuildObjectType::rivet, {10.6f, 1.6f}, true, "in error", 0.9f)->gameObject()->SendMessage("ErrorView");

  // Front over back, and a selected block.
  place(BuildObjectType::rectangle, {-10.2f, -2.0f}, false, "", 0);
  // The two 4 x 2 blocks are offset by 1.8 and 0.8 units, so they share an area of 2.2 x 1.2 in
  // which the drawing order of the layers can be seen.
  place(BuildObjectType::rectangle, {-8.4f, -2.8f}, true, "front over back, selected", 2.0f)
      ->gameObject()->SendMessage("SelectedView");
  place(BuildObjectType::gCircle, {-3.6f, -2.2f}, true, "green figure", 1.6f);
  place(BuildObjectType::star, {-1.2f, -2.2f}, true, "star", 1.2f);
  place(BuildObjectType::camera, {5.5f, -2.0f}, true, "camera", 0);

  place(BuildObjectType::sRectangle, {-9.5f, -5.6f}, true, "static", 0.9f);
  place(BuildObjectType::dRectangle, {-9.5f, -7.5f}, true, "loose", 0.9f);
  place(BuildObjectType::sCircle, {-5.4f, -6.4f}, true, "static", 1.4f);
  place(BuildObjectType::dCircle, {-2.8f, -6.4f}, true, "loose", 1.4f);
  place(BuildObjectType::yRectangle, {1.0f, -6.4f}, true, "end zone", 1.9f);
  place(BuildObjectType::rRectangle, {4.6f, -6.4f}, true, "red zone", 1.9f);
  place(BuildObjectType::bRectangle, {9.4f, -6.5f}, true, "gravity zone", 2.3f);

  Frames(90);  // fades settle
  // One more frame is drawn into a cleared display, and the labels go on top of it before the
  // pixels are read.
  Display::BeginFrame(Color::black());
  Engine::Frame(kDt);
  for (const Label& l : labels) {
    // The back block of the overlapping pair has an empty text, as the label of the front one
    // serves for both.
    if (l.text.empty()) continue;
    const Vector3 s = cam->WorldToScreenPoint({l.at.x, l.at.y, 0});
    // The box is 220 x 20 pixels with its middle on the label point, so centred text sits right
    // under its part.
    Graphics::Text(l.text, Rect{s.x - 110, s.y - 10, 220, 20}, 15, Color::Hex(0xdfe6ee), TextAlign::Center, false);
  }
  Image img = Display::ReadPixels();
  ASSERT_FALSE(img.empty());
  // A relative path, so the picture lands in the directory the test runs in.
  EXPECT_TRUE(img.SavePng("build_objects.png"));

  // The back layer's block is darker than the front layer's.
  auto px = [&](Vector2 world) {
    const Vector3 s = cam->WorldToScreenPoint({world.x, world.y, 0});
    // Screen points count from the bottom and image rows from the top: in 720 rows, a screen y of
    // 600 is row 119.
    return img.at(int(s.x), img.height() - 1 - int(s.y));
  };
  const uint8_t* frontBlock = px({-9.5f, 6.2f});
  const uint8_t* backBlock = px({-9.5f, 1.6f});
  // Compares the sums of the three channels at the block centres, clear of the labels 1.6 units
  // lower. The margin of 60 is 20 per channel on average, enough for the eye to tell the layers
  // apart.
  EXPECT_GT(int(frontBlock[0]) + frontBlock[1] + frontBlock[2], int(backBlock[0]) + backBlock[1] + backBlock[2] + 60);
}

}  // namespace
}  // namespace cw
