// Level layouts on the real play screen: what a level asset builds, where, and how it is cleared,
// reloaded after a run and refused when broken.
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "build/BackPanel.h"
#include "build/BuildObject.h"
#include "build/ObjectBuilder.h"
#include "camera/CameraController.h"
#include "content/GameState.h"
#include "game/GameLevel.h"
#include "game/LevelLoader.h"
#include "platform/log/PlayerNotices.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "ui/NoticeBanner.h"

namespace cw {
namespace {

// Drives LevelLoader, GameLevel and the page looks on a real play screen, with the test layouts as
// assets. A test opens a level, steps frames of 1/60 s by hand, then reads the scene objects, the
// camera and the loader's last problem. No frame runs between calls to Frames, so a check made
// straight after a load or a clear sees the work of that call alone. Open has to come first: scene
// is null until then, and both PressPlayButton and Pieces go through it.
class LevelLoaderTest : public LevelFixture {
 protected:
  // Clicks through the input layer. Pointer, press and release each get a frame of their own,
  // because Frames calls Input::BeginFrame and then feeds the event before the engine runs. The
  // same click starts a run and, pressed again, returns to build mode. A failed ASSERT leaves this
  // helper, not the test that called it.
  void PressPlayButton() {
    SceneObject* button = scene->Find("PlayButton");
    ASSERT_NE(button, nullptr);
    const Vector2 at = button->GetComponent<RectTransform>()->screenCenter();
    Frames(1, [at] { Input::SetMousePosition(at); });
    Frames(1, [] { Input::SetMouseButton(0, true); });
    Frames(1, [] { Input::SetMouseButton(0, false); });
  }
  // The drawn size held by the sprite renderer, separate from the transform's scale. The circle is
  // sized by scale, so its check reads localScale instead.
  static Vector2 SizeOf(SceneObject* o) { return o->GetComponent<SpriteRenderer>()->size; }
};

TEST_F(LevelLoaderTest, TheScreenBuildsEveryPieceWhereItsRecordSays) {
  Open(1);
  Frames(1);  // the pieces start: colliders take their drawn sizes
  std::vector<std::string> names;
  for (SceneObject* o : Pieces()) names.push_back(o->templateName());
  EXPECT_EQ(names, (std::vector<std::string>{"Prefabs/Figures/BackPanel", "Prefabs/Figures/Ground",
                                             "Prefabs/Figures/Plank", "Prefabs/Figures/StaticCircle",
                                             "Prefabs/Figures/LooseBox"}))
      << "in record order";
  EXPECT_EQ(scene->Find("Ground"), nullptr) << "the level brings its own ground";

  SceneObject* ground = Piece("Ground");
  const Vector3 g = ground->transform()->position();
  EXPECT_FLOAT_EQ(g.x, -5);
  EXPECT_FLOAT_EQ(g.y, -8);
  EXPECT_FLOAT_EQ(g.z, 1) << "the record's z of 5 is not applied: depth comes from the template";
  EXPECT_EQ(SizeOf(ground), (Vector2{30, 4}));
  EXPECT_EQ(ground->GetComponent<BoxCollider2D>()->size(), (Vector2{30, 4})) << "the collider follows the drawn size";

  SceneObject* plank = Piece("Plank");
  EXPECT_NEAR(plank->transform()->eulerZ(), 30, 1e-4f);
  EXPECT_EQ(SizeOf(plank), (Vector2{7, 0.5f}));
  EXPECT_EQ(Piece("StaticCircle")->transform()->localScale(), (Vector3{2, 2, 1}));
  EXPECT_EQ(SizeOf(Piece("LooseBox")), (Vector2{1.5f, 1.5f})) << "no size in the record keeps the template's";
  for (SceneObject* o : Pieces()) EXPECT_EQ(o->tag(), "LevelShape");

  // The background piece frames the view: the scene's panel takes its place and size.
  BackPanel* panel = BackPanel::instance();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetComponent<BoxCollider2D>()->size(), (Vector2{60, 30}));
  EXPECT_FLOAT_EQ(panel->transform()->position().y, 2);
  // The view's bounds follow from the panel: its centre is at y = 2 and it is 30 high, so the
  // lower edge lies at 2 - 30 / 2 = -13.
  const Rect bounds = CameraController::instance()->screenSize;
  EXPECT_FLOAT_EQ(bounds.width, 60);
  EXPECT_FLOAT_EQ(bounds.y, -13);

  // What the tools strip will offer, and the state file's summary.
  const GameLevel* level = LevelLoader::currentLevel();
  ASSERT_NE(level, nullptr);
  // Asserted rather than expected, since the indexing below would run past the end of a shorter
  // list.
  ASSERT_EQ(level->tools.size(), 3u);
  EXPECT_EQ(level->tools[0].type, BuildObjectType::rectangle);
  EXPECT_EQ(level->tools[0].countObjects, 2);
  EXPECT_EQ(level->tools[2].type, BuildObjectType::bolt);
  EXPECT_EQ(level->tools[2].countObjects, -1) << "no count: no limit";
  const nlohmann::json state = GameState::Level();
  EXPECT_EQ(state["number"], 1);
  EXPECT_EQ(state["pieces"], 5);
  EXPECT_EQ(state["tools"][1]["type"], "motor");
}

TEST_F(LevelLoaderTest, TheOpeningZoomStartsWideAndEndsOnTheFraming) {
  Open(0);  // a screen without a level: the camera is the scene's
  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  ASSERT_TRUE(LevelLoader::LoadLevel(1, true));
  EXPECT_EQ(cam->transform()->position(), (Vector3{2, -1, -40}));
  // 10 wider than the level's framing; the glide has taken its first step.
  EXPECT_GE(cam->orthographicSize, 17);
  // The framing is 8, so the glide starts at 8 + 10 = 18; the lower bound of 17 leaves room for
  // that first step.
  EXPECT_LE(cam->orthographicSize, 18);
  // 30 frames are half a second, which must fall inside the glide; after 60 it must have landed
  // exactly on 8.
  Frames(30);
  EXPECT_GT(cam->orthographicSize, 8);
  EXPECT_LT(cam->orthographicSize, 18) << "zooming in";
  Frames(30);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 8);
  EXPECT_EQ(cam->transform()->position(), (Vector3{2, -1, -40}));

  // Without the zoom the camera stays where it is.
  LevelLoader::ClearLevel();
  // 12 is neither the framing's 8 nor the zoom's starting 18, so a load that touched the size
  // would show. The 60 frames below are as long as the whole zoom took above.
  cam->orthographicSize = 12;
  ASSERT_TRUE(LevelLoader::LoadLevel(1, false));
  Frames(60);
  EXPECT_FLOAT_EQ(cam->orthographicSize, 12);
}

TEST_F(LevelLoaderTest, ClearLevelRemovesEveryPieceAtOnceAndNothingElse) {
  Open(1);
  Frames(1);
  BuildObject* block = ObjectBuilder::instance()->Build(BuildObjectType::rectangle);
  ASSERT_NE(block, nullptr);
  Piece("Plank")->SetActive(false);  // an inactive piece goes too
  // Everything that is neither a piece nor part of one.
  auto others = [this] {
    std::vector<SceneObject*> out;
    for (SceneObject* o : scene->objects()) {
      bool inPiece = false;
      // Walks from the object itself up to its root, so a child without the tag still counts as
      // part of the piece it hangs under.
      for (const Transform* t = o->transform(); t; t = t->parent()) inPiece = inPiece || t->gameObject()->CompareTag("LevelShape");
      if (!inPiece) out.push_back(o);
    }
    return out;
  };
  // The lists hold pointers in scene order, so the comparison after the clear catches an object
  // that was removed, added or moved. No frame runs in between that could change the scene on its
  // own.
  const std::vector<SceneObject*> before = others();
  LevelLoader::ClearLevel();
  EXPECT_TRUE(Pieces().empty()) << "gone within the same frame";
  EXPECT_EQ(scene->objects(), before) << "with their own parts, and nothing else";
  EXPECT_TRUE(block->alive()) << "the player's parts are not layout";
  for (const char* name : {"BackgroundPanel", "Main Camera", "GameController", "LevelLoader"})
    EXPECT_NE(scene->Find(name), nullptr) << name;
  Frames(2);
  EXPECT_EQ(BackPanel::instance()->GetComponent<BoxCollider2D>()->size(), (Vector2{60, 30}))
      << "the panel keeps the level's frame";
}

TEST_F(LevelLoaderTest, TheReturnToBuildModePutsTheLayoutBack) {
  Open(1);
  Frames(1);
  SceneObject* box = Piece("LooseBox");
  ASSERT_NE(box, nullptr);
  PressPlayButton();
  ASSERT_FALSE(GameController::instance()->isBuildMode);
  // The box starts at y = -2, so it has to drop more than 2 units in these 40 frames, two thirds
  // of a second.
  Frames(40);
  EXPECT_LT(box->transform()->position().y, -4) << "a loose box falls in the run";
  // A piece consumed during the run, as a picked-up star or a shattered glass is.
  scene->DestroyImmediate(Piece("Plank"));
  ASSERT_EQ(Pieces().size(), 4u);
  Camera* cam = Camera::main();
  // With the frames already run, this is well past the 60 that the opening zoom needs. The size
  // noted next is therefore a settled one, and a zoom started on the way back would stand out
  // against it.
  Frames(60);
  const float sizeBefore = cam->orthographicSize;

  PressPlayButton();
  ASSERT_TRUE(GameController::instance()->isBuildMode);
  EXPECT_EQ(Pieces().size(), 5u);
  ASSERT_NE(Piece("Plank"), nullptr) << "the consumed piece is back";
  // Looked up afresh instead of reusing box, so the test does not depend on the old object
  // outliving the rebuild.
  SceneObject* freshBox = Piece("LooseBox");
  EXPECT_FLOAT_EQ(freshBox->transform()->position().x, 6);
  EXPECT_FLOAT_EQ(freshBox->transform()->position().y, -2);
  Frames(30);
  EXPECT_FLOAT_EQ(freshBox->transform()->position().y, -2) << "and holds still while building";
  EXPECT_EQ(freshBox->GetComponent<Rigidbody2D>()->bodyType(), Rigidbody2D::BodyType::Static);
  EXPECT_NEAR(cam->orthographicSize, sizeBefore, 1e-4f) << "no opening zoom on the way back";
}

TEST_F(LevelLoaderTest, EachPageOfTwelveLevelsHasItsOwnSkyPanelAndGround) {
  // Five pages, five looks; the first level of a page and its last look alike.
  for (int page = 0; page < 5; ++page) {
    // The first and last level of a page: 1 and 12 for page 0, 49 and 60 for page 4.
    const LevelLoader::PageLook a = LevelLoader::LookOf(1 + 12 * page), b = LevelLoader::LookOf(12 + 12 * page);
    EXPECT_EQ(a.panel, b.panel) << page;
    // Compares each page with the ones before it, ten pairs in all. Sharing even one of the four
    // colours fails the pair.
    for (int other = 0; other < page; ++other) {
      const LevelLoader::PageLook o = LevelLoader::LookOf(1 + 12 * other);
      EXPECT_FALSE(o.panel == a.panel || o.sky == a.sky || o.earth == a.earth || o.turf == a.turf) << other << " " << page;
    }
  }
  Open(1);
  Frames(1);
  const LevelLoader::PageLook look = LevelLoader::LookOf(1);
  EXPECT_EQ(Camera::main()->backgroundColor, look.sky);
  // WithAlpha(1) on the drawn colour leaves transparency out of the comparison, so a see-through
  // panel may still match its look.
  EXPECT_EQ(BackPanel::instance()->GetComponent<SpriteRenderer>()->color.WithAlpha(1), look.panel);
  // Lower case on purpose: a loaded level 1 has no object called "Ground", as the first test
  // checks.
  SceneObject* ground = scene->Find("ground");
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(ground->GetComponent<SpriteRenderer>()->color.WithAlpha(1), look.earth);
  EXPECT_EQ(ground->transform()->Find("turf")->gameObject()->GetComponent<SpriteRenderer>()->color.WithAlpha(1), look.turf);
}

TEST_F(LevelLoaderTest, BrokenAssetsBuildNothingAndNameTheFile) {
  struct Case {
    int level;
    std::string says;
  };
  // Level 3 is not in this list because its missing figure is skipped and the rest is built, which
  // has its own test below.
  const Case cases[] = {{2, "Levels/Level2.json: parse error"},
                        {4, "Levels/Level4.json: levelShapes[1]: size"},
                        {5, "Levels/Level5.json: tools[0]: 'star'"},
                        {6, "Levels/Level6.json: levelShapes"},
                        {99, "Levels/Level99.json: missing"}};
  for (const Case& c : cases) {
    // Drops notices still waiting from an earlier case, so that the banner shows the one raised by
    // this Open.
    PlayerNotices::Take();
    Open(c.level);
    Frames(1);
    // The player is told too, not only the log.
    NoticeBanner* banner = scene->FindObjectOfType<NoticeBanner>();
    ASSERT_NE(banner, nullptr);
    // rfind with position 0 can match only at the very start, so this tests for a prefix: the
    // banner may say more after it.
    EXPECT_EQ(banner->showing().rfind("Level " + std::to_string(c.level) + " could not be read: " + c.says, 0), 0u)
        << banner->showing();
    EXPECT_TRUE(banner->band->activeInHierarchy());
    Camera* cam = Camera::main();
    const Vector3 camAt = cam->transform()->position();
    const float camSize = cam->orthographicSize;
    // Open has already tried this level once. The second, direct call asks for the opening zoom as
    // well, to show that a refused load leaves the camera exactly where it was.
    EXPECT_FALSE(LevelLoader::LoadLevel(c.level, true)) << c.level;
    EXPECT_TRUE(Pieces().empty()) << c.level;
    EXPECT_EQ(cam->transform()->position(), camAt) << c.level;
    EXPECT_EQ(cam->orthographicSize, camSize) << c.level;
    EXPECT_NE(LevelLoader::lastProblem().find(c.says), std::string::npos) << LevelLoader::lastProblem();
    EXPECT_NE(Log::LastProblem().find(c.says), std::string::npos) << Log::LastProblem();
    EXPECT_EQ(LevelLoader::currentLevel(), nullptr) << c.level;
    if (c.level == 99) {
      EXPECT_NE(scene->Find("Ground"), nullptr) << "a screen without a level keeps a plain ground";
    }
    // Each case starts without a scene, so no piece or banner of one level can be taken for the
    // next one's. The scene pointer is stale from here until Open sets it again.
    SceneManager::Unload();
  }
}

TEST_F(LevelLoaderTest, ALevelOfTooManyPiecesIsRefusedBeforeAnythingIsBuilt) {
  nlohmann::json j;
  j["levelShapes"] = nlohmann::json::array();
  // The <= makes one record more than the limit, 1001 for a limit of 1000. Erasing one below gives
  // exactly 1000, which must pass: the limit itself is allowed.
  for (size_t i = 0; i <= GameLevel::kMaxPieces; ++i)
    j["levelShapes"].push_back({{"prefabPath", "Ground"}, {"position", {float(i), 0}}});
  std::string error;
  EXPECT_FALSE(GameLevel::FromJson(j, &error));
  EXPECT_EQ(error, "levelShapes: 1001 pieces, at most 1000 allowed");
  j["levelShapes"].erase(j["levelShapes"].begin());
  EXPECT_TRUE(GameLevel::FromJson(j, &error)) << error;
  // Its reference machine too, counted before any item is read.
  std::string parts;
  // Again one over the limit, each item closed by a colon. The layout is valid by now, so the
  // solution is the sole ground for refusal.
  for (size_t i = 0; i <= SolutionStorage::kMaxParts; ++i) parts += "rectangle,AAAA:";
  j["solution"] = parts;
  EXPECT_FALSE(GameLevel::FromJson(j, &error));
  EXPECT_EQ(error, "solution: 1001 parts, at most 1000 allowed");
}

TEST_F(LevelLoaderTest, AMissingFigureIsSkippedAndTheOthersAreBuilt) {
  Open(3);
  std::vector<std::string> names;
  for (SceneObject* o : Pieces()) names.push_back(o->templateName());
  EXPECT_EQ(names, (std::vector<std::string>{"Prefabs/Figures/Ground", "Prefabs/Figures/Plank"}));
  // Skipping is still reported. The index counts from 0 in the asset's own list, so [1] is the
  // second record, the one absent from the names above.
  EXPECT_NE(LevelLoader::lastProblem().find("Levels/Level3.json: levelShapes[1]: no figure named 'noSuchFigure'"),
            std::string::npos)
      << LevelLoader::lastProblem();
}

TEST_F(LevelLoaderTest, AuthoringReadsTheLayoutBackFromTheScene) {
  Open(1);
  // Differs from the 8 in the level's asset, so the 9 expected below can only have come from the
  // camera. No frame runs before Build, which would let the opening zoom change it.
  Camera::main()->orthographicSize = 9;
  GameLevel authored;
  authored.Build();
  ASSERT_EQ(authored.levelShapes.size(), 5u);
  // Build keeps the pieces in record order: background panel, ground, plank, circle, box.
  const StaticShape& plank = authored.levelShapes[2];
  EXPECT_EQ(plank.prefabPath, "Plank");
  EXPECT_NEAR(plank.rotation, 30, 1e-4f);
  ASSERT_TRUE(plank.size.has_value());
  EXPECT_EQ(*plank.size, (Vector2{7, 0.5f}));
  EXPECT_FLOAT_EQ(authored.cameraSize, 9);

  // What it writes reads back the same.
  std::string error;
  // Goes through the same FromJson that reads shipped layouts, so the written form must also pass
  // its checks. Scale, position and path are each compared on a piece where they are distinctive.
  auto again = GameLevel::FromJson(authored.ToJson(), &error);
  ASSERT_TRUE(again) << error;
  ASSERT_EQ(again->levelShapes.size(), 5u);
  EXPECT_EQ(again->levelShapes[2].prefabPath, "Plank");
  EXPECT_EQ(again->levelShapes[3].scale, (Vector3{2, 2, 1}));
  EXPECT_FLOAT_EQ(again->levelShapes[1].position.x, -5);
}

}  // namespace
}  // namespace cw
