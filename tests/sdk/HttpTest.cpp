// The HTTP client and the older request class, over real sockets against the publisher server on loopback.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "PublisherServer.h"
#include "engine/core/Node.h"
#include "engine/threads/MainThreadQueue.h"
#include "sdk/SdkFixture.h"
#include "sdk/corelib/MainQueue.h"
#include "sdk/net/HttpClient.h"
#include "sdk/net/HttpRequestManager.h"
#include "support/LogGuard.h"

namespace chalk {
namespace {

using LumoraCore::HttpClient;
using LumoraCore::HttpForm;
using LumoraCore::HttpHeaders;
using LumoraCore::HttpRet;

// What a callback saw, read inside the callback.
struct Seen {
  // A failed connection reports code 0, so -1 can only mean that the callback has not run.
  int code = -1;
  bool ok = false;
  std::string text, msg, url;
  int calls = 0;
};

// Installs the callback after the request has been created, which works because the tests deliver
// results only while they pump frames. The callback holds a reference, so `seen` must outlive the
// request. The text is copied inside the callback because a result's body is gone afterwards.
HttpClient* Expect(HttpClient* client, Seen& seen) {
  client->m_callBack = [&seen](const HttpRet& ret) {
    seen.code = ret.code;
    seen.ok = ret.isOk();
    seen.text = ret.text();
    seen.msg = ret.msg;
    seen.url = ret.url;
    ++seen.calls;
  };
  return client;
}

// A port on loopback that nobody listens on.
int ClosedPort() {
  // The port stays 0 in the zeroed address, so bind lets the system pick a free one and
  // getsockname reads it back. The socket never listens and is closed before the port is used, so
  // a connection to it is refused.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) ADD_FAILURE() << "bind failed";
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  // The socket API keeps the port in network byte order, while the URL needs the host's number.
  return ntohs(address.sin_port);
}

class HttpTest : public test::SdkFixture {
 protected:
  void SetUp() override {
    test::SdkFixture::SetUp();
    publisher::ServerOptions options;
    // The delay sits between two limits: longer than the time-out of 1 in the slow request test,
    // so that request fails, and shorter than the 2800 ms wait in the destroyed object test, so
    // the late answer falls inside that wait.
    options.slowMilliseconds = 2500;
    server = std::make_unique<publisher::PublisherServer>(options);
    ASSERT_TRUE(server->Start());
  }
  void TearDown() override { server->Stop(); }
  std::string Url(const std::string& path) const { return server->BaseUrl() + path; }
  // Frames with the main-thread queue drained, a little real time apart, until `done` or about 10 s.
  template <class Done>
  bool Pump(Done done) {
    // The condition is checked after a drain and a frame, so even one that already holds costs one
    // round. The sleep gives the server and network real time, which frames alone do not.
    for (int i = 0; i < 2000; ++i) {
      SdkMainQueue().Drain();
      Frames(1);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  bool Called(const Seen& seen) {
    return Pump([&] { return seen.calls > 0; });
  }
  std::unique_ptr<publisher::PublisherServer> server;
};

TEST_F(HttpTest, EachKindSendsItsMethodBodyAndDefaultHeaders) {
  struct Case {
    const char* name;
    std::function<HttpClient*(const std::string&)> make;
    const char* method;
    const char* body;
    // An empty optional means that the header must be absent from the request, not that it is left
    // unchecked.
    std::optional<std::string> contentType, accept;
  };
  // The values contain a space, an ampersand and an equals sign, so unescaped they would change
  // the form's structure. The expected body has %20, %26 and %3D in their places.
  HttpForm form;
  form.AddField("name", "chalk & co");
  form.AddField("code", "a=1");
  const Case cases[] = {
      {"get", [](auto& url) { return HttpClient::Get(url, nullptr); }, "GET", "",
       "application/json;charset=utf-8", "application/json"},
      {"raw post", [](auto& url) { return HttpClient::Post(url, std::string(R"({"a":1})"), nullptr); },
       "POST", R"({"a":1})", "application/json", std::nullopt},
      {"form post", [&](auto& url) { return HttpClient::Post(url, form, nullptr); }, "POST",
       "name=chalk%20%26%20co&code=a%3D1", "application/x-www-form-urlencoded", std::nullopt},
      {"put", [](auto& url) { return HttpClient::Put(url, std::string("bytes"), nullptr); }, "PUT", "bytes",
       "application/json;charset=utf-8", "application/json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Seen seen;
    Expect(c.make(Url("/echo")), seen);
    ASSERT_TRUE(Called(seen));
    EXPECT_EQ(seen.code, 200);
    EXPECT_TRUE(seen.ok);
    auto echo = nlohmann::json::parse(seen.text);
    EXPECT_EQ(echo["method"], c.method);
    EXPECT_EQ(echo["body"].get<std::string>(), c.body);
    // The contains check comes first because indexing a missing key yields a null value, and
    // reading that as a string would throw.
    auto header = [&](const char* name) -> std::optional<std::string> {
      if (!echo["headers"].contains(name)) return std::nullopt;
      return echo["headers"][name].get<std::string>();
    };
    EXPECT_EQ(header("Content-Type"), c.contentType);
    EXPECT_EQ(header("Accept"), c.accept);
    // With an Expect header, a client may hold its body back until the server sends an interim
    // answer.
    EXPECT_EQ(header("Expect"), std::nullopt);
  }
  // HEAD: the status, no body.
  Seen head;
  Expect(HttpClient::Head(Url("/echo"), nullptr), head);
  ASSERT_TRUE(Called(head));
  EXPECT_EQ(head.code, 200);
  EXPECT_EQ(head.text, "");
}

TEST_F(HttpTest, CallerHeadersAreSentExactly) {
  Seen seen;
  // A header map given by the caller replaces the defaults instead of being merged with them, so
  // the two checks for absent headers matter as much as the one for the token.
  Expect(HttpClient::Get(Url("/echo"), nullptr, HttpHeaders{{"X-Token", "t1"}}), seen);
  ASSERT_TRUE(Called(seen));
  auto headers = nlohmann::json::parse(seen.text)["headers"];
  EXPECT_EQ(headers["X-Token"], "t1");
  EXPECT_FALSE(headers.contains("Accept"));
  EXPECT_FALSE(headers.contains("Content-Type"));
}

TEST_F(HttpTest, AFailureIsRetriedOnceThenReportedWithOneWarning) {
  test::ExpectLog("errorCode:500");
  Seen seen;
  // The query makes the server answer 500, while its request count goes by the path alone. A path
  // used by no other request keeps the count of 2 exact.
  HttpClient* client = Expect(HttpClient::Get(Url("/echo/twice?status=500"), nullptr), seen);
  // The reference turns false once the node is destroyed, which a raw pointer could not show.
  Ref<Node> node(client->GetNode());
  ASSERT_TRUE(Called(seen));
  EXPECT_EQ(server->Requests("/echo/twice"), 2);
  EXPECT_EQ(seen.code, 500);
  EXPECT_FALSE(seen.ok);
  EXPECT_EQ(seen.text, "");
  EXPECT_EQ(seen.msg, "HTTP/1.1 500");
  EXPECT_EQ(seen.url, Url("/echo/twice?status=500"));
  int warnings = 0;
  // Adds one for each line that holds the complete prefix. Two failed attempts must still give a
  // sum of 1, so the first failure has to stay silent.
  for (const std::string& line : test::LoggedProblems())
    warnings += line.find("===[HttpClient.IGet]==[" + Url("/echo/twice?status=500") +
                          "] errorCode:500 error:") != std::string::npos;
  EXPECT_EQ(warnings, 1);
  Frames(1);
  EXPECT_FALSE(node) << "the request's object is gone after its callback";
}

TEST_F(HttpTest, ASecondAttemptThatSucceedsIsAllTheCallerSees) {
  Seen seen;
  // The first attempt gets 500 and the second 200. The body is sent again with the retry.
  Expect(HttpClient::Post(Url("/echo/flaky?status=500&then=200"), std::string("x"), nullptr), seen);
  ASSERT_TRUE(Called(seen));
  EXPECT_EQ(server->Requests("/echo/flaky"), 2);
  EXPECT_EQ(seen.code, 200);
  EXPECT_EQ(seen.calls, 1);
  // A failure that the retry makes good leaves no warning.
  EXPECT_TRUE(test::LoggedProblems().empty());
}

TEST_F(HttpTest, StatusesAndTheBufferLifetime) {
  Seen noContent;
  Expect(HttpClient::Get(Url("/echo?status=204"), nullptr), noContent);
  ASSERT_TRUE(Called(noContent));
  // Success covers more than code 200: a 204 without a body is fine too.
  EXPECT_TRUE(noContent.ok);
  EXPECT_EQ(noContent.text, "");
  // A kept result loses its body once the callback has returned, unless it was read inside.
  std::optional<HttpRet> kept, keptRead;
  int calls = 0;
  HttpClient::Get(Url("/echo"), [&](const HttpRet& ret) {
    kept = ret;
    keptRead = ret;
    (void)keptRead->text();
    ++calls;
  });
  ASSERT_TRUE(Pump([&] { return calls > 0; }));
  EXPECT_EQ(kept->text(), "");
  EXPECT_NE(keptRead->text(), "");
  // The plain form of a result.
  HttpRet plain("u", "body");
  // This form is given no status code, and still counts as a success.
  EXPECT_TRUE(plain.isOk());
  EXPECT_EQ(plain.text(), "body");
}

TEST_F(HttpTest, SlowGarbledAndRefusedAnswers) {
  // Matches the warnings of both the refused and the slow request, since neither gets a status and
  // both report code 0.
  test::ExpectLog("errorCode:0");
  // Garbled text is still a successful answer: judging it is the caller's work.
  Seen garbled;
  Expect(HttpClient::Get(Url("/garbled/checktime"), nullptr), garbled);
  // Nobody listening: both attempts fail at once.
  Seen refused;
  const std::string closed = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x";
  Expect(HttpClient::Get(closed, nullptr), refused);
  // Slower than the time-out: both attempts time out.
  Seen slow;
  Expect(HttpClient::Get(Url("/slow/echo"), 1, nullptr), slow);
  // The three requests run side by side, so the wait is as long as the slowest one, which is the
  // request that times out twice.
  ASSERT_TRUE(Pump([&] { return garbled.calls && refused.calls && slow.calls; }));
  EXPECT_TRUE(garbled.ok);
  EXPECT_NE(garbled.text.find("not an answer"), std::string::npos);
  EXPECT_EQ(refused.code, 0);
  EXPECT_FALSE(refused.ok);
  EXPECT_FALSE(refused.msg.empty());
  EXPECT_EQ(slow.code, 0);
  // Leaving out the first letter lets both "Timeout" and "timeout" match.
  EXPECT_NE(slow.msg.find("imeout"), std::string::npos) << slow.msg;
  EXPECT_EQ(server->Requests("/slow/echo"), 2);
}

TEST_F(HttpTest, AnObjectDestroyedInFlightCallsNobody) {
  Seen seen;
  HttpClient* client = Expect(HttpClient::Get(Url("/slow/echo"), nullptr), seen);
  Ref<Node> node(client->GetNode());
  // The node is destroyed only after the server has counted the request. Destroying it earlier
  // could test a request that was never sent.
  ASSERT_TRUE(Pump([&] { return server->Requests("/slow/echo") > 0; }));
  node->Destroy();
  // Past the slow answer's time: nothing comes back.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2800);
  // The result of Pump does not matter here; it only keeps queue and frames running so that a late
  // callback would have its chance.
  Pump([&] { return std::chrono::steady_clock::now() > until; });
  EXPECT_EQ(seen.calls, 0);
}

// --- the older request class

struct Reply {
  // The defaults differ from what the answers carry, so a test can tell a decoded reply from an
  // untouched one. "unset" also differs from a field sent as empty text.
  int a = 0;
  std::string b = "unset";
  FIELDS(a, b)
};

class HttpRequestManagerTest : public HttpTest {
 protected:
  std::vector<Reply> replies;
  std::function<void(Reply)> Collect() {
    // Replies are stored in order of arrival, which need not be the order of the requests.
    return [this](const Reply& reply) { replies.push_back(reply); };
  }
};

TEST_F(HttpRequestManagerTest, DecodesBase64JsonIntoTheType) {
  auto& manager = HttpRequestManager::Instance();
  manager.Request<Reply>(Url("/b64?text=%7B%22a%22%3A3%2C%22b%22%3A%22x%22%7D"), Collect());
  manager.Request<Reply>(Url("/b64?text=%7B%7D"), Collect());
  ASSERT_TRUE(Pump([&] { return replies.size() == 2; }));
  // Both requests are in flight together, so either may finish first. Sorting by falling `a` puts
  // the reply with 3 ahead of the one with 0.
  std::sort(replies.begin(), replies.end(), [](const Reply& l, const Reply& r) { return l.a > r.a; });
  EXPECT_EQ(replies[0].a, 3);
  EXPECT_EQ(replies[0].b, "x");
  EXPECT_EQ(replies[1].a, 0);  // an empty object keeps the defaults
  EXPECT_EQ(replies[1].b, "unset");
}

TEST_F(HttpRequestManagerTest, TimeOutGivesTheDefaultThenTheRetrySucceeds) {
  test::ExpectLog("Request Server Failled : OverTime!");
  auto& manager = HttpRequestManager::Instance();
  // The server keeps the first answer back until told: only frame time decides the time-out.
  manager.Request<Reply>(Url("/b64?hold=first&text=%7B%22a%22%3A5%7D"), Collect(), true, true);
  // Held only once it has arrived (real time, no frames): the retry must not be the one held.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Sleeps without running frames, so the manager's time-out, which counts frame time, does not
  // advance here.
  while (server->Requests("/b64") == 0 && std::chrono::steady_clock::now() < limit)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_EQ(server->Requests("/b64"), 1);
  // At 60 frames a second, 590 frames are about 9.83 s, just short of the limit. The 40 that
  // follow bring the total to 630, or 10.5 s.
  Frames(590);  // 9.8 s
  EXPECT_TRUE(replies.empty());
  Frames(40);  // past 10 s: the default, and the retry starts (its answer may come in these frames)
  ASSERT_GE(replies.size(), 1u);
  EXPECT_EQ(replies[0].a, 0);
  EXPECT_EQ(replies[0].b, "unset");
  // The first answer, late now, is ignored.
  server->ReleaseHeld();
  ASSERT_TRUE(Pump([&] { return replies.size() == 2; }));
  EXPECT_EQ(replies[1].a, 5);
  // Two requests and two replies: the default from the time-out, then the answer to the retry.
  EXPECT_EQ(server->Requests("/b64"), 2);
  // Keeps pumping for another 300 ms, because a reply wrongly taken from the released first
  // request would show up only now, as a third entry.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  Pump([&] { return std::chrono::steady_clock::now() > until; });
  EXPECT_EQ(replies.size(), 2u);
}

TEST_F(HttpRequestManagerTest, FailuresWithoutDefaultsAndBadAnswers) {
  test::ExpectLog("Request Server Failled : HTTP/1.1 500");
  test::ExpectLog("is not Base64");
  auto& manager = HttpRequestManager::Instance();
  // Without the two extra flags of the time-out test, a failure neither calls back with a default
  // reply nor starts over.
  manager.Request<Reply>(Url("/fail/checktime"), Collect());
  manager.Request<Reply>(Url("/garbled/checktime"), Collect());
  // No callback is expected, so the number of open requests is the only sign that both have ended.
  ASSERT_TRUE(Pump([&] { return manager.InFlight() == 0; }));
  EXPECT_TRUE(replies.empty());
}

}  // namespace
}  // namespace chalk
