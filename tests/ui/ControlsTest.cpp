/*
 * Checks small controls by driving them through whole engine frames on the fixture's canvas.
 * Clicks go to the screen centre looked up by control name, with press and release in separate
 * frames, so they pass through input and layout rather than calling handlers directly.
 */
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui/ButtonClick.h"
#include "ui/DialogFixture.h"
#include "ui/MyToggle.h"
#include "ui/RotateImage.h"

namespace cw {
namespace {

class ControlsTest : public DialogFixture {};

TEST_F(ControlsTest, MyToggleFlipsItsViewOnEachClickWithOrWithoutCallback) {
  for (bool withCallback : {true, false}) {
    SCOPED_TRACE(withCallback ? "with callback" : "without callback");
    MyToggle* t = MyToggle::Create(canvas->transform(), "CurrentLayerButton", "Top", "Bottom");
    std::vector<bool> values;
    if (withCallback) t->pfnOnValueChange = [&](bool v) { values.push_back(v); };
    Frame();
    EXPECT_TRUE(t->isOn);
    EXPECT_TRUE(t->onView->activeSelf());
    EXPECT_FALSE(t->offView->activeSelf());

    const Vector2 at = Where("CurrentLayerButton");
    Click(at);
    EXPECT_FALSE(t->isOn);
    EXPECT_FALSE(t->onView->activeSelf());
    EXPECT_TRUE(t->offView->activeSelf());
    Click(at);
    EXPECT_TRUE(t->isOn);
    EXPECT_TRUE(t->onView->activeSelf());
    if (withCallback) {
      // Assigned after creation and before the first frame, the callback must stay silent about
      // the initial on state and report just the two clicks.
      EXPECT_EQ(values, (std::vector<bool>{false, true}));
    }
    // Both passes use the same control name, so the first toggle must be gone before the next
    // lookup.
    scene->DestroyImmediate(t->gameObject());
  }
}

TEST_F(ControlsTest, ButtonClickCallsTheDerivedHandler) {
  struct SandBoxButton : ButtonClick {
    int clicks = 0;
    void OnButtonClick() override { ++clicks; }
  };
  Button* b = UIFactory::CreateButton(canvas->transform(), "SandBoxButton", "Sandbox", {240, 80});
  // Nothing here wires the handler to the button; sharing its object must suffice.
  auto* s = b->gameObject()->AddComponent<SandBoxButton>();
  Frame();
  Click(Where("SandBoxButton"));
  EXPECT_EQ(s->clicks, 1);
}

TEST_F(ControlsTest, RotateImageTurnsClockwiseThirtyDegreesPerSecond) {
  SceneObject* o = scene->CreateObject("Spinner", canvas->transform());
  o->AddComponent<RectTransform>();
  auto* r = o->AddComponent<RotateImage>();
  Frame();
  const float start = r->rotationEuler.z;
  Wait(1.0f);
  EXPECT_NEAR(r->rotationEuler.z - start, -30, 1e-3f);
  EXPECT_NEAR(o->transform()->eulerZ(), Mathf::Repeat360(r->rotationEuler.z), 1e-3f);
  Wait(12.0f);  // a full turn and more
  // The stored angle keeps falling while the transform's wraps: from a start of 0, 13 seconds give
  // -390, read as 330.
  EXPECT_NEAR(o->transform()->eulerZ(), Mathf::Repeat360(-30.0f * 13 + start), 1e-2f);
}

}  // namespace
}  // namespace cw
