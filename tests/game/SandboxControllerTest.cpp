// The sandbox screen's start rebuilds the machine stored under "SanboxLastSolution"; nothing
// else, and nothing at all from an empty or damaged value.
#include <filesystem>
#include <string>

#include "LevelFixture.h"
#include "build/BuildObject.h"
#include "build/ObjectBuilder.h"
#include "game/SandboxController.h"
#include "persistence/SolutionStorage.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/ScopedTempDir.h"

namespace cw {
namespace {

class SandboxControllerTest : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    // A folder of its own: the two tests (and other checkouts' runs) go on at the same time.
    ASSERT_TRUE(PreferenceStore::Open((dir.path() / "prefs.db").string()));
    Open(0);
  }
  void TearDown() override {
    PreferenceStore::Close();
    LevelFixture::TearDown();
  }
  size_t Parts() const { return scene->FindObjectsOfType<BuildObject>().size(); }
  ScopedTempDir dir;
  /// The sandbox screen starting: its controller starts with the next frame.
  void StartSandbox() {
    {
      BuildScope build(scene);
      scene->CreateObject("SandboxController")->AddComponent<SandboxController>();
    }
    Frames(2);
  }
};

TEST_F(SandboxControllerTest, TheLastMachineComesBack) {
  for (BuildObjectType t : {BuildObjectType::rectangle, BuildObjectType::circle}) {
    BuildObject* b = ObjectBuilder::instance()->Build(t);
    ASSERT_NE(b, nullptr);
    b->transform()->SetPosition({t == BuildObjectType::rectangle ? -3.0f : 3.0f, 2, b->transform()->position().z});
  }
  Frames(1);
  PreferenceStore::SetString(SandboxController::kLastSolutionKey, SolutionStorage::Solution2String());
  SolutionStorage::ClearSolution();
  Frames(1);
  ASSERT_EQ(Parts(), 0u);
  StartSandbox();
  ASSERT_EQ(Parts(), 2u);
  EXPECT_FLOAT_EQ(scene->FindObjectsOfType<BuildObject>()[0]->transform()->position().x, -3);
}

TEST_F(SandboxControllerTest, AnEmptyOrDamagedValueBuildsNothing) {
  for (const std::string& value : {std::string(), std::string("rectangle,@@not a record@@:")}) {
    PreferenceStore::SetString(SandboxController::kLastSolutionKey, value);
    StartSandbox();
    EXPECT_EQ(Parts(), 0u) << value;
    EXPECT_EQ(PreferenceStore::GetString(SandboxController::kLastSolutionKey), value) << "kept as stored";
  }
}

}  // namespace
}  // namespace cw
