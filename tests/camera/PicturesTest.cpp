/*
 * Checks the pictures taken of the play field: how they are grabbed, kept as text in the
 * preference store and resized. The screen tests open a headless display through Open(), ask for a
 * picture with a static call and then run a frame, because a picture exists only after the next
 * drawn frame. The store tests build on the same fixture and add a preference file in a temporary
 * folder. The scaling tests need no display and work on plain images, comparing whole pixel
 * buffers. Display, scene, store and worker count are shared static state, so the order of
 * opening, closing and resetting matters.
 */
#include <functional>
#include <string>
#include <vector>

#include "camera/ScreenshotController.h"
#include "camera/TextureScale.h"
#include "camera/TextureStore.h"
#include "persistence/Base64.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Image.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/ScopedTempDir.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UIImage.h"

namespace cw {
namespace {

/// A play screen of the given frame size: a main camera carrying the screenshot controller.
class ScreenshotTest : public ::testing::Test {
 protected:
  // Called by each test or derived fixture rather than from a SetUp() here, because the frame size
  // differs from test to test and, in one test, from case to case.
  void Open(int w, int h) {
    ASSERT_TRUE(Display::Open(w, h, true, "pictures", nullptr));
    // The clock and the input are static and outlive a scene, so they are put back before the new
    // scene is built.
    Engine::ResetClock();
    Input::Reset();
    scene = SceneManager::SetEmpty();
    SceneObject* cam = scene->CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    camera = cam->AddComponent<Camera>();
    // With a black background, a red value of 0 at a pixel means that no red block was drawn
    // there.
    camera->backgroundColor = Color::Hex(0x000000);
    shots = cam->AddComponent<ScreenshotController>();
    canvas = UIFactory::CreateCanvas(scene, "Canvas");
  }
  void TearDown() override {
    SceneManager::Unload();
    Display::Close();
  }
  UIImage* Slot(const char* name) {
    return UIFactory::CreatePanel(canvas->transform(), name, {200, 200});
  }
  void Frame() {
    Input::BeginFrame();
    Engine::Frame(1.0f / 60);
  }

  // Filled by Open(). TearDown() does not clear them, so after a tear-down in the middle of a test
  // they must not be used until Open() has run again.
  Scene* scene = nullptr;
  Camera* camera = nullptr;
  ScreenshotController* shots = nullptr;
  Canvas* canvas = nullptr;
};

// The width is the height times the whole number of times the frame's height fits into its width,
// and at least once. 2400 x 1080 gives 2.22, so 2, and a 480 picture is 960 wide; 1280 x 720 gives
// 1.78, so 1, and the picture is square. 720 x 1280 gives 0.56, which would round down to a width
// of zero without the lower bound.
TEST_F(ScreenshotTest, PictureSizeFollowsTheFrameShape) {
  const struct {
    int w, h, size, pw, ph;
  } cases[] = {
      {1280, 720, 480, 480, 480},
      {1920, 1080, 480, 480, 480},
      {2160, 1080, 480, 960, 480},
      {2400, 1080, 480, 960, 480},
      {1280, 720, 160, 160, 160},
      {720, 1280, 160, 160, 160},  // portrait: still a square picture, never an empty one
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " @" + std::to_string(c.size));
    Open(c.w, c.h);
    UIImage* slot = Slot("Slot");
    int calls = 0;
    ScreenshotController::TakePicture(c.size, slot, [&] { ++calls; });
    EXPECT_EQ(ScreenshotController::GetTexture(), nullptr) << "nothing before the next drawn frame";
    EXPECT_EQ(calls, 0);
    Frame();
    auto pic = ScreenshotController::GetTexture();
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->width(), c.pw);
    EXPECT_EQ(pic->height(), c.ph);
    EXPECT_EQ(slot->shape, ImageShape::Texture);
    EXPECT_EQ(slot->texture, pic);
    EXPECT_EQ(calls, 1);
    // A second frame without a new request: the same picture object must still be there, which
    // shows that the request was used up by the first frame.
    Frame();
    EXPECT_EQ(calls, 1) << "the callback runs once";
    EXPECT_EQ(ScreenshotController::GetTexture(), pic) << "one request, one picture";
    // The next case opens a display of another size, so this one is closed by hand. The test
    // framework calls TearDown() once more after the body, so unloading and closing must bear
    // being done twice in a row.
    TearDown();
  }
}

// The later request replaces the waiting one whole: size, target image and callback. The first
// caller is never told, so code that waits for its callback can't count on it when another request
// comes in the same frame.
TEST_F(ScreenshotTest, TwoRequestsInAFrameGiveOnePictureForTheSecond) {
  Open(1280, 720);
  UIImage* first = Slot("First");
  UIImage* second = Slot("Second");
  int firstCalls = 0, secondCalls = 0;
  ScreenshotController::TakePicture(160, first, [&] { ++firstCalls; });
  ScreenshotController::TakePicture(480, second, [&] { ++secondCalls; });
  Frame();
  Frame();
  ASSERT_NE(second->texture, nullptr);
  EXPECT_EQ(second->texture->height(), 480);
  EXPECT_EQ(first->texture, nullptr);
  EXPECT_NE(first->shape, ImageShape::Texture);
  EXPECT_EQ(firstCalls, 0);
  EXPECT_EQ(secondCalls, 1);
}

TEST_F(ScreenshotTest, PictureShowsThePlayFieldUprightWithoutTheControls) {
  Open(1280, 720);
  // A red block in the top half of the view, a blue one in the bottom half, and a green panel
  // of the on-screen controls over the middle.
  auto block = [&](Color c, float y) {
    SceneObject* o = scene->CreateObject("block");
    o->transform()->SetPosition({0, y, 0});
    o->AddComponent<SpriteRenderer>(SpriteShape::Box, c, Vector2{30, 4});
  };
  block(Color(1, 0, 0), 3);
  block(Color(0, 0, 1), -3);
  UIImage* panel = UIFactory::CreatePanel(canvas->transform(), "Toolbar", {1280, 200}, Color(0, 1, 0));
  panel->GetComponent<RectTransform>()->Stretch();

  ScreenshotController::TakePicture(160);
  Frame();
  auto pic = ScreenshotController::GetTexture();
  ASSERT_NE(pic, nullptr);
  // Rows 20 and 140 lie equally far from the two edges of the 160-row picture, so a picture stored
  // upside down would swap red and blue and fail here.
  const uint8_t* top = pic->at(80, 20);  // picture rows go from the top, as files store them
  const uint8_t* bottom = pic->at(80, 140);
  EXPECT_GT(top[0], 200);
  EXPECT_LT(top[1], 40);
  EXPECT_LT(top[2], 40);
  EXPECT_GT(bottom[2], 200);
  EXPECT_LT(bottom[0], 40);
  EXPECT_LT(bottom[1], 40) << "no green: the controls are not in the picture";
  // ...while the frame the player sees has them.
  const Image frame = Display::ReadPixels();
  EXPECT_GT(frame.at(640, 360)[1], 200);
}

TEST_F(ScreenshotTest, ARunThatDrawsNothingStillDrawsThePictureItTakes) {
  Open(320, 180);
  scene->CreateObject("block")->AddComponent<SpriteRenderer>(SpriteShape::Box, Color(1, 0, 0), Vector2{30, 30});
  // As a headless run that writes no picture: frames are not drawn...
  Engine::SetDrawing(false);
  // Drawing is switched off for the whole engine. The destructor switches it on again even when a
  // failed ASSERT leaves the test early; otherwise later tests would draw nothing.
  struct Restore {
    ~Restore() { Engine::SetDrawing(true); }
  } restore;
  // Clears the target to black first, so the pixel read after the frame can't be left over from
  // earlier drawing.
  Display::BeginFrame(Color::black());
  Frame();
  EXPECT_EQ(Display::ReadPixels().at(160, 90)[0], 0) << "drawn though nobody looks";
  // ...but the one a picture is taken of is.
  ScreenshotController::TakePicture(90);
  Display::BeginFrame(Color::black());
  Frame();
  auto pic = ScreenshotController::GetTexture();
  ASSERT_NE(pic, nullptr);
  // The frame is 320 x 180, so the picture is 90 x 90 and this reads its centre, well inside the
  // block.
  EXPECT_GT(pic->at(pic->width() / 2, 45)[0], 200);
}

TEST_F(ScreenshotTest, BadRequestsAreRefused) {
  Open(1280, 720);
  UIImage* slot = Slot("Slot");
  int calls = 0;
  // Zero, a negative height and one above the limit. The flag is read straight after each call, so
  // a refusal is seen at the request itself and not just as a picture that never comes.
  for (int size : {0, -5, ScreenshotController::kMaxHeight + 1}) {
    ScreenshotController::TakePicture(size, slot, [&] { ++calls; });
    EXPECT_FALSE(shots->grab) << size;
  }
  Frame();
  EXPECT_EQ(ScreenshotController::GetTexture(), nullptr);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(slot->texture, nullptr);
}

/// A small picture with every pixel different, rows from the top.
Image Pattern(int w, int h, int channels = 3) {
  Image img(w, h, channels);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = img.at(x, y);
      // Red runs from 0 to 255 across and green from 0 to 255 down, so a flip or a swap of axes
      // changes the pixels. With w = 48, column 1 gets 255 / 47 = 5 and column 47 gets 255. The
      // max() keeps a picture one pixel wide or high from dividing by zero.
      p[0] = uint8_t(x * 255 / std::max(1, w - 1));
      p[1] = uint8_t(y * 255 / std::max(1, h - 1));
      p[2] = uint8_t((x * 7 + y * 13) % 256);
      // Alpha stays between 156 and 255 and varies along both axes, so a lost or constant fourth
      // channel shows up in a comparison.
      if (channels == 4) p[3] = uint8_t(255 - (x + y) % 100);
    }
  return img;
}

class TextureStoreTest : public ScreenshotTest {
 protected:
  void SetUp() override {
    Open(320, 240);
    ASSERT_TRUE(PreferenceStore::Open(dir / "prefs.db"));
  }
  // The store is closed here, before the fixture's destructor removes the folder that holds its
  // file. The display goes last, in the reverse order of SetUp().
  void TearDown() override {
    PreferenceStore::Close();
    ScreenshotTest::TearDown();
  }
  ScopedTempDir dir;
};

TEST_F(TextureStoreTest, StoredPictureComesBackAfterARestart) {
  const Image pic = Pattern(48, 30);
  TextureStore::WriteTextureToStorePNG("SanboxTextureSlot2", pic);
  EXPECT_EQ(PreferenceStore::pendingCount(), 0u) << "saved at once";
  // Closing and opening again makes the value come from the file and not from memory.
  PreferenceStore::Close();
  ASSERT_TRUE(PreferenceStore::Open(dir / "prefs.db"));

  UIImage* slot = Slot("SlotIcon");
  ASSERT_TRUE(ScreenshotController::LoadScreenshot(slot, "SanboxTextureSlot2"));
  ASSERT_NE(slot->texture, nullptr);
  EXPECT_EQ(slot->shape, ImageShape::Texture);
  EXPECT_EQ(slot->texture->width(), 48);
  EXPECT_EQ(slot->texture->height(), 30);
  // PNG loses nothing, so the pixels must match exactly, without a tolerance.
  EXPECT_EQ(slot->texture->pixels(), pic.pixels());

  // The text is the standard Base64 of a PNG.
  const std::string text = PreferenceStore::GetString("SanboxTextureSlot2");
  // Searching backwards from position 0 can match only at the very start, so this is a test for a
  // prefix.
  EXPECT_EQ(text.rfind("iVBORw0KGgo", 0), 0u);
  EXPECT_EQ(text, TextureStore::TextureToStringPNG(pic));
}

TEST_F(TextureStoreTest, NoPictureLeavesTheImageAsItWas) {
  const std::vector<uint8_t> hello{'h', 'e', 'l', 'l', 'o', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'};
  std::vector<uint8_t> brokenPng = Pattern(8, 8).EncodePng();
  // Half of a valid file still begins like a PNG, so the failure has to be noticed while decoding
  // and not from the first bytes.
  brokenPng.resize(brokenPng.size() / 2);
  const struct {
    const char* what;
    bool store;
    std::string text;
  } cases[] = {
      {"missing key", false, ""},
      {"empty text", true, ""},
      {"not Base64", true, "this is not base64!"},
      {"Base64 of plain text", true, Base64::Encode(hello)},
      {"Base64 of half a PNG", true, Base64::Encode(brokenPng)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one key. Without this, the missing-key case would depend on what was stored
    // before it.
    PreferenceStore::DeleteKey("SanboxTextureSlot1");
    if (c.store) PreferenceStore::SetString("SanboxTextureSlot1", c.text);
    UIImage* slot = Slot("SlotIcon");
    const Color before = slot->color;
    EXPECT_EQ(TextureStore::ReadTextureFromStore("SanboxTextureSlot1"), nullptr);
    EXPECT_FALSE(ScreenshotController::LoadScreenshot(slot, "SanboxTextureSlot1"));
    EXPECT_EQ(slot->texture, nullptr);
    // Rounded is the shape the panel was created with, so this and the colour check show that a
    // failed load changes nothing on the image.
    EXPECT_EQ(slot->shape, ImageShape::Rounded);
    EXPECT_EQ(slot->color, before);
  }
  EXPECT_FALSE(ScreenshotController::LoadScreenshot(nullptr, "SanboxTextureSlot1"));
}

// An empty picture encodes to an empty text. Writing that text would erase the stored picture, so
// the write is skipped and the old value stays.
TEST_F(TextureStoreTest, AnEmptyPictureDoesNotOverwriteAStoredOne) {
  TextureStore::WriteTextureToStorePNG("SanboxTextureSlot3", Pattern(4, 4));
  const std::string kept = PreferenceStore::GetString("SanboxTextureSlot3");
  TextureStore::WriteTextureToStorePNG("SanboxTextureSlot3", Image{});
  EXPECT_EQ(PreferenceStore::GetString("SanboxTextureSlot3"), kept);
  EXPECT_EQ(TextureStore::TextureToStringPNG(Image{}), "");
}

/// A picture from rows of red values listed bottom row first; green and blue fixed.
Image FromRowsBottomUp(const std::vector<std::vector<int>>& rows) {
  const int h = int(rows.size()), w = int(rows[0].size());
  Image img(w, h, 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Images keep their top row first, so list row 0 lands in the last image row: with h = 2,
      // rows[0] goes to row 1. The width comes from the first list row, so the list must not be
      // empty and its rows must be equally long.
      uint8_t* p = img.at(x, h - 1 - y);
      p[0] = uint8_t(rows[size_t(y)][size_t(x)]);
      p[1] = 7;
      p[2] = 200;
    }
  return img;
}

// The step through the source is (source side - 1) / target side, so the last target pixel stops
// short of the source's far edge. From 3 to 4 columns the step is 2 / 4 = 0.5: column 3 reads
// position 1.5, halfway between 30 and 60, which gives 45. The fixed green and blue must come back
// unchanged, since the weights add up to one.
TEST(TextureScaleTest, BilinearArithmeticFromTheBottomLeft) {
  const struct {
    const char* what;
    std::vector<std::vector<int>> src;  // bottom row first
    int w, h;
    std::vector<std::vector<int>> expected;  // bottom row first
  } cases[] = {
      // ratio 0.5 both ways: halfway columns, and the top row halfway up the source.
      {"3x2 to 4x2", {{0, 30, 60}, {90, 120, 150}}, 4, 2, {{0, 15, 30, 45}, {45, 60, 75, 90}}},
      // ratio 1: the bottom-left 2x2 of the source, untouched.
      {"3x3 to 2x2", {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, 2, 2, {{1, 2}, {4, 5}}},
      // thirds along a row
      {"2x1 to 3x1", {{0, 255}}, 3, 1, {{0, 85, 170}}},
      // a single pixel spreads; its missing neighbours weigh nothing
      {"1x1 to 2x3", {{77}}, 2, 3, {{77, 77}, {77, 77}, {77, 77}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Image img = FromRowsBottomUp(c.src);
    TextureScale::Bilinear(img, c.w, c.h);
    ASSERT_EQ(img.width(), c.w);
    ASSERT_EQ(img.height(), c.h);
    const Image want = FromRowsBottomUp(c.expected);
    EXPECT_EQ(img.pixels(), want.pixels());
  }
}

// Splitting the rows is a matter of speed and must not change a single byte. The number of workers
// is the smaller of the processor count and the target height, as 8 processors with 3 rows give 3
// workers.
TEST(TextureScaleTest, AnySplitOverWorkersGivesTheSamePicture) {
  const Image src = Pattern(37, 23, 4);
  Image alone = src;
  TextureScale::processorCount = 1;
  TextureScale::Bilinear(alone, 50, 13);
  EXPECT_EQ(TextureScale::lastWorkerCount(), 1);
  const struct {
    int processors, height, workers;
  } cases[] = {
      {3, 13, 3},  // the calling thread takes the remainder rows
      {8, 3, 3},   // fewer rows than processors: one worker per row
      {64, 13, 13},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.processors);
    // The setting is static and the previous case left its own count in it, so the single-worker
    // reference needs it back at 1.
    TextureScale::processorCount = 1;
    Image one = src;
    TextureScale::Bilinear(one, 50, c.height);
    TextureScale::processorCount = c.processors;
    Image many = src;
    TextureScale::Bilinear(many, 50, c.height);
    EXPECT_EQ(TextureScale::lastWorkerCount(), c.workers);
    EXPECT_EQ(many.pixels(), one.pixels());
    EXPECT_EQ(many.channels(), 4);
  }
  // No worker count is expected here, just equal pixels, as the test fixes no number. It also
  // leaves the shared setting at 0 for the tests that follow.
  TextureScale::processorCount = 0;
  Image machine = src;
  TextureScale::Bilinear(machine, 50, 13);
  EXPECT_EQ(machine.pixels(), alone.pixels());
}

TEST(TextureScaleTest, RefusedSizesLeaveThePicture) {
  const Image src = Pattern(5, 4);
  // The first element is spelled as a pair so that the type of the bare braces after it is known.
  // The last entry has both sides at the limit and is still refused, so the area is bounded as
  // well as each side.
  for (auto [w, h] : {std::pair{0, 4}, {5, 0}, {-1, 3}, {TextureScale::kMaxSide + 1, 2}, {TextureScale::kMaxSide, TextureScale::kMaxSide}}) {
    Image img = src;
    TextureScale::Bilinear(img, w, h);
    EXPECT_EQ(img.pixels(), src.pixels());
    EXPECT_EQ(img.width(), 5);
  }
  // The target size is valid here, but there are no pixels to read from, so the empty image stays
  // empty.
  Image none;
  TextureScale::Bilinear(none, 4, 4);
  EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace cw
