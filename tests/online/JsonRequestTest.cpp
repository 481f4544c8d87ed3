// The game's JSON requests against a loopback server: method, body and token arrive, the status
// and answer come back whatever the status, a server that is not there is told as unreached,
// and an answer past the cap is refused.
#include <httplib.h>

#include <chrono>
#include <thread>
#include <gtest/gtest.h>

#include "platform/services/JsonRequest.h"

namespace cw {
namespace {

bool Wait(const JsonRequest& r) {
  for (int i = 0; i < 1000 && !r.done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return r.done();
}

TEST(JsonRequestTest, SendsMethodBodyAndTokenAndTellsUnreachedFromRefused) {
  httplib::Server server;
  server.Put("/api/saves/phone", [](const httplib::Request& req, httplib::Response& res) {
    const bool signedIn = req.get_header_value("Authorization") == "Bearer t0k";
    res.status = signedIn ? 200 : 401;
    res.set_content(signedIn ? "{\"got\":" + req.body + "}" : "{\"error\":\"sign in first\"}", "application/json");
  });
  server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(std::string(JsonRequest::kMaxAnswer + 1, 'x'), "application/json");
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { server.listen_after_bind(); });
  const std::string base = "http://127.0.0.1:" + std::to_string(port);

  JsonRequest put;
  put.Send("PUT", base + "/api/saves/phone", "{\"a\":1}", "application/json", "t0k");
  ASSERT_TRUE(Wait(put));
  EXPECT_TRUE(put.ok());
  EXPECT_EQ(put.body(), "{\"got\":{\"a\":1}}");

  JsonRequest refused;
  refused.Send("PUT", base + "/api/saves/phone", "{}");
  ASSERT_TRUE(Wait(refused));
  EXPECT_TRUE(refused.answered());
  EXPECT_EQ(refused.status(), 401);
  EXPECT_EQ(refused.body(), "{\"error\":\"sign in first\"}");

  JsonRequest big;
  big.Send("GET", base + "/big");
  ASSERT_TRUE(Wait(big));
  EXPECT_FALSE(big.answered());
  EXPECT_NE(big.error().find("longer"), std::string::npos) << big.error();

  server.stop();
  serving.join();
  for (const std::string& url : {base + "/api/saves", std::string("file:///etc/passwd")}) {
    JsonRequest gone;
    gone.Send("GET", url);
    ASSERT_TRUE(Wait(gone));
    EXPECT_FALSE(gone.answered()) << url;
    EXPECT_FALSE(gone.error().empty()) << url;
  }
}

}  // namespace
}  // namespace cw
