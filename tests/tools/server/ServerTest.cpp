// The community server on a loopback port, against SQLite and against a throwaway PostgreSQL:
// players sign in by token, saves stay their owner's and merge by level, levels are shared and
// paged, runs are checked by replaying them before they reach a board, and nothing from outside
// can push the server past its limits.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <filesystem>
#include <fstream>
#include <thread>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Blobs.h"
#include "Db.h"
#include "GameServer.h"
#include "ReplayReceiver.h"
#include "Store.h"
#include "persistence/CustomLevel.h"
#include "persistence/LevelsSerialize.h"
#include "persistence/RunFile.h"

namespace cw::server {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Gives a libpq URL with no host before the path; the host parameter names the directory of the
// server's Unix socket instead, so no port is involved. It is empty when the variable is unset,
// which SetUp checks before it opens anything.
std::string PgUrl(const std::string& database) {
  const char* dir = std::getenv("COGWORK_TEST_PG_DIR");
  if (!dir) return "";
  return "postgresql://postgres@/" + database + "?host=" + dir;
}

// A checker that says what a real replay would have said, so the queue and the boards are tested
// without a game build behind them (the game's own replay has its tests).
std::string FakeGame(const fs::path& dir, const std::string& line, int exitCode = 0) {
  // The script ignores its arguments and prints the same line for whatever run it is handed. The
  // line sits in single quotes so that JSON's double quotes survive the shell, which means it must
  // hold no single quote itself. The temporary stream closes at the end of its statement, so the
  // file is complete before it is made executable.
  const fs::path p = dir / "fake-game";
  std::ofstream(p) << "#!/bin/sh\necho '" << line << "'\nexit " << exitCode << "\n";
  fs::permissions(p, fs::perms::owner_all);
  return p.string();
}

// A won run of level 1 as this build writes it, in 6.5 s for 3 stars with a machine of 4 parts.
RunRecord WonRun() {
  // The values agree with each other and with the fake checker's winning line: 390 steps in 6.5 s
  // are 60 a second, and the machine text has four entries, each ended by a colon. Tests copy this
  // record and change one field to get a run that disagrees with its replay.
  RunRecord r;
  r.buildId = RunFile::BuildId();
  r.level = 1;
  r.machine = "rectangle,A:rectangle,B:circle,C:bolt,D:";
  r.won = true;
  r.time = 6.5f;
  r.stars = 3;
  r.steps = 390;
  return r;
}

// Reads in binary so that run files compare byte for byte. A file that cannot be opened gives an
// empty string, not an error, which suits its use in failure messages.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Progress(std::vector<std::optional<PlayerLevelSerialize>> levels) {
  LevelsSerialize r;
  r.playerLevels = std::move(levels);
  return r.ToText().value();
}

PlayerLevelSerialize Lvl(int access, int stars, float time, std::string solution = "") {
  PlayerLevelSerialize l;
  l.access = access;
  l.stars = stars;
  l.bestTime = time;
  l.solution = std::move(solution);
  return l;
}

// Each test runs once per database named by the parameter. SetUp only prepares the folder and the
// database; a test calls StartServer itself, so it can set limits or a checker first and can start
// the server again on the same data.
class ServerTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("cogwork-server-" + RandomHex(6));
    fs::create_directories(dir_);
    if (GetParam() == "postgresql") {
      // A fatal failure here skips the test body but TearDown still runs; database_ is still empty
      // then, so nothing is dropped.
      ASSERT_TRUE(std::getenv("COGWORK_TEST_PG_DIR")) << "the PostgreSQL fixture did not run";
      database_ = "t_" + RandomHex(6);
      // CREATE DATABASE has to be sent over a connection to some other database, hence the one to
      // postgres. The name is not quoted, so it needs the leading letter: random hex may begin
      // with a digit.
      Db::Open(PgUrl("postgres"))->Exec("CREATE DATABASE " + database_);
    }
  }
  void TearDown() override {
    if (server_) server_->Stop();
    // The server goes before its storage does: it must have let go of the database and the folder
    // when they are removed. FORCE ends connections that are still open, which would otherwise
    // make the drop fail.
    server_.reset();
    if (!database_.empty()) Db::Open(PgUrl("postgres"))->Exec("DROP DATABASE IF EXISTS " + database_ + " WITH (FORCE)");
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // The folder, the database and the wait for a check are set here whatever the caller passed; the
  // other settings are kept. Port 0 lets the system pick a free port, so a new client is made for
  // every start. The client's 20 s read timeout must stay above the 10 s an upload may wait for
  // its check. The assertion leaves only this helper, not the calling test.
  void StartServer(ServerConfig c = {}) {
    c.dir = (dir_ / "srv").string();
    if (!database_.empty()) c.db = PgUrl(database_);
    c.waitForCheckMs = 10000;
    server_ = std::make_unique<GameServer>(c);
    ASSERT_TRUE(server_->Start("127.0.0.1", 0));
    client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
    client_->set_read_timeout(20, 0);
  }

  // Failures here do not stop the test: with no answer, or an answer without a token, the result
  // is an empty string, and the calls that use it then fail as not signed in.
  std::string SignUp(const std::string& name) {
    auto r = client_->Post("/api/players", json{{"name", name}}.dump(), "application/json");
    EXPECT_TRUE(r && r->status == 201);
    return r ? json::parse(r->body).value("token", "") : "";
  }
  // An empty token still sends the header, with nothing after "Bearer ", which is not the same
  // request as one with no header at all.
  httplib::Headers As(const std::string& token) { return {{"Authorization", "Bearer " + token}}; }
  /// A run's outcome once checked: the answer to its upload (200 or 422), or, when the check
  /// outlasted the wait (202 on a busy machine), what GET /api/runs/ID says once it is done.
  json Checked(const std::string& token, const httplib::Result& posted) {
    // No answer at all gives an empty object, so callers that read the state with a default see
    // neither "accepted" nor "refused" and report it.
    if (!posted) return json::object();
    json j = json::parse(posted->body, nullptr, false);
    if (posted->status == 422) {
      EXPECT_EQ(j.value("state", ""), "refused");
    }
    // Polls only after a 202, at most 600 times with 500 ms between, about 300 s. That is longer
    // than the 240 s check budget the real-game test sets, so a check may use its whole budget
    // before this gives up. A failed poll keeps the last answer, and with it the id to ask for.
    for (int i = 0; i < 600 && posted->status == 202 && j.value("state", "") != "accepted" &&
                    j.value("state", "") != "refused";
         ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      auto r = client_->Get("/api/runs/" + j.value("id", ""), As(token));
      if (r && r->status == 200) j = json::parse(r->body, nullptr, false);
    }
    return j;
  }

  fs::path dir_;
  // Empty on SQLite; the rest of the fixture tells the two databases apart by this.
  std::string database_;
  std::unique_ptr<GameServer> server_;
  std::unique_ptr<httplib::Client> client_;
};

TEST_P(ServerTest, PlayersSignInByTheirTokenAndBadNamesAreRefused) {
  StartServer();
  const std::string token = SignUp("Tester");
  ASSERT_EQ(token.size(), 64u);
  auto ok = client_->Get("/api/saves", As(token));
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->status, 200);
  // In turn: no token, one of the right length that nobody was given, and a real one short of its
  // first character. All three must get the same answer, so it does not tell which part was wrong.
  for (const std::string& t : {std::string(), std::string(64, 'a'), token.substr(1)}) {
    auto r = client_->Get("/api/saves", As(t));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 401);
    EXPECT_EQ(json::parse(r->body)["error"], "sign in first");
  }
  // The name with bytes that are not UTF-8 is written out by hand because the JSON library throws
  // when asked to dump such a string. The number 7 is valid JSON of the wrong type, and the last
  // body is not JSON at all.
  for (const std::string& body : {json{{"name", ""}}.dump(), json{{"name", std::string(33, 'x')}}.dump(),
                                  json{{"name", "a\nb"}}.dump(), std::string("{\"name\":\"\xff\xfe\"}"),
                                  json{{"name", 7}}.dump(), std::string("not json")}) {
    auto r = client_->Post("/api/players", body, "application/json");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 400) << body;
  }
  // Names of any script are names.
  EXPECT_EQ(SignUp("Игрок 玩家").size(), 64u);
}

TEST_P(ServerTest, SavesMergeLevelByLevelAndStayTheirPlayers) {
  StartServer();
  const std::string a = SignUp("A"), b = SignUp("B");
  // Device 1 has the better first level; device 2 the better second level and a later one.
  auto put = [&](const std::string& token, const std::string& device, const std::string& data) {
    return client_->Put("/api/saves/" + device, As(token), json{{"data", data}, {"playedTime", 12.5}}.dump(),
                        "application/json");
  };
  ASSERT_EQ(put(a, "phone", Progress({Lvl(2, 3, 4.5f, "best1"), Lvl(1, 0, -1)}))->status, 200);
  ASSERT_EQ(put(a, "laptop", Progress({Lvl(2, 1, 9.0f, "worse1"), Lvl(2, 2, 7.0f, "best2"), Lvl(1, 0, -1)}))->status,
            200);
  // B uses the same device name as A and has a faster first level, 1.0 s against 4.5 s. If copies
  // were kept by device name alone, or merged across players, A's results below would change.
  ASSERT_EQ(put(b, "phone", Progress({Lvl(2, 3, 1.0f, "b's")}))->status, 200);

  auto r = client_->Get("/api/saves", As(a));
  ASSERT_TRUE(r);
  ASSERT_EQ(r->status, 200);
  auto merged = LevelsSerialize::FromText(json::parse(r->body)["data"].get<std::string>());
  ASSERT_TRUE(merged.ok());
  // The first level must come from the phone (3 stars in 4.5 s against 1 star in 9 s), the second
  // from the laptop, where it has access 2 against 1. The third exists only on the laptop, so the
  // merged record has to be as long as the longest copy.
  ASSERT_EQ(merged->playerLevels.size(), 3u);
  const auto& l1 = *merged->playerLevels[0];
  const auto& l2 = *merged->playerLevels[1];
  EXPECT_EQ(l1.stars, 3);
  EXPECT_FLOAT_EQ(l1.bestTime, 4.5f);
  EXPECT_EQ(l1.solution, "best1");
  EXPECT_EQ(l2.access, 2);
  EXPECT_EQ(l2.solution, "best2");
  EXPECT_EQ(json::parse(r->body)["devices"].size(), 2u);

  // B sees only B's copy; a copy that is no progress record, or a device name that is a path, is refused.
  auto rb = client_->Get("/api/saves", As(b));
  EXPECT_EQ(json::parse(rb->body)["devices"].size(), 1u);
  EXPECT_EQ(put(a, "phone", "not a record")->status, 422);
  EXPECT_EQ(put(a, "a.b", Progress({}))->status, 400);
  // Any 4xx will do, since it does not matter whether the path fails to match a route or the
  // device name is refused.
  EXPECT_EQ(put(a, "..%2F..%2Fetc", Progress({}))->status / 100, 4);
  // Still two devices: the refused copies have neither added a device nor removed the phone.
  EXPECT_EQ(json::parse(client_->Get("/api/saves", As(a))->body)["devices"].size(), 2u);
  EXPECT_EQ(put("", "phone", Progress({}))->status, 401);
}

// The browser build is served from its own origin: it asks before it sends its token, and only
// the origins the server names (any by default) may read the answers.
TEST_P(ServerTest, APageOfAnotherOriginMayCallTheApiWhenTheServerNamesIt) {
  for (const std::string origins : {std::string("*"), std::string("https://play.example,http://a.example")}) {
    SCOPED_TRACE(origins);
    ServerConfig c;
    c.origins = origins;
    StartServer(c);
    const std::string token = SignUp(origins == "*" ? "Page" : "Page two");
    // The preflight carries no token, as browsers send none with it, so it has to be answered
    // before any sign-in check. With a list of origins the answer names just the one that asked,
    // because the header can hold a single origin or "*".
    auto pre = client_->Options("/api/saves", {{"Origin", "http://a.example"},
                                               {"Access-Control-Request-Method", "GET"},
                                               {"Access-Control-Request-Headers", "authorization"}});
    ASSERT_TRUE(pre);
    EXPECT_EQ(pre->status, 204);
    EXPECT_EQ(pre->get_header_value("Access-Control-Allow-Origin"), origins == "*" ? "*" : "http://a.example");
    EXPECT_NE(pre->get_header_value("Access-Control-Allow-Headers").find("Authorization"), std::string::npos);
    httplib::Headers h = As(token);
    h.emplace("Origin", "http://a.example");
    auto saves = client_->Get("/api/saves", h);
    ASSERT_TRUE(saves);
    EXPECT_EQ(saves->status, 200);
    // Exactly one: browsers reject an answer that carries this header twice, as would happen if
    // two places in the server added it.
    EXPECT_EQ(saves->get_header_value_count("Access-Control-Allow-Origin"), 1u);
    // An origin not named reads nothing; a request with no origin gets no such header.
    auto other = client_->Get("/api/levels", {{"Origin", "http://b.example"}});
    ASSERT_TRUE(other);
    EXPECT_EQ(other->has_header("Access-Control-Allow-Origin"), origins == "*");
    auto plain = client_->Get("/api/levels");
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->has_header("Access-Control-Allow-Origin"));
    // The next round opens the same folder and database, so this server is stopped and destroyed
    // before another is built.
    server_->Stop();
    server_.reset();
  }
}

TEST_P(ServerTest, LevelsAreSharedPagedAndChecked) {
  StartServer();
  const std::string t = SignUp("Maker");
  CustomLevel level;
  level.level = "rectangle,AAAA:";
  level.name = "Bridge";
  const std::string bytes = level.Serialize();
  std::vector<std::string> ids;
  // 23 levels fill one page of 20 and leave 3 for the next.
  for (int i = 0; i < 23; ++i) {
    auto r = client_->Post("/api/levels?name=Level%20" + std::to_string(i), As(t), bytes, "application/octet-stream");
    ASSERT_TRUE(r);
    ASSERT_EQ(r->status, 201) << r->body;
    ids.push_back(json::parse(r->body)["id"]);
  }
  auto page0 = json::parse(client_->Get("/api/levels?page=0")->body);
  ASSERT_EQ(page0["levels"].size(), 20u);
  EXPECT_EQ(page0["levels"][0]["name"], "Level 22");
  EXPECT_EQ(page0["levels"][0]["author"], "Maker");
  EXPECT_EQ(json::parse(client_->Get("/api/levels?page=1")->body)["levels"].size(), 3u);
  // The list runs newest first, so page 1 holds Level 2, Level 1 and Level 0, and ids[0] is at
  // index 2 there. This is its only download, so its count must settle at exactly 1.
  auto got = client_->Get("/api/levels/" + ids[0]);
  ASSERT_EQ(got->status, 200);
  EXPECT_EQ(got->body, bytes);
  // Downloads are counted within a second or so.
  for (int i = 0; i < 40 && json::parse(client_->Get("/api/levels?page=1")->body)["levels"][2]["plays"] != 1; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(json::parse(client_->Get("/api/levels?page=1")->body)["levels"][2]["plays"], 1);

  // A name that decodes to something with a slash, or to nothing, is a bad request (400); bytes
  // that do not parse as a level are 422; one byte over 1 MiB is 413. The valid cases of `bytes`
  // make sure that it is the name that is refused.
  struct Case {
    std::string query, body;
    int status;
  } cases[] = {
      {"name=..%2F..%2Fetc%2Fpasswd", bytes, 400},
      {"name=a%2Fb", bytes, 400},
      {"name=", bytes, 400},
      {"name=Broken", "not a level", 422},
      {"name=Huge", std::string(1024 * 1024 + 1, 'A'), 413},
  };
  for (const auto& c : cases) {
    auto r = client_->Post("/api/levels?" + c.query, As(t), c.body, "application/octet-stream");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, c.status) << c.query;
    EXPECT_TRUE(json::parse(r->body).contains("error"));
  }
  // A well-formed id that no level has.
  EXPECT_EQ(client_->Get("/api/levels/0123456789abcdef")->status, 404);
  EXPECT_EQ(client_->Get("/api/levels/../server.db")->status, 404);
  EXPECT_EQ(client_->Get("/api/levels?page=x")->status, 400);
}

TEST_P(ServerTest, ARunReachesTheBoardOnlyWhenItsReplayWins) {
  ServerConfig c;
  c.game = FakeGame(dir_, R"({"level":1,"won":true,"time":6.5,"stars":3,"parts":4})");
  StartServer(c);
  const std::string t = SignUp("Runner");
  auto r = client_->Post("/api/runs", As(t), RunFile::Encode(WonRun()), "application/octet-stream");
  ASSERT_TRUE(r);
  // 200 and not 202: the fake checker ends at once, well within the wait, so the upload's own
  // answer already carries the verdict and the rank.
  ASSERT_EQ(r->status, 200) << r->body;
  auto j = json::parse(r->body);
  EXPECT_EQ(j["accepted"], true);
  EXPECT_EQ(j["rank"], 1);
  EXPECT_DOUBLE_EQ(j["time"].get<double>(), 6.5);
  auto board = json::parse(client_->Get("/api/boards/1")->body);
  ASSERT_EQ(board["byTime"].size(), 1u);
  EXPECT_EQ(board["byTime"][0]["player"], "Runner");
  EXPECT_EQ(board["byParts"][0]["parts"], 4);
  // One byte over 64 KiB, a much lower limit than the one for levels.
  EXPECT_EQ(client_->Post("/api/runs", As(t), std::string(64 * 1024 + 1, 'r'), "application/octet-stream")->status,
            413);
}

TEST_P(ServerTest, ARunWhoseReplayLosesBreaksOrDisagreesWithItsFileIsRefusedWithItsReason) {
  const std::string wins = R"({"level":1,"won":true,"time":6.5,"stars":3})";
  // Each copy differs from the winning run in one respect only, so each refusal has one cause.
  // `slower` claims 5.0 s where the replay says 6.5, and `moreStars` claims 2 where it says 3:
  // claims must match the replay, and a lower star count is refused as well.
  RunRecord slower = WonRun(), moreStars = WonRun(), otherBuild = WonRun(), custom = WonRun(), lost = WonRun();
  slower.time = 5.0f;
  moreStars.stars = 2;
  otherBuild.buildId = "1.0-elsewhere";
  custom.level = 0;
  custom.customLevel = "rectangle,AAAA:";
  lost.won = false;
  // What the checker prints and exits with, the bytes uploaded, and the reason the player must be
  // told. Where the line is `wins`, the checker approves, so the refusal has to come from
  // comparing the file with the replay or from the file itself.
  struct Case {
    std::string line;
    int exitCode;
    std::string run;
    std::string reason;
  } cases[] = {
      {R"({"level":1,"won":false,"time":0,"stars":0})", 1, RunFile::Encode(WonRun()),
       "the machine does not win when the run is played"},
      {"run file from another build", 2, RunFile::Encode(WonRun()), "the run file is damaged or from another build"},
      {wins, 0, "not a run file", "the run file is damaged or from another build"},
      {wins, 0, RunFile::Encode(slower), "the run's time is not the time its replay took"},
      {wins, 0, RunFile::Encode(moreStars), "the run's stars are not the stars its replay earned"},
      {R"({"level":2,"won":true,"time":6.5,"stars":3})", 0, RunFile::Encode(WonRun()),
       "the replay played another level than the run names"},
      {wins, 0, RunFile::Encode(otherBuild),
       "the run was made by build 1.0-elsewhere, the server checks runs of " + RunFile::BuildId()},
      {wins, 0, RunFile::Encode(custom), "only runs of the game's own levels go on a board"},
      {wins, 0, RunFile::Encode(lost), "the run did not win"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].reason);
    ServerConfig c;
    fs::create_directories(dir_ / std::to_string(i));
    c.game = FakeGame(dir_ / std::to_string(i), cases[i].line, cases[i].exitCode);
    StartServer(c);
    const std::string t = SignUp("Cheat");
    auto r = client_->Post("/api/runs", As(t), cases[i].run, "application/octet-stream");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 422);
    EXPECT_EQ(json::parse(r->body)["reason"], cases[i].reason);
    // The database is shared by all the rounds, so a run wrongly accepted in one would also show
    // in every later one.
    EXPECT_EQ(json::parse(client_->Get("/api/boards/1")->body)["byTime"].size(), 0u);
    server_->Stop();
  }
}

// The real game replays a run won by pointer: it reaches the board; the same file with a better
// time written into it does not.
TEST_P(ServerTest, ALevelWonByPointerGoesOnTheBoardAndItsForgedCopyIsRefused) {
  const fs::path data = dir_ / "player";
  const fs::path script = dir_ / "win.txt";
  std::ofstream(script) << "wait 150\ndown-on Tool_rectangle\nmove 260 300 6\nmove world 0.5 -6.9 20\nwait 2\nup\n"
                           "wait 10\npress PlayButton\nwait 900\n";
  // The dummy SDL drivers let the game run without a display or sound device. Its output goes to a
  // log that the assertions print, as the exit code alone would not say why a run failed.
  const std::string play = std::string("env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + COGWORK_BINARY +
                           " --headless --level 1 --data-dir '" + data.string() + "' --script '" + script.string() +
                           "' > '" + (dir_ / "play.log").string() + "' 2>&1";
  ASSERT_EQ(std::system(play.c_str()), 0) << Slurp(dir_ / "play.log");
  const fs::path best = data / RunFile::kFolder / "Level1.best.run";
  ASSERT_TRUE(fs::exists(best)) << Slurp(dir_ / "play.log");
  const std::string bytes = Slurp(best);
  std::optional<RunRecord> run = RunFile::Decode(bytes, nullptr);
  ASSERT_TRUE(run && run->won);

  ServerConfig c;
  c.game = COGWORK_BINARY;
  // A real replay can outlast the 10 s upload wait on a busy machine; the answer is then 202, and
  // Checked polls for the verdict.
  c.checkBudgetMs = 240000;
  StartServer(c);
  client_->set_read_timeout(60, 0);
  const std::string t = SignUp("Pointer");
  const json accepted = Checked(t, client_->Post("/api/runs", As(t), bytes, "application/octet-stream"));
  ASSERT_EQ(accepted.value("state", ""), "accepted") << accepted.dump();
  EXPECT_EQ(accepted["rank"], 1);
  EXPECT_NEAR(accepted["time"].get<double>(), run->time, 0.006);
  auto board = json::parse(client_->Get("/api/boards/1")->body);
  ASSERT_EQ(board["byTime"].size(), 1u);
  EXPECT_EQ(board["byTime"][0]["player"], "Pointer");
  EXPECT_EQ(board["byTime"][0]["stars"], run->stars);

  // Only the time is changed, to half. The machine still wins when replayed, so comparing the
  // times is what must catch it.
  RunRecord forged = *run;
  forged.time = run->time / 2;
  const std::string cheat = SignUp("Forger");
  const json refused = Checked(cheat, client_->Post("/api/runs", As(cheat), RunFile::Encode(forged), "application/octet-stream"));
  ASSERT_EQ(refused.value("state", ""), "refused") << refused.dump();
  EXPECT_EQ(refused["reason"], "the run's time is not the time its replay took");
  board = json::parse(client_->Get("/api/boards/1")->body);
  ASSERT_EQ(board["byTime"].size(), 1u);
  EXPECT_EQ(board["byTime"][0]["player"], "Pointer");
}

// The game's replay upload of before goes to the same port: chunks past the other kinds' caps
// are taken, the replay is listed and comes back whole.
TEST_P(ServerTest, ReplaysUploadInChunksOnTheSamePort) {
  StartServer();
  using Items = httplib::MultipartFormDataItems;
  auto begun = client_->Post(ReplayReceiver::kPath.c_str(), Items{{"action", "replay begin", "", ""}});
  ASSERT_TRUE(begun);
  ASSERT_EQ(begun->status, 200) << begun->body;
  // The id is the 32 characters after a three-character prefix in the answer.
  const std::string id = begun->body.substr(3, 32);
  // 1.5 MiB, above the 1 MiB at which a level upload is refused.
  const std::string first(1536 * 1024, 'a'), second = "the end";
  // The first request carries only the action, the id and the data. The second and last adds the
  // chunk number, the title and the totals: two chunks and 1572864 + 7 = 1572871 bytes.
  for (int i = 0; i < 2; ++i) {
    Items items{{"action", "replay upload", "", ""}, {"uploadid", id, "", ""}};
    if (i == 1)
      for (Items::value_type f : Items{{"chunknumber", "1", "", ""}, {"lastframe", "true", "", ""},
                                       {"filename", "Bridge <b>", "", ""},
                                       {"filesize", std::to_string(first.size() + second.size()), "", ""},
                                       {"chunkcount", "2", "", ""}})
        items.push_back(f);
    items.push_back({"file", "file", "", ""});
    // This part shares the name "file" with the plain field before it; the filename is what sets
    // the chunk's data apart.
    items.push_back({"file", i == 0 ? first : second, "c_" + std::to_string(i), "video/mp4"});
    auto r = client_->Post(ReplayReceiver::kPath.c_str(), items);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200) << r->body;
  }
  auto page = client_->Get("/");
  ASSERT_TRUE(page);
  // The title is text from outside, so its tags must appear escaped on the page.
  EXPECT_NE(page->body.find("Bridge &lt;b&gt;"), std::string::npos) << page->body;
  const size_t at = page->body.find("/replays/");
  ASSERT_NE(at, std::string::npos);
  // 9 is the length of "/replays/", and the 36 characters after it are the name the page links to.
  auto got = client_->Get(page->body.substr(at, 9 + 36));
  ASSERT_TRUE(got);
  EXPECT_EQ(got->body, first + second);
}

TEST_P(ServerTest, SlowClientsCannotHoldTheServerAndFloodsAreTurnedAway) {
  ServerConfig c;
  c.ratePerSec = 5;
  c.rateBurst = 10;
  StartServer(c);
  // 200 connections that send half a request line and then nothing.
  std::vector<int> slow;
  for (int i = 0; i < 200; ++i) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(uint16_t(server_->port()));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
      (void)!write(fd, "GET /api/lev", 12);
      slow.push_back(fd);
    } else {
      close(fd);
    }
  }
  ASSERT_EQ(slow.size(), 200u);
  const auto t0 = std::chrono::steady_clock::now();
  // Status 200 also shows that the 200 unfinished requests have not used up the burst of 10.
  auto r = client_->Get("/api/levels");
  const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  // Answered while every slow one still hangs (they are dropped only after 5 s of silence).
  EXPECT_LT(waited, 2.0);
  for (int fd : slow) close(fd);
  // With a burst of 10 refilled at 5 a second, 30 calls made within one second let at most 10 + 5
  // = 15 through and leave at least 15 refused. The bound of 10 leaves room for a slower machine.
  int refused = 0;
  for (int i = 0; i < 30; ++i) {
    auto f = client_->Get("/api/levels");
    ASSERT_TRUE(f);
    if (f->status == 429) ++refused;
  }
  EXPECT_GT(refused, 10);
}

// The level selection's call: each pack board's best, and the asking player's best and place.
TEST_P(ServerTest, BestsListEachPackBoardWithThePlayersPlace) {
  StartServer();
  const std::string ada = SignUp("Ada"), bob = SignUp("Bob");
  // A second connection to the database the running server uses. Rows written through it show up
  // in the API without uploads or a checker. Store works on this connection, so it is declared
  // after it and destroyed first.
  auto db = Db::Open(database_.empty() ? (dir_ / "srv" / "server.db").string() : PgUrl(database_));
  Store store(*db);
  auto idOf = [&](const std::string& token) { return store.PlayerByToken(token)->id; };
  // `won` is true for every run, so `accepted` alone decides which of them may count.
  auto run = [&](const std::string& token, const std::string& board, double time, bool accepted) {
    RunVerdict v;
    v.accepted = accepted;
    v.won = true;
    v.board = board;
    v.time = time;
    store.FinishRun(store.AddRun(idOf(token), "0123456789abcdef"), v);
  };
  run(bob, "pack:1", 5.0, true);
  run(ada, "pack:1", 7.5, true);
  run(bob, "pack:12", 9.5, true);
  run(ada, "pack:3", 1.0, false);
  run(ada, "level:0123456789abcdef", 2.0, true);
  auto bests = [&](const httplib::Headers& h) {
    auto r = client_->Get("/api/bests", h);
    EXPECT_TRUE(r && r->status == 200);
    std::map<int, json> by;
    const json body = r ? json::parse(r->body) : json::object();
    for (auto& l : body.value("levels", json::array())) by[l["level"].get<int>()] = l;
    return by;
  };
  auto mine = bests(As(ada));
  // Only levels 1 and 12 qualify: the run on pack:3 was not accepted, and the last board is not a
  // pack board. The size is checked before any lookup because the map's [] adds an empty entry for
  // a level that is not there.
  ASSERT_EQ(mine.size(), 2u) << "pack boards with accepted runs only";
  EXPECT_EQ(mine[1]["best"], 5.0);
  EXPECT_EQ(mine[1]["mine"], 7.5);
  // Bob's 5.0 s beats Ada's 7.5 s, so she is second. On level 12 only Bob has a run, so her entry
  // there has no rank.
  EXPECT_EQ(mine[1]["rank"], 2);
  EXPECT_FALSE(mine[12].contains("rank"));
  auto anyone = bests({});
  EXPECT_EQ(anyone[12]["best"], 9.5);
  EXPECT_FALSE(anyone[1].contains("mine"));
  // Without a token the list is public, but a token nobody holds is refused, not treated as an
  // anonymous call.
  auto r = client_->Get("/api/bests", As(std::string(64, 'f')));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 401);
}

// A client that sends its request a byte a second is never silent for the read timeout; the
// whole-request deadline shuts it anyway, while others are answered meanwhile.
TEST_P(ServerTest, AClientTricklingAByteASecondIsCutOffAtTheDeadline) {
  ServerConfig c;
  c.requestSeconds = 3;
  StartServer(c);
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(uint16_t(server_->port()));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  // 94 bytes, so at one a second the whole request would take about a minute and a half, far past
  // the 3 s deadline.
  const std::string request = "GET /api/levels?page=0 HTTP/1.1\r\nHost: x\r\nX-Slow: " + std::string(40, 'a') + "\r\n\r\n";
  const auto t0 = std::chrono::steady_clock::now();
  bool cut = false;
  for (size_t i = 0; i < request.size() && !cut; ++i) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE would end
    // the whole test program.
    if (send(fd, &request[i], 1, MSG_NOSIGNAL) != 1) cut = true;
    // The poll is both the one-second pause between bytes and the watch for the server closing, so
    // a cut is seen at once and not at the next send.
    pollfd p{fd, POLLIN, 0};
    // A shut connection reads as its end (or an error) at once.
    if (poll(&p, 1, 1000) > 0) {
      char b;
      if (recv(fd, &b, 1, MSG_DONTWAIT) <= 0) cut = true;
    }
    if (i == 1) {
      auto r = client_->Get("/api/levels");
      ASSERT_TRUE(r);
      EXPECT_EQ(r->status, 200) << "others are served while it trickles";
    }
  }
  const double lasted = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  close(fd);
  EXPECT_TRUE(cut) << "the request never reached its end in time";
  // The lower bound shows that the connection was not simply turned away at the start; the upper
  // one allows 3 s of delay past the deadline.
  EXPECT_GT(lasted, 2.5);
  EXPECT_LT(lasted, 6.0);
}

// The parameter also becomes the end of each test's name, so it has to stay alphanumeric.
INSTANTIATE_TEST_SUITE_P(Databases, ServerTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

TEST(ServerMigrations, TwoServersOnOneDatabaseMigrateOnce) {
  const fs::path dir = fs::temp_directory_path() / ("cogwork-mig-" + RandomHex(6));
  fs::create_directories(dir);
  auto a = Db::Open((dir / "s.db").string());
  // Both connections are open before either migrates, like two servers starting together. The
  // second Migrate must accept the schema the first has just made; a version above 0 shows that
  // something was migrated at all.
  auto b = Db::Open((dir / "s.db").string());
  Migrate(*a);
  Migrate(*b);
  EXPECT_EQ(SchemaVersion(*a), SchemaVersion(*b));
  EXPECT_GT(SchemaVersion(*a), 0);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace cw::server
