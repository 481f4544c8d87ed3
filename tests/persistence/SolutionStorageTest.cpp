// Solution strings on the real play screen: a whole machine written, cleared and read back, the
// two passes, the numbering, and the items both passes skip.
#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include "RecordsFixture.h"
#include "build/ObjectBuilder.h"
#include "core/EventManager.h"

namespace cw {
namespace {

struct Destroyed {
  std::vector<BuildObjectType> kinds;
  void On(const std::any& a) { kinds.push_back(std::any_cast<BuildObjectType>(a)); }
};

class SolutionStorageTest : public RecordsFixture {
 protected:
  /// A machine of every player kind on both layers: a base with an arm bolted on, a motor on a
  /// wheel's axle, a jet riveted on, and a bolt holding the arm to the panel.
  void BuildMachine() {
    GameController* gc = GameController::instance();
    Place(BuildObjectType::rectangle, {0, 0});  // the base
    BuildObject* arm = Place(BuildObjectType::rectangle, {3.5f, 1.5f});
    arm->transform()->SetRotation(30);
    gc->isCurLayerUp = false;
    Place(BuildObjectType::circle, {-1.5f, -0.5f});
    gc->isCurLayerUp = true;
    BuildObject* jet = Place(BuildObjectType::jet, {1, 1.2f});
    jet->transform()->SetRotation(90);
    Drop(BuildObjectType::bolt, {2, 0.8f});        // base + arm
    Drop(BuildObjectType::motor, {-1.5f, -0.5f});  // base + wheel, on its axle
    Drop(BuildObjectType::rivet, {1, 0.8f});       // base + jet
    Drop(BuildObjectType::bolt, {4.5f, 2});        // arm + panel
    Frames(2);
    for (BuildObject* c : All()) {
      if (const Joint* j = c->GetComponent<Joint>()) {
        EXPECT_TRUE(j->IsConnected()) << Describe(c);
      }
    }
  }

  /// The items of a solution string, each with its ":".
  static std::vector<std::string> Items(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t end; (end = s.find(':', start)) != std::string::npos; start = end + 1)
      out.push_back(s.substr(start, end - start + 1));
    return out;
  }
  static std::string Join(const std::vector<std::string>& items) {
    std::string s;
    for (const auto& i : items) s += i;
    return s;
  }
};

TEST_F(SolutionStorageTest, AnEmptySceneWritesNothingAndNothingBuildsNothing) {
  EXPECT_EQ(SolutionStorage::Solution2String(), "");
  SolutionStorage::String2Solution("");
  SolutionStorage::LoadSandboxSolution("SanboxLastSolution");
  EXPECT_TRUE(All().empty());
}

// Written, cleared, read back with the items in any order: the same parts in the same places on
// the same layers, the same pairs joined, the same motor numbers.
TEST_F(SolutionStorageTest, AMachineOfEveryKindComesBackWhateverTheItemOrder) {
  BuildMachine();
  const std::vector<std::string> machine = Machine();
  const std::string written = SolutionStorage::Solution2String();
  std::vector<std::string> items = Items(written);
  ASSERT_EQ(items.size(), All().size());

  std::vector<std::string> reversed(items.rbegin(), items.rend());
  std::vector<std::string> connectorsFirst = items;
  std::stable_partition(connectorsFirst.begin(), connectorsFirst.end(),
                        [](const std::string& i) { return SolutionStorage::PassOf(i.substr(0, i.find(','))) == 2; });
  for (const std::string& data : {written, Join(reversed), Join(connectorsFirst)}) {
    SolutionStorage::ClearSolution();
    ASSERT_TRUE(All().empty());
    SolutionStorage::String2Solution(data);
    Frames(2);  // motors start and claim their numbers
    EXPECT_EQ(Machine(), machine);
  }
}

TEST_F(SolutionStorageTest, WritingNumbersTheBuildObjectsFromOneInTheEnginesOrder) {
  for (int i = 0; i < 4; ++i) Place(BuildObjectType::circle, {-6.0f + 4.0f * float(i), 3})->indx = 40 - i;
  SolutionStorage::Solution2String();
  std::vector<int> numbers;
  for (BuildObject* b : All()) numbers.push_back(b->indx);
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(SolutionStorageTest, OnlyExactKindNamesWithARecordAreBuilt) {
  Place(BuildObjectType::rectangle, {0, 0});
  const std::string good = SolutionStorage::Solution2String();  // "rectangle,...:"
  const std::string record = good.substr(good.find(',') + 1, good.size() - good.find(',') - 2);
  SolutionStorage::ClearSolution();
  ASSERT_EQ(All().size(), 0u);

  const std::string data = "Rectangle," + record + ":" +  // the factory would take it, the passes do not
                           "rectangle" + record + ":" +   // no comma
                           "gRectangle,:complex,:backPanel,:" + good + ":::";
  SolutionStorage::String2Solution(data);
  ASSERT_EQ(All().size(), 1u);
  EXPECT_EQ(All()[0]->type, BuildObjectType::rectangle);
}

// Clearing announces every part it removes, also connectors carried by a block, which the
// block's own destruction would take along silently: the tool buttons count on it.
TEST_F(SolutionStorageTest, ClearingAnnouncesEveryBuildObject) {
  BuildMachine();
  const size_t count = All().size();
  Destroyed destroyed;
  EventManager::Subscribe(ObjectBuilder::eOnDestroyBuldObject, {&destroyed, &Destroyed::On});
  SolutionStorage::ClearSolution();
  EventManager::Unsubscribe(ObjectBuilder::eOnDestroyBuldObject, {&destroyed, &Destroyed::On});
  EXPECT_TRUE(All().empty());
  EXPECT_EQ(destroyed.kinds.size(), count);
  EXPECT_EQ(std::count(destroyed.kinds.begin(), destroyed.kinds.end(), BuildObjectType::bolt), 2);
}

TEST_F(SolutionStorageTest, ASandboxMachineIsSavedAtOnceAndBuiltWithoutClearing) {
  BuildMachine();
  const std::vector<std::string> machine = Machine();
  SolutionStorage::SaveSandboxSolution("SanboxLastSolution");
  EXPECT_EQ(PreferenceStore::pendingCount(), 0u) << "on disk at once";
  SolutionStorage::ClearSolution();
  Place(BuildObjectType::jet, {6, 6});
  SolutionStorage::LoadSandboxSolution("SanboxLastSolution");
  Frames(2);
  EXPECT_EQ(All().size(), machine.size() + 1) << "added to what was there";
}

}  // namespace
}  // namespace cw
