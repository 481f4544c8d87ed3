/*
 * Runs the Resources loaders on a small asset tree that the fixture writes to a temporary folder
 * before each test. SetUp points the asset root, which is static and shared by the whole process,
 * at that folder, and TearDown resets it. A load that fails returns an empty result and leaves a
 * message in Log, so the failure tests check both. The Instantiate test also depends on the
 * current scene, which TearDown unloads.
 */
#include "platform/resources/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/log/Log.h"
#include "platform/store/ScopedTempDir.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

// Creates missing parent folders first, since a stream cannot create them. The temporary stream
// closes at the end of its statement, so the file is complete when this returns, and binary mode
// keeps the bytes as given.
void Write(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

const char* kLevel = R"({"levelShapes": [{"prefabPath": "ground", "position": [1.5, -2, 5]}],
 "cameraPosition": [0, 0, -50], "cameraSize": 12.5})";

// The XML comment ahead of the entry and the escaped ampersand are both checked by the node order
// test, so editing this text changes what that test walks through.
const char* kText = R"(<?xml version="1.0" encoding="utf-8"?>
<Texts>
  <List>
    <!-- first tutorial -->
    <TextKey name="Training1.1"><EN>Tap &amp; hold</EN><RU>Нажмите</RU></TextKey>
  </List>
</Texts>
)";

class ResourcesTest : public testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    Write(assets() / "Levels/Level3.json", kLevel);
    Write(assets() / "Levels/Level4.json", "{\"levelShapes\": [1, 2,]}");
    Write(assets() / "Text/LocalizationText.xml", kText);
    Write(assets() / "Text/Broken.xml", "<?xml version=\"1.0\"?>\n<Texts><List></Texts>");
    // The length 4 is needed because the data begins with a zero byte, which would otherwise end
    // the string at once.
    Write(assets() / "Sounds/raw.bin", std::string("\x00\x01\xff\x7f", 4));
    // Lies next to the assets folder, so "../secret.txt" leads to a real file and a refusal cannot
    // be confused with a missing one.
    Write(tmp.path() / "secret.txt", "outside");
    Resources::SetRoot(assets().string());
  }
  void TearDown() override {
    // Puts the default root back before the temporary folder is deleted, so later tests do not
    // inherit a dead path.
    Resources::SetRoot("");
    SceneManager::Unload();
    Log::SetQuiet(false);
  }
  fs::path assets() const { return tmp.path() / "assets"; }

  ScopedTempDir tmp;
};

TEST_F(ResourcesTest, LoadsJsonByAssetNameWithOrWithoutExtension) {
  auto level = Resources::LoadJson("Levels/Level3");
  ASSERT_TRUE(level);
  EXPECT_EQ((*level)["levelShapes"][0]["prefabPath"], "ground");
  EXPECT_FLOAT_EQ((*level)["cameraSize"].get<float>(), 12.5f);
  auto same = Resources::LoadJson("Levels/Level3.json");
  ASSERT_TRUE(same);
  EXPECT_EQ(*same, *level);
}

TEST_F(ResourcesTest, XmlKeepsTheDeclarationAsNodeZero) {
  auto doc = Resources::LoadXml("Text/LocalizationText");
  ASSERT_TRUE(doc);
  // pugixml drops declarations and comments unless asked to keep them. The walk goes by position,
  // so losing either node would shift every step after it.
  pugi::xml_node decl = doc->first_child();
  EXPECT_EQ(decl.type(), pugi::node_declaration);
  pugi::xml_node root = decl.next_sibling();
  EXPECT_STREQ(root.name(), "Texts");
  pugi::xml_node list = root.first_child();
  pugi::xml_node comment = list.first_child();
  EXPECT_EQ(comment.type(), pugi::node_comment);
  pugi::xml_node entry = comment.next_sibling();
  EXPECT_STREQ(entry.attribute("name").value(), "Training1.1");
  EXPECT_STREQ(entry.child("EN").text().get(), "Tap & hold");
  EXPECT_STREQ(entry.child("RU").text().get(), "Нажмите");
}

TEST_F(ResourcesTest, TextAndBytesComeBackExactly) {
  EXPECT_EQ(Resources::LoadText("Text/LocalizationText.xml"), std::string(kText));
  auto bytes = Resources::LoadBytes("Sounds/raw.bin");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, (std::vector<uint8_t>{0x00, 0x01, 0xff, 0x7f}));
  EXPECT_TRUE(Resources::Exists("Sounds/raw.bin"));
  // A folder does not count as an existing asset.
  EXPECT_FALSE(Resources::Exists("Sounds"));
  EXPECT_FALSE(Resources::Exists("Sounds/none.bin"));
}

TEST_F(ResourcesTest, MissingOrBrokenAssetsLoadAsNoneNamingTheFile) {
  struct Case {
    const char* what;
    std::function<bool()> loads;
    std::string logged;
  };
  const Case cases[] = {
      {"missing json", [] { return Resources::LoadJson("Levels/Level99").has_value(); },
       "Levels/Level99.json: missing"},
      // The parser stops at the "]" after the trailing comma, byte 23 counting from 1.
      {"broken json", [] { return Resources::LoadJson("Levels/Level4").has_value(); },
       "Levels/Level4.json: parse error at byte 23"},
      {"missing xml", [] { return Resources::LoadXml("Text/Nothing") != nullptr; }, "Text/Nothing.xml: missing"},
      {"broken xml", [] { return Resources::LoadXml("Text/Broken") != nullptr; },
       "Text/Broken.xml: parse error at byte"},
      {"missing text", [] { return Resources::LoadText("Text/none.txt").has_value(); }, "Text/none.txt: missing"},
      {"folder", [] { return Resources::LoadBytes("Levels").has_value(); }, "Levels: not a file"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(c.loads()) << c.what;
    // Each case expects a different text, so a message left over from the case before cannot
    // satisfy the check.
    EXPECT_NE(Log::LastProblem().find(c.logged), std::string::npos) << c.what << ": " << Log::LastProblem();
  }
}

TEST_F(ResourcesTest, PathsOutsideTheAssetsFolderAreRefused) {
  ASSERT_TRUE(fs::exists(assets() / "../secret.txt"));
  for (const char* p : {"../secret.txt", "Levels/../../secret.txt", "..", "/etc/hostname",
                        "..\\secret.txt", ""}) {
    EXPECT_FALSE(Resources::LoadText(p)) << p;
    EXPECT_NE(Log::LastProblem().find("refused"), std::string::npos) << p << ": " << Log::LastProblem();
    EXPECT_FALSE(Resources::Exists(p)) << p;
    // A refused path resolves to an empty string rather than to some path outside the root.
    EXPECT_EQ(Resources::FullPath(p), "") << p;
  }
  // ".." inside a name is just a name.
  Write(assets() / "Text/a..b.txt", "ok");
  EXPECT_EQ(Resources::LoadText("Text/a..b.txt"), "ok");
}

TEST_F(ResourcesTest, InstantiateBuildsRegisteredTemplatesInTheCurrentScene) {
  // The builder sets the tag but no template name, so the templateName check below covers what the
  // instantiation adds by itself.
  Templates::Register("Prefabs/Figures/resources-test-ground", [](Scene& s, Transform* parent) {
    SceneObject* o = s.CreateObject("ground", parent);
    o->SetTag("LevelShape");
    return o;
  });
  EXPECT_EQ(Resources::Instantiate("Prefabs/Figures/resources-test-ground"), nullptr);  // no scene yet
  SceneManager::SetEmpty();
  Engine::ResetClock();
  SceneObject* o = Resources::Instantiate("Prefabs/Figures/resources-test-ground");
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->tag(), "LevelShape");
  EXPECT_EQ(o->templateName(), "Prefabs/Figures/resources-test-ground");
  // This overload also places the object: position first, then the rotation about z in degrees.
  SceneObject* placed = Resources::Instantiate("Prefabs/Figures/resources-test-ground", Vector3(2, 3, 0), 90);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->transform()->position(), Vector3(2, 3, 0));
  EXPECT_FLOAT_EQ(placed->transform()->eulerZ(), 90);
  EXPECT_EQ(Resources::Instantiate("Prefabs/Figures/nothing"), nullptr);
}

// Uses no fixture because it needs no files: an empty root selects the folder compiled in as
// COGWORK_ASSETS_DIR, and FullPath joins the asset name to it with one slash.
TEST(ResourcesRoot, DefaultsToTheBuiltInAssetsFolder) {
  Resources::SetRoot("");
  EXPECT_EQ(Resources::Root(), COGWORK_ASSETS_DIR);
  EXPECT_EQ(Resources::FullPath("Levels/Level1.json"), std::string(COGWORK_ASSETS_DIR) + "/Levels/Level1.json");
}

}  // namespace
}  // namespace cw
