// Uploads against the replay receiver on a loopback port: files of every chunk shape arrive
// byte-identical with their metadata; a server that refuses or stalls ends the upload as failed,
// and the player is told.
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "OnlineFixture.h"
#include "ReplayReceiver.h"
#include "online/ReplayDialog.h"
#include "online/ReplayHelper.h"
#include "platform/input/TextInput.h"
#include "online/ReplayRecorder.h"
#include "online/ReplayUploader.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UIText.h"

namespace cw {
namespace {

namespace fs = std::filesystem;
constexpr int kMiB = 1048576;

std::string Bytes(size_t n) {
  std::string s(n, '\0');
  uint32_t x = 2463534242u;
  for (char& c : s) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    c = char(x);
  }
  return s;
}

std::string ReadAll(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

class ReplayUploadTest : public OnlineFixture {
 protected:
  void SetUp() override {
    OnlineFixture::SetUp();
    ASSERT_TRUE(receiver.Start("127.0.0.1", 0));
    Serve(receiver.port());
    GameController::curLevel = 3;
    Open("PlayScene");
  }
  void TearDown() override {
    receiver.Stop();
    OnlineFixture::TearDown();
  }
  static void Serve(int port) {
    PreferenceStore::SetString("replayServer", "http://127.0.0.1:" + std::to_string(port));
  }
  /// A recording of `size` bytes as the last one of this screen.
  std::string Recorded(size_t size) {
    const std::string path = tmp / "recording.mp4";
    std::ofstream(path, std::ios::binary) << Bytes(size);
    ReplayRecorder::instance()->lastVideoPath = path;
    return path;
  }
  ReplayUploader* Uploader() { return ReplayUploader::instance(); }
  bool Ended() { return FramesUntil([this] { return Uploader()->progress >= 1; }); }
  /// The one replay the receiver has, and its metadata.
  bool Received(std::string* bytes, nlohmann::json* meta) {
    std::vector<fs::path> mp4;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(tmp / "server/replays", ec))
      if (e.path().extension() == ".mp4") mp4.push_back(e.path());
    if (mp4.size() != 1) return false;
    *bytes = ReadAll(mp4[0]);
    std::ifstream f(fs::path(mp4[0]).replace_extension(".json"));
    *meta = nlohmann::json::parse(f, nullptr, false);
    return true;
  }

  ReplayReceiver receiver{tmp / "server"};
};

TEST_F(ReplayUploadTest, EveryChunkShapeArrivesWholeWithItsMetadata) {
  struct Case {
    size_t size;
    int chunks;
  } cases[] = {{1, 1}, {3 * size_t(kMiB), 3}, {3 * size_t(kMiB) + 1, 4}};
  const std::string logPath = tmp / "upload.log";
  Log::OpenFile(logPath);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    fs::remove_all(tmp / "server/replays");
    const std::string sent = Bytes(c.size);
    Recorded(c.size);
    ASSERT_TRUE(Uploader()->StartUpload(ReplayHelper::PrepareReplayData("my machine", "tester")));
    ASSERT_TRUE(Ended());
    EXPECT_FALSE(Uploader()->uploadFailed) << Uploader()->uploadError;
    std::string got;
    nlohmann::json meta;
    ASSERT_TRUE(Received(&got, &meta));
    EXPECT_TRUE(got == sent) << "the reassembled file differs";
    EXPECT_EQ(meta["chunkcount"], c.chunks);
    EXPECT_EQ(meta["filesize"], c.size);
    EXPECT_EQ(meta["filename"], "by tester: Level: 3");
    EXPECT_EQ(meta["description"], "my machine");
    EXPECT_EQ(meta["tags"], "tester,Puzzle Mode,Level: 3,Cogwork,physics puzzle");
  }
  EXPECT_EQ(receiver.replaysReceived(), 3);
  // The player's log tells of each upload, not of each chunk and step.
  Log::CloseFile();
  std::ifstream in(logPath);
  const std::string log((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(log.find("File size = 1"), std::string::npos) << log;
  EXPECT_EQ(log.find("progress = "), std::string::npos) << log;
  EXPECT_EQ(log.find("SendChunk - OK"), std::string::npos) << log;
}

TEST_F(ReplayUploadTest, AnEmptyFileSendsNothingAndEndsTheFrameAfterTheStart) {
  Recorded(0);
  ASSERT_TRUE(Uploader()->StartUpload(ReplayHelper::PrepareReplayData("", "tester")));
  EXPECT_LT(Uploader()->progress, 1);
  Frames(1);
  EXPECT_EQ(Uploader()->progress, 1);
  EXPECT_FALSE(Uploader()->uploadFailed);
  EXPECT_FALSE(fs::exists(tmp / "server/replays"));
}

TEST_F(ReplayUploadTest, TheDialogUploadsOnceAtATimeAndClosesWhenDone) {
  SignedIn("tester");
  Recorded(2 * size_t(kMiB) + 5);
  ReplayDialog::instance()->Show(true);
  Wait(1.5f);
  Press("ReplayDescription");
  TextInput::Type("over the gap");
  Frames(2);
  Press("ReplayUploadButton");
  // While it runs, the upload control is off: a second upload cannot share the progress.
  EXPECT_FALSE(ReplayDialog::instance()->uploadButton->interactable);
  ASSERT_TRUE(FramesUntil([this] { return Uploader()->isUploading; }, 20));
  EXPECT_FALSE(ReplayDialog::instance()->uploadButton->interactable);
  EXPECT_FALSE(Uploader()->StartUpload(ReplayHelper::PrepareReplayData("again", "tester")));
  ASSERT_TRUE(Ended());
  Wait(1.5f);
  EXPECT_FALSE(Shown("ReplayDialog"));
  std::string got;
  nlohmann::json meta;
  ASSERT_TRUE(Received(&got, &meta));
  EXPECT_EQ(meta["description"], "over the gap");
  EXPECT_EQ(meta["chunkcount"], 3);
}

// A server that answers every post with an error, and one that takes the request and never
// answers (released when the test ends, so its thread always ends).
class BadServer {
 public:
  explicit BadServer(bool stall) {
    server.Post(ReplayReceiver::kPath, [this, stall](const httplib::Request&, httplib::Response& res) {
      ++posts;
      if (stall) {
        for (int i = 0; i < 1000 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      res.status = 500;
      res.set_content("no\n", "text/plain");
    });
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    // Stopping before the loop runs would be lost.
    for (int i = 0; i < 5000 && !server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~BadServer() {
    release = true;
    server.stop();
    thread.join();
  }
  httplib::Server server;
  std::thread thread;
  int port = 0;
  std::atomic<int> posts{0};
  std::atomic<bool> release{false};
};

TEST_F(ReplayUploadTest, ARefusingOrStallingServerEndsTheUploadAsFailedAndThePlayerIsTold) {
  SignedIn("tester");
  Recorded(3 * size_t(kMiB));
  for (bool stall : {false, true}) {
    SCOPED_TRACE(stall ? "stalling" : "refusing");
    BadServer bad(stall);
    Serve(bad.port);
    // A stalled request ends at the request timeout; one try is enough to show it.
    Uploader()->retries = stall ? 0 : 2;
    ReplayDialog::instance()->Show(true);
    Wait(1.5f);
    Press("ReplayUploadButton");
    ASSERT_TRUE(Ended());
    EXPECT_TRUE(Uploader()->uploadFailed);
    // The first chunk and its retries, then the upload stops.
    EXPECT_EQ(bad.posts, stall ? 1 : 3);
    EXPECT_NE(Uploader()->uploadError.find("chunk 1 of 3"), std::string::npos) << Uploader()->uploadError;
    Frames(1);
    SceneObject* error = SceneManager::Current()->Find("UploadErrorMessage");
    ASSERT_TRUE(error && error->activeSelf());
    EXPECT_NE(error->GetComponent<UIText>()->text.find("Upload failed"), std::string::npos);
    Wait(4.5f);
    EXPECT_FALSE(Shown("ReplayDialog"));
  }
  {
    // Nobody listening at all.
    SCOPED_TRACE("closed port");
    const int port = receiver.port();
    receiver.Stop();
    Serve(port);
    ASSERT_TRUE(Uploader()->StartUpload(ReplayHelper::PrepareReplayData("", "tester")));
    ASSERT_TRUE(Ended());
    EXPECT_TRUE(Uploader()->uploadFailed);
  }
}

TEST_F(ReplayUploadTest, ClosingTheDialogCancelsARunningUpload) {
  SignedIn("tester");
  Recorded(3 * size_t(kMiB));
  BadServer bad(true);
  Serve(bad.port);
  ReplayDialog::instance()->Show(true);
  Wait(1.5f);
  Press("ReplayUploadButton");
  ASSERT_TRUE(FramesUntil([&] { return bad.posts > 0; }));
  Press("ReplayCloseButton");
  ASSERT_TRUE(Ended());
  EXPECT_TRUE(Uploader()->uploadFailed);
  EXPECT_EQ(Uploader()->uploadError, "cancelled");
  EXPECT_EQ(bad.posts, 1);
}

TEST_F(ReplayUploadTest, AMissingRecordingOrARefusedSignInSendsNothing) {
  ReplayRecorder::instance()->lastVideoPath = (tmp / "gone.mp4");
  ASSERT_TRUE(Uploader()->StartUpload(ReplayHelper::PrepareReplayData("", "tester")));
  ASSERT_TRUE(Ended());
  EXPECT_EQ(Uploader()->uploadError, "the recording is missing");

  // No name stored: the sign-in asks for one, and cancelling it is a refused sign-in.
  Recorded(10);
  ReplayDialog::instance()->Show(true);
  Wait(1.5f);
  Press("ReplayUploadButton");
  Frames(2);
  Press("PlayerNameCancel");
  Frames(3);
  SceneObject* error = SceneManager::Current()->Find("UploadErrorMessage");
  ASSERT_TRUE(error && error->activeSelf());
  EXPECT_NE(error->GetComponent<UIText>()->text.find("Sign-in failed"), std::string::npos);
  Wait(4.5f);
  EXPECT_FALSE(Shown("ReplayDialog"));
  EXPECT_EQ(receiver.replaysReceived(), 0);
}

TEST_F(ReplayUploadTest, TheReceiverListsEveryReplayOnItsPageAndServesItsFile) {
  Recorded(1000);
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(Uploader()->StartUpload(ReplayHelper::PrepareReplayData("<b>bold</b> & more", "tester")));
    ASSERT_TRUE(Ended());
    ASSERT_FALSE(Uploader()->uploadFailed) << Uploader()->uploadError;
  }
  httplib::Client client("127.0.0.1", receiver.port());
  auto page = client.Get("/");
  ASSERT_TRUE(page);
  EXPECT_NE(page->body.find("&lt;b&gt;bold&lt;/b&gt; &amp; more"), std::string::npos) << "text is escaped";
  EXPECT_EQ(page->body.find("<b>bold"), std::string::npos);
  // The same name twice: both kept, each reachable from the page.
  for (const char* file : {"by%20tester_%20Level_%203.mp4", "by%20tester_%20Level_%203-2.mp4"}) {
    EXPECT_NE(page->body.find(std::string("/replays/") + file), std::string::npos) << file;
    auto video = client.Get((std::string("/replays/") + file).c_str());
    ASSERT_TRUE(video) << file;
    EXPECT_EQ(video->status, 200) << file;
    EXPECT_TRUE(video->body == Bytes(1000)) << file;
  }
  auto outside = client.Get("/replays/..%2Fincoming");
  ASSERT_TRUE(outside);
  EXPECT_EQ(outside->status, 404);
}

TEST(ReplayReceiverNames, UploadedNamesBecomeSafeFileNames) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"by bob: Level: 3", "by bob_ Level_ 3"}, {"../../etc/passwd", "_.._etc_passwd"},
               {"", "replay"},                          {"...", "replay"},
               {"a/b\\c", "a_b_c"}};
  for (const Case& c : cases) EXPECT_EQ(ReplayReceiver::SafeName(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace cw
