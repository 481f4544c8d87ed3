// Uploads against the replay receiver on a loopback port: files of every chunk shape arrive
// byte-identical with their metadata; a server that refuses or stalls ends the upload as failed,
// and the player is told.
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "content/Screens.h"
#include "OnlineFixture.h"
#include "ReplayReceiver.h"
#include "online/ReplayDialog.h"
#include "online/ReplayHelper.h"
#include "platform/input/TextInput.h"
#include "online/ReplayRecorder.h"
#include "online/ReplayUploader.h"
#include "platform/services/HttpPost.h"
#include "platform/store/ScopedTempDir.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UIText.h"

namespace cw {
namespace {

namespace fs = std::filesystem;
// The size the uploader cuts a recording at, as the chunk counts in these tests show. It is an
// int, so products meant as file sizes cast it to size_t first.
constexpr int kMiB = 1048576;

// A xorshift generator from a fixed seed, so the same length gives the same bytes each time. Tests
// call it again for the expected content instead of keeping a copy, and a lost, doubled or swapped
// chunk changes the result.
std::string Bytes(size_t n) {
  std::string s(n, '\0');
  // The state must start nonzero: xorshift of zero stays zero and every byte would be the same.
  uint32_t x = 2463534242u;
  for (char& c : s) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    c = char(x);
  }
  return s;
}

/// The replay links of a listing page, in page order.
std::vector<std::string> Links(const std::string& page) {
  std::vector<std::string> out;
  for (size_t at = 0; (at = page.find("href=\"/replays/", at)) != std::string::npos;) {
    // Six is the length of href=", so the link starts at its slash and ends before the closing
    // quote: href="/replays/ab.mp4" yields /replays/ab.mp4. The next search starts inside this
    // link and so cannot find it again.
    at += 6;
    out.push_back(page.substr(at, page.find('"', at) - at));
  }
  return out;
}

// Reads in binary, byte for byte. A file that cannot be opened gives an empty string, not an
// error, so a comparison with nonempty content fails on it.
std::string ReadAll(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// Runs the real uploader of an open level screen against a real receiver on loopback. The two meet
// through the "replayServer" preference, and the receiver's files under the test's folder are what
// the tests judge.
class ReplayUploadTest : public OnlineFixture {
 protected:
  void SetUp() override {
    OnlineFixture::SetUp();
    ASSERT_TRUE(receiver.Start("127.0.0.1", 0));
    // The port is picked by the system when the receiver starts with 0, so the address can be
    // stored only after Start.
    Serve(receiver.port());
    // Level 3 comes back in the titles and tags the tests expect, such as "Level: 3".
    Screens::SetLaunch(3, false);
    Open("PlayScene");
  }
  void TearDown() override {
    // The receiver is stopped before the base class takes down the screen and its folders, so it
    // no longer serves from them.
    receiver.Stop();
    OnlineFixture::TearDown();
  }
  // Tests call this again with the screen already open to send the next upload to another server,
  // which works only while the uploader looks the address up when an upload starts.
  static void Serve(int port) {
    PreferenceStore::SetString("replayServer", "http://127.0.0.1:" + std::to_string(port));
  }
  /// A recording of `size` bytes as the last one of this screen.
  std::string Recorded(size_t size) {
    const std::string path = tmp / "recording.mp4";
    // The temporary stream closes at the end of the statement, so the whole file is on disk before
    // an upload reads it. A second call in the same test replaces the first file.
    std::ofstream(path, std::ios::binary) << Bytes(size);
    ReplayRecorder::instance()->lastVideoPath = path;
    return path;
  }
  ReplayUploader* Uploader() { return ReplayUploader::instance(); }
  // Progress reaches 1 on failure as well as on success, so a true result says only that the
  // upload is over; uploadFailed tells which way.
  bool Ended() { return FramesUntil([this] { return Uploader()->progress >= 1; }); }
  /// The one replay the receiver has, and its metadata.
  bool Received(std::string* bytes, nlohmann::json* meta) {
    std::vector<fs::path> mp4;
    std::error_code ec;
    // With the error code, a folder that does not exist yet reads as empty instead of throwing.
    for (auto& e : fs::directory_iterator(tmp / "server/replays", ec))
      if (e.path().extension() == ".mp4") mp4.push_back(e.path());
    // None or several is false, and the outputs stay untouched. A test that uploads more than once
    // clears the folder between rounds for this reason.
    if (mp4.size() != 1) return false;
    *bytes = ReadAll(mp4[0]);
    // The metadata lies beside the video under the same name with .json. Parsing without
    // exceptions turns a missing or broken file into a discarded value.
    std::ifstream f(fs::path(mp4[0]).replace_extension(".json"));
    *meta = nlohmann::json::parse(f, nullptr, false);
    return true;
  }

  // The base class owns the folder, so it exists before the receiver is built and outlives it.
  ReplayReceiver receiver{tmp / "server"};
};

TEST_F(ReplayUploadTest, EveryChunkShapeArrivesWholeWithItsMetadata) {
  // One byte is a single short chunk. Exactly 3 MiB must give 3 chunks, with no empty one at the
  // end, and one byte more must give a fourth chunk holding just that byte.
  struct Case {
    size_t size;
    int chunks;
  } cases[] = {{1, 1}, {3 * size_t(kMiB), 3}, {3 * size_t(kMiB) + 1, 4}};
  const std::string logPath = tmp / "upload.log";
  Log::OpenFile(logPath);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    // Received wants exactly one replay, so the previous round's files go. The receiver's own
    // count is not reset by this and reaches 3 after the loop.
    fs::remove_all(tmp / "server/replays");
    const std::string sent = Bytes(c.size);
    Recorded(c.size);
    ASSERT_TRUE(Uploader()->StartUpload(ReplayHelper::PrepareReplayData("my machine", "tester")));
    ASSERT_TRUE(Ended());
    EXPECT_FALSE(Uploader()->uploadFailed) << Uploader()->uploadError;
    std::string got;
    nlohmann::json meta;
    ASSERT_TRUE(Received(&got, &meta));
    // Compared inside EXPECT_TRUE so that a mismatch does not print megabytes of binary data.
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

TEST_F(ReplayUploadTest, ABrowsersWebmRecordingGoesUpAsWebm) {
  const std::string path = tmp / "recording.webm";
  // The content is the same pseudo-random filler as for MP4, so only the file's extension can tell
  // the uploader that this is WebM. Seven bytes past 1 MiB make it two chunks.
  const std::string sent = Bytes(kMiB + 7);
  std::ofstream(path, std::ios::binary) << sent;
  ReplayRecorder::instance()->lastVideoPath = path;
  ASSERT_TRUE(Uploader()->StartUpload(ReplayHelper::PrepareReplayData("", "tester")));
  ASSERT_TRUE(Ended());
  EXPECT_FALSE(Uploader()->uploadFailed) << Uploader()->uploadError;
  std::vector<fs::path> webm;
  std::error_code ec;
  for (auto& e : fs::directory_iterator(tmp / "server/replays", ec))
    if (e.path().extension() == ".webm") webm.push_back(e.path());
  ASSERT_EQ(webm.size(), 1u);
  EXPECT_TRUE(ReadAll(webm[0]) == sent) << "the reassembled file differs";
  std::string none;
  nlohmann::json meta;
  // One video is stored, yet Received returns false because it counts only .mp4 files.
  EXPECT_FALSE(Received(&none, &meta)) << "no MP4 beside it";
}

TEST_F(ReplayUploadTest, AnEmptyFileSendsNothingAndEndsTheFrameAfterTheStart) {
  Recorded(0);
  ASSERT_TRUE(Uploader()->StartUpload(ReplayHelper::PrepareReplayData("", "tester")));
  // The start is accepted and the end is reported a frame later, so a caller that begins watching
  // progress right after StartUpload still sees it change.
  EXPECT_LT(Uploader()->progress, 1);
  Frames(1);
  EXPECT_EQ(Uploader()->progress, 1);
  EXPECT_FALSE(Uploader()->uploadFailed);
  // No request reached the point of storing a replay, so the receiver never made this folder.
  EXPECT_FALSE(fs::exists(tmp / "server/replays"));
}

TEST_F(ReplayUploadTest, TheDialogUploadsOnceAtATimeAndClosesWhenDone) {
  // With a name in the store the upload button goes straight to uploading; without one the dialog
  // would first ask for a name.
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
  // Sign-in comes between the press and the upload, so the upload may start a few frames later; 20
  // frames bound that gap.
  ASSERT_TRUE(FramesUntil([this] { return Uploader()->isUploading; }, 20));
  EXPECT_FALSE(ReplayDialog::instance()->uploadButton->interactable);
  // The refused start must leave the running upload alone: the description received below is still
  // the typed text and not "again".
  EXPECT_FALSE(Uploader()->StartUpload(ReplayHelper::PrepareReplayData("again", "tester")));
  ASSERT_TRUE(Ended());
  Frames(2);
  // The player is told it worked, then the dialog closes.
  SceneObject* done = SceneManager::Current()->Find("UploadDoneMessage");
  ASSERT_TRUE(done && done->activeSelf());
  EXPECT_EQ(done->GetComponent<UIText>()->text, ReplayDialog::kDone);
  Wait(4.5f);
  EXPECT_FALSE(Shown("ReplayDialog"));
  std::string got;
  nlohmann::json meta;
  ASSERT_TRUE(Received(&got, &meta));
  EXPECT_EQ(meta["description"], "over the gap");
  // 2 MiB and 5 bytes: two full chunks and one of 5 bytes.
  EXPECT_EQ(meta["chunkcount"], 3);
}

// A server that answers every post with an error, and one that takes the request and never
// answers (released when the test ends, so its thread always ends).
class BadServer {
 public:
  // The handler runs on the server's thread. When stalling it waits up to 10 seconds (1000 times
  // 10 ms), far past the 2-second request timeout the fixture sets, so the client gives up first.
  explicit BadServer(bool stall, int status = 500) {
    server.Post(ReplayReceiver::kPath, [this, stall, status](const httplib::Request&, httplib::Response& res) {
      ++posts;
      if (stall) {
        for (int i = 0; i < 1000 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      res.status = status;
      res.set_content("no\n", "text/plain");
    });
    // Binding happens before the thread starts, so the port is known to the caller as soon as the
    // constructor returns.
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    // Stopping before the loop runs would be lost.
    for (int i = 0; i < 5000 && !server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~BadServer() {
    // Release must come before stop and join: a stalled handler would otherwise keep the join
    // waiting for the rest of its 10 seconds. The join has to finish before the members go, since
    // the handler uses them.
    release = true;
    server.stop();
    thread.join();
  }
  httplib::Server server;
  std::thread thread;
  int port = 0;
  // Atomic because the server's thread writes it while the test reads it from its own.
  std::atomic<int> posts{0};
  std::atomic<bool> release{false};
};

TEST_F(ReplayUploadTest, ARefusingOrStallingServerEndsTheUploadAsFailedAndThePlayerIsTold) {
  SignedIn("tester");
  Recorded(3 * size_t(kMiB));
  // Refusing with 2 retries makes 1 + 2 = 3 posts; stalling with none makes 1. Both are requests
  // for an upload id, so no chunk is ever sent.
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
    // The request for an upload id and its retries, then the upload stops.
    EXPECT_EQ(bad.posts, stall ? 1 : 3);
    // Searching backwards from position 0 can match only at the start, so this checks how the
    // message begins and leaves the rest of the detail free.
    EXPECT_EQ(Uploader()->uploadError.rfind("no upload id", 0), 0u) << Uploader()->uploadError;
    Frames(1);
    // One plain sentence for the player; the detail stays in the log.
    SceneObject* error = SceneManager::Current()->Find("UploadErrorMessage");
    ASSERT_TRUE(error && error->activeSelf());
    EXPECT_EQ(error->GetComponent<UIText>()->text, ReplayDialog::kFailed);
    // After a failure, too, the dialog closes on its own once the message has had its time.
    Wait(4.5f);
    EXPECT_FALSE(Shown("ReplayDialog"));
  }
  {
    // Nobody listening at all.
    SCOPED_TRACE("closed port");
    // The port is noted before the stop, so the address is one that was just valid and now refuses
    // connections. TearDown stops the receiver again, so Stop has to bear a second call.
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
  // Waits until the request is in the server's hands. Closing earlier could cancel before anything
  // was sent, and the case of a request in flight would go untested.
  ASSERT_TRUE(FramesUntil([&] { return bad.posts > 0; }));
  Press("ReplayCloseButton");
  ASSERT_TRUE(Ended());
  EXPECT_TRUE(Uploader()->uploadFailed);
  EXPECT_EQ(Uploader()->uploadError, "cancelled");
  // Still one post: a cancelled request is not tried again, although the retries are left at their
  // default here.
  EXPECT_EQ(bad.posts, 1);
}

TEST_F(ReplayUploadTest, AMissingRecordingOrARefusedSignInSendsNothing) {
  ReplayRecorder::instance()->lastVideoPath = (tmp / "gone.mp4");
  // A missing file is no reason for StartUpload to return false; it shows up as a failed upload,
  // so callers find it in uploadError like other failures.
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
  // Covers both halves of the test: neither the missing file nor the refused sign-in left a replay
  // at the receiver.
  EXPECT_EQ(receiver.replaysReceived(), 0);
}

TEST_F(ReplayUploadTest, TheReceiverListsEveryReplayOnItsPageAndServesItsFile) {
  Recorded(1000);
  for (int i = 0; i < 2; ++i) {
    // The description is markup on purpose: the page has to show it as text.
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
  const std::vector<std::string> files = Links(page->body);
  ASSERT_EQ(files.size(), 2u);
  EXPECT_NE(files[0], files[1]);
  for (const std::string& file : files) {
    auto video = client.Get(file.c_str());
    ASSERT_TRUE(video) << file;
    EXPECT_EQ(video->status, 200) << file;
    EXPECT_TRUE(video->body == Bytes(1000)) << file;
    // The download name is the replay's title made fit for a file name: each colon in "by tester:
    // Level: 3" becomes an underscore. Both uploads share it, since only their links differ.
    EXPECT_EQ(video->get_header_value("Content-Disposition"), "attachment; filename=\"by tester_ Level_ 3.mp4\"");
  }
  // %2F decodes to a slash, so the name asked for is "../incoming", outside the replays folder,
  // and the answer is the same 404 as for an unknown file.
  auto outside = client.Get("/replays/..%2Fincoming");
  ASSERT_TRUE(outside);
  EXPECT_EQ(outside->status, 404);
}

TEST_F(ReplayUploadTest, NamesOfAnyScriptUploadAndAreListed) {
  Recorded(kMiB + 10);
  // The first name has quotes and angle brackets, which must survive the request's form encoding
  // and be escaped on the page. The second is 29 Japanese characters, 87 bytes in UTF-8; its last
  // characters are looked for on the page, so a title cut by bytes would show.
  for (const char* nick : {"say \"hi\" & <go>", "\u6a5f\u68b0\u306e\u738b\u69d8\u3068\u6b6f\u8eca\u306e\u56fd"
                                                  "\u304b\u3089\u6765\u305f\u5de5\u4f5c\u597d\u304d\u306e\u5c11\u5e74"
                                                  "\u3068\u5c11\u5973\u305f\u3061\u306e\u7269\u8a9e"}) {
    SCOPED_TRACE(nick);
    ASSERT_TRUE(Uploader()->StartUpload(ReplayHelper::PrepareReplayData("", nick)));
    ASSERT_TRUE(Ended());
    EXPECT_FALSE(Uploader()->uploadFailed) << Uploader()->uploadError;
  }
  ASSERT_EQ(receiver.replaysReceived(), 2);
  httplib::Client client("127.0.0.1", receiver.port());
  auto page = client.Get("/");
  ASSERT_TRUE(page);
  EXPECT_NE(page->body.find("by say &quot;hi&quot; &amp; &lt;go&gt;: Level: 3"), std::string::npos);
  EXPECT_NE(page->body.find("\u306e\u7269\u8a9e: Level: 3"), std::string::npos);
  for (const std::string& file : Links(page->body)) {
    auto video = client.Get(file.c_str());
    ASSERT_TRUE(video) << file;
    EXPECT_EQ(video->status, 200) << file;
    EXPECT_EQ(video->body.size(), size_t(kMiB + 10)) << file;
  }
}

TEST_F(ReplayUploadTest, OnlyA2xxAnswerIsASentChunk) {
  Recorded(10);
  // A redirect is not followed and a 304 is not taken as success. The status has to appear in the
  // error text, so the log tells which answer it was.
  for (int status : {302, 304, 404}) {
    SCOPED_TRACE(status);
    BadServer odd(false, status);
    Serve(odd.port);
    Uploader()->retries = 0;
    ASSERT_TRUE(Uploader()->StartUpload(ReplayHelper::PrepareReplayData("", "tester")));
    ASSERT_TRUE(Ended());
    EXPECT_TRUE(Uploader()->uploadFailed);
    EXPECT_NE(Uploader()->uploadError.find(std::to_string(status)), std::string::npos) << Uploader()->uploadError;
  }
}

// Between the game and the receiver: passes every request on, but the answer to the first last
// chunk is lost on the way back (the receiver has stored the replay; the game sees a failure).
class LossyProxy {
 public:
  explicit LossyProxy(int receiverPort) {
    server.Post(ReplayReceiver::kPath, [this, receiverPort](const httplib::Request& req, httplib::Response& res) {
      // The parts are kept in a multimap, so they go on ordered by name and not as sent. Parts
      // that share a name keep their order among themselves.
      httplib::MultipartFormDataItems items;
      for (const auto& [name, part] : req.files) items.push_back(part);
      httplib::Client to("127.0.0.1", receiverPort);
      auto r = to.Post(ReplayReceiver::kPath.c_str(), items);
      const bool last = req.files.count("lastframe") > 0;
      // The counter moves only for a last chunk that the receiver has answered. The first such
      // answer becomes a 502; the next finds the counter at 1 and passes through, so one resend
      // leaves it at 2.
      if (!r || (last && lost++ == 0)) {
        res.status = 502;
        return;
      }
      res.status = r->status;
      res.set_content(r->body, "text/plain");
    });
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    for (int i = 0; i < 5000 && !server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LossyProxy() {
    server.stop();
    thread.join();
  }
  httplib::Server server;
  std::thread thread;
  int port = 0;
  std::atomic<int> lost{0};
};

TEST_F(ReplayUploadTest, ALostAnswerToTheLastChunkStoresTheReplayOnceAndEndsAsSent) {
  // At 1000 bytes the first chunk is also the last; at 2 MiB and 7 bytes the last is the third.
  // The loss has to be survived in both places.
  for (size_t size : {size_t(1000), 2 * size_t(kMiB) + 7}) {
    SCOPED_TRACE(size);
    fs::remove_all(tmp / "server/replays");
    const int before = receiver.replaysReceived();
    Recorded(size);
    // A new proxy each round starts its counter at zero, so each round loses one answer.
    LossyProxy proxy(receiver.port());
    Serve(proxy.port);
    ASSERT_TRUE(Uploader()->StartUpload(ReplayHelper::PrepareReplayData("", "tester")));
    ASSERT_TRUE(Ended());
    EXPECT_FALSE(Uploader()->uploadFailed) << Uploader()->uploadError;
    EXPECT_EQ(proxy.lost, 2) << "sent again once";
    // The last chunk reached the receiver twice, yet its count rises by one: a finished upload id
    // is recognised when it comes again.
    EXPECT_EQ(receiver.replaysReceived(), before + 1);
    std::string got;
    nlohmann::json meta;
    ASSERT_TRUE(Received(&got, &meta));
    EXPECT_TRUE(got == Bytes(size));
  }
}

// A server that answers 200 slowly (two bytes a second) or without end.
class EndlessServer {
 public:
  explicit EndlessServer(bool trickle) {
    server.Post(ReplayReceiver::kPath, [this, trickle](const httplib::Request&, httplib::Response& res) {
      // The provider is called again and again for the next piece, and since it never marks the
      // body as done, the answer goes on until the client leaves or the server is released.
      res.set_chunked_content_provider("text/plain", [this, trickle](size_t, httplib::DataSink& sink) {
        // Returning false ends the answer, which lets the destructor join the thread even if a
        // client were still reading.
        if (release) return false;
        if (trickle) std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const std::string piece(trickle ? 1 : 65536, 'x');
        return sink.write(piece.data(), piece.size());
      });
    });
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    for (int i = 0; i < 5000 && !server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~EndlessServer() {
    release = true;
    server.stop();
    thread.join();
  }
  httplib::Server server;
  std::thread thread;
  int port = 0;
  std::atomic<bool> release{false};
};

TEST_F(ReplayUploadTest, AnEndlessOrTricklingAnswerEndsTheRequest) {
  Recorded(10);
  Uploader()->retries = 0;
  {
    EndlessServer endless(false);
    Serve(endless.port);
    ASSERT_TRUE(Uploader()->StartUpload(ReplayHelper::PrepareReplayData("", "tester")));
    ASSERT_TRUE(Ended());
    EXPECT_TRUE(Uploader()->uploadFailed);
    // The 64 KiB pieces soon pass the cap on an answer's length, so this ends by size and not by
    // time.
    EXPECT_NE(Uploader()->uploadError.find("longer than"), std::string::npos) << Uploader()->uploadError;
  }
  {
    EndlessServer trickle(true);
    Serve(trickle.port);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(Uploader()->StartUpload(ReplayHelper::PrepareReplayData("", "tester")));
    // A far higher frame limit than in Ended, so the elapsed time checked below decides this case
    // and not the number of frames. With the fixture's 2-second request timeout it has to end
    // within 4 seconds.
    ASSERT_TRUE(FramesUntil([this] { return Uploader()->progress >= 1; }, 100000));
    EXPECT_TRUE(Uploader()->uploadFailed);
    // Caught by the low-speed rule or the deadline, whichever comes first.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(HttpPost::requestTimeout + 2));
  }
}

// The receiver spoken to directly, as a client that loses answers or misbehaves would.
class ReplayReceiverTest : public testing::Test {
 protected:
  using Items = httplib::MultipartFormDataItems;
  void SetUp() override { Begin(ReplayReceiver::Limits{}); }
  void TearDown() override {
    if (receiver) receiver->Stop();
  }
  // Replaces a running receiver, so a test can set its own limits or act out a restart. The folder
  // stays, and with it the stored replays. The client is made anew because the port changes.
  void Begin(ReplayReceiver::Limits limits) {
    if (receiver) receiver->Stop();
    receiver = std::make_unique<ReplayReceiver>(tmp / "server", limits);
    ASSERT_TRUE(receiver->Start("127.0.0.1", 0));
    client = std::make_unique<httplib::Client>("127.0.0.1", receiver->port());
  }
  std::string NewUpload() {
    auto r = client->Post(ReplayReceiver::kPath.c_str(), Items{{"action", "replay begin", "", ""}});
    // The answer is "id " followed by 32 characters. A refusal gives an empty string, which tests
    // use to see that no upload may begin.
    if (!r || r->status != 200 || r->body.rfind("id ", 0) != 0) return {};
    return r->body.substr(3, 32);
  }
  /// Posts chunk `index` of an upload of `count` chunks named `name`; the status answered.
  int Chunk(const std::string& id, const std::string& name, int index, int count, const std::string& bytes,
            uint32_t total = 0, const std::string& type = "video/mp4") {
    // Only the last chunk carries the name, total size and count, so earlier calls can leave the
    // total at 0. An empty id leaves the field out altogether, and -1 means no answer came, which
    // no HTTP status can be.
    Items items{{"action", "replay upload", "", ""}};
    if (!id.empty()) items.push_back({"uploadid", id, "", ""});
    if (index == count - 1) {
      items.push_back({"chunknumber", std::to_string(index), "", ""});
      items.push_back({"lastframe", "true", "", ""});
      items.push_back({"filename", name, "", ""});
      // The size travels as signed 32-bit text: 5 is sent as "5", while 3000000000 would go as
      // "-1294967296".
      items.push_back({"filesize", std::to_string(int32_t(total)), "", ""});
      items.push_back({"chunkcount", std::to_string(count), "", ""});
    }
    items.push_back({"file", "file", "", ""});
    // The second part named "file" holds the bytes and has a file name, c_0 for the first chunk;
    // the one before it is a plain text field.
    items.push_back({"file", bytes, "c_" + std::to_string(index), type});
    auto r = client->Post(ReplayReceiver::kPath.c_str(), items);
    return r ? r->status : -1;
  }
  // Only regular files count, at any depth, so an empty folder left behind does not show. A
  // missing folder gives an empty list.
  std::vector<fs::path> Files(const char* sub) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (auto& e : fs::recursive_directory_iterator(tmp.path() / "server" / sub, ec))
      if (e.is_regular_file()) out.push_back(e.path());
    return out;
  }
  // Declared first, so the folder is destroyed last, after the client and the receiver that works
  // in it.
  ScopedTempDir tmp;
  std::unique_ptr<ReplayReceiver> receiver;
  std::unique_ptr<httplib::Client> client;
};

TEST_F(ReplayReceiverTest, ABrowsersWebmIsKeptListedAndServedAsWebm) {
  const std::string id = NewUpload();
  const std::string head = "\x1a\x45\xdf\xa3 webm", tail = "rest";
  EXPECT_EQ(Chunk(id, "by web: Level: 1", 0, 2, head, 0, "video/webm"), 200);
  // The total covers all chunks: 9 bytes of head and 4 of tail make 13.
  EXPECT_EQ(Chunk(id, "by web: Level: 1", 1, 2, tail, uint32_t(head.size() + tail.size()), "video/webm"), 200);
  EXPECT_EQ(ReadAll(tmp.path() / "server/replays" / (id + ".webm")), head + tail);
  EXPECT_FALSE(fs::exists(tmp.path() / "server/replays" / (id + ".mp4")));
  auto list = client->Get("/");
  ASSERT_TRUE(list);
  EXPECT_NE(list->body.find("/replays/" + id + ".webm"), std::string::npos);
  auto video = client->Get(("/replays/" + id + ".webm").c_str());
  ASSERT_TRUE(video);
  EXPECT_EQ(video->status, 200);
  EXPECT_EQ(video->get_header_value("Content-Type"), "video/webm");
  EXPECT_EQ(video->body, head + tail);
  // The extension belongs to the replay's address: the same id under .mp4 is not found.
  EXPECT_EQ(client->Get(("/replays/" + id + ".mp4").c_str())->status, 404);
  // A page from another origin reads the receiver's answers.
  auto begin = client->Post(ReplayReceiver::kPath.c_str(), Items{{"action", "replay begin", "", ""}});
  ASSERT_TRUE(begin);
  EXPECT_EQ(begin->get_header_value("Access-Control-Allow-Origin"), "*");
  // A receiver started again over the same folder lists it as it was.
  Begin(ReplayReceiver::Limits{});
  // The new receiver took no upload itself, so this entry can come only from what the first one
  // left on disk.
  list = client->Get("/");
  ASSERT_TRUE(list);
  EXPECT_NE(list->body.find("/replays/" + id + ".webm"), std::string::npos);
}

TEST_F(ReplayReceiverTest, TwoUploadsUnderOneNameNeverMixAndAResentChunkIsTheSameChunk) {
  const std::string a = NewUpload(), b = NewUpload();
  ASSERT_EQ(a.size(), 32u);
  ASSERT_NE(a, b);
  const std::string name = "by bob: Level: 4";
  const std::string a0 = Bytes(300), a1 = "tail of a", b0 = std::string(1000, 'b'), b1 = "b";
  EXPECT_EQ(Chunk(a, name, 0, 2, a0), 200);
  EXPECT_EQ(Chunk(b, name, 0, 2, b0), 200);
  // The first chunk of a comes again after one of b. It must replace its earlier copy: appended,
  // the file would be 609 bytes instead of 309.
  EXPECT_EQ(Chunk(a, name, 0, 2, a0), 200) << "sent again";
  EXPECT_EQ(Chunk(b, name, 1, 2, b1, 1001), 200);
  EXPECT_EQ(Chunk(a, name, 1, 2, a1, uint32_t(a0.size() + a1.size())), 200);
  // The answer to the last chunk was lost: the chunk comes again and is stored once.
  EXPECT_EQ(Chunk(a, name, 1, 2, a1, uint32_t(a0.size() + a1.size())), 200);
  EXPECT_EQ(receiver->replaysReceived(), 2);
  std::error_code ec;
  EXPECT_EQ(ReadAll(tmp.path() / "server/replays" / (a + ".mp4")), a0 + a1);
  EXPECT_EQ(ReadAll(tmp.path() / "server/replays" / (b + ".mp4")), b0 + b1);
  EXPECT_TRUE(Files("incoming").empty());
  // Without an id only a whole replay in one request is taken; an id must be one it gave.
  EXPECT_EQ(Chunk("", name, 0, 2, "x"), 400);
  // Right in shape but never handed out, so it is unknown (404); the next one is not shaped like
  // an id at all and is a bad request (400).
  EXPECT_EQ(Chunk(std::string(32, 'f'), name, 0, 2, "x"), 404);
  EXPECT_EQ(Chunk("../../etc", name, 0, 2, "x"), 400);
  EXPECT_EQ(Chunk("", name, 0, 1, "whole", 5), 200);
  EXPECT_EQ(receiver->replaysReceived(), 3);
}

TEST_F(ReplayReceiverTest, BadNamesAreRefusedAndLeaveNothing) {
  // In turn: bytes that never occur in UTF-8, a line break, 201 characters, another invalid UTF-8
  // sequence, and no name at all.
  for (const std::string name : {std::string("\xff\xfe name"), std::string("a\nb"), std::string(201, 'n'),
                                 std::string("\xc0\xaf"), std::string()}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Chunk("", name, 0, 1, "bytes", 5), 400);
    // The same name within a begun upload: the name arrives with the last chunk, so the refusal
    // must also drop the bytes that came with it, as the empty folders and zero held bytes show.
    const std::string id = NewUpload();
    EXPECT_EQ(Chunk(id, name, 0, 1, "bytes", 5), 400);
  }
  EXPECT_TRUE(Files("replays").empty());
  EXPECT_TRUE(Files("incoming").empty());
  EXPECT_EQ(receiver->bytesHeld(), 0u);
}

TEST_F(ReplayReceiverTest, AbandonedUploadsExpireAndAQuotaBoundsTheFolder) {
  ReplayReceiver::Limits limits;
  limits.abandonSeconds = 1;
  limits.quotaBytes = 3 * uint64_t(kMiB) + 1;  // three chunks and the one-byte replay below
  limits.openUploads = 2;
  Begin(limits);
  // Ids asked for and left unused hold their places only until they expire.
  EXPECT_NE(NewUpload(), "");
  EXPECT_NE(NewUpload(), "");
  EXPECT_EQ(NewUpload(), "") << "two at once";
  // Just past the one-second limit. Expiry is then called directly, so the test does not depend on
  // when the receiver would do it by itself.
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  receiver->ExpireAbandoned();
  const std::string left = NewUpload();
  ASSERT_EQ(Chunk(left, "left", 0, 3, Bytes(kMiB)), 200);
  // Bytes of an unfinished upload count towards the quota from the moment they arrive, and expiry
  // gives them back.
  EXPECT_EQ(receiver->bytesHeld(), uint64_t(kMiB));
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  receiver->ExpireAbandoned();
  EXPECT_TRUE(Files("incoming").empty());
  EXPECT_EQ(receiver->bytesHeld(), 0u);
  EXPECT_EQ(Chunk(left, "left", 1, 3, Bytes(kMiB)), 404) << "expired";

  // A finished upload is no longer open.
  const std::string done = NewUpload();
  ASSERT_EQ(Chunk(done, "done", 0, 1, "d", 1), 200);
  const std::string full = NewUpload();
  ASSERT_NE(full, "");
  // Three chunks on top of the one-byte replay come to 3145729 bytes, exactly the quota, and are
  // still accepted. The next 10 bytes do not fit and get 507.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Chunk(full, "full", i, 5, Bytes(kMiB)), 200);
  EXPECT_EQ(Chunk(full, "full", 3, 5, Bytes(10)), 507);
  // Only one upload is open here and two are allowed, so this refusal comes from the full folder
  // and not from the limit on open uploads.
  EXPECT_EQ(NewUpload(), "") << "nothing more is begun while full";
  EXPECT_LE(receiver->bytesHeld(), limits.quotaBytes);
}

TEST_F(ReplayReceiverTest, TheListingIsPaged) {
  for (int i = 0; i < ReplayReceiver::kPageSize + 7; ++i)
    ASSERT_EQ(Chunk("", "replay " + std::to_string(i), 0, 1, "x", 1), 200);
  auto first = client->Get("/");
  auto second = client->Get("/?page=2");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(Links(first->body).size(), size_t(ReplayReceiver::kPageSize));
  EXPECT_EQ(Links(second->body).size(), 7u);
  // The numbers run from 0, so with 7 more than a page the newest is 56 only while a page holds
  // 50. Page two then has 6 down to 0, and a change of the page size changes this name.
  EXPECT_NE(first->body.find(">replay 56<"), std::string::npos) << "newest first";
  EXPECT_NE(second->body.find(">replay 0<"), std::string::npos);
  EXPECT_NE(first->body.find("?page=2"), std::string::npos);
}

// 200 clients that open a request and send a byte now and then: a normal request is answered
// meanwhile, and the receiver shuts every one of them at its connection deadline.
TEST_F(ReplayReceiverTest, SlowConnectionsCannotHoldTheWorkers) {
  ReplayReceiver::Limits limits;
  // Short enough to see the deadline pass within the test, yet longer than the one second in which
  // the normal request must be answered.
  limits.connectionSeconds = 2;
  Begin(limits);
  std::vector<int> slow;
  for (int i = 0; i < 200; ++i) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(uint16_t(receiver->port()));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    // The header line is left open, without its line end or the blank line that closes the
    // headers, so the server keeps waiting for the rest of the request.
    const std::string head = "POST " + ReplayReceiver::kPath + " HTTP/1.1\r\nHost: x\r\nX-Slow: ";
    ASSERT_GT(send(fd, head.data(), head.size(), MSG_NOSIGNAL), 0);
    slow.push_back(fd);
  }
  const auto start = std::chrono::steady_clock::now();
  auto page = client->Get("/");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  // Less than the 2-second deadline, so the page cannot have waited for the slow connections to be
  // shut first.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  // A byte a second, each within the idle timeout: only the deadline ends them.
  int shut = 0;
  for (int second = 0; second < 5 && shut < 200; ++second) {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    // Counted afresh each round, because every socket is looked at again, including those already
    // found shut.
    shut = 0;
    for (int fd : slow) {
      // Without MSG_NOSIGNAL, writing to a connection the receiver has shut would raise SIGPIPE
      // and end the test program.
      send(fd, "a", 1, MSG_NOSIGNAL | MSG_DONTWAIT);
      char c;
      pollfd p{fd, POLLIN, 0};
      // Readable with nothing to read is how a shut connection looks: recv gives 0 after an
      // orderly close and -1 after a reset. A byte of an answer would not count.
      if (poll(&p, 1, 0) == 1 && recv(fd, &c, 1, MSG_DONTWAIT) <= 0) ++shut;
    }
  }
  EXPECT_EQ(shut, 200);
  for (int fd : slow) close(fd);
}

TEST(ReplayReceiverNames, UploadedNamesBecomeSafeFileNames) {
  // Slashes, backslashes and colons become underscores and leading dots go: "../../etc/passwd"
  // turns into ".._.._etc_passwd" and then "_.._etc_passwd". A name with nothing left, like "...",
  // falls back to "replay".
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
