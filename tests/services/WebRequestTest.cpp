/*
 * Checks web requests from the address up to the callback: parsing a URL, fetching it with
 * CurlGet, and WebRequest, which fetches on a worker thread and delivers results during
 * World::Frame. Small servers on the loopback address supply the replies, so no outside host is
 * contacted. WebRequest sends only to addresses covered by the configured one, and that setting is
 * shared, so tests that change it must reset it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "LocalHttpServer.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/services/native/CurlGet.h"
#include "engine/services/WebRequest.h"

using namespace engine;

namespace {

TEST(HttpUrlTest, ParsesWhatARequestNeeds) {
  struct Case {
    const char* url;
    const char* host;
    uint16_t port;
    const char* target;
  };
  // The scheme and host ignore case while the path keeps it. The part after '#' is dropped, IPv6
  // brackets are removed from the host, a missing port becomes 80 or 443, and a query without a
  // path gets a '/' in front.
  const Case cases[] = {
      {"http://example.org", "example.org", 80, "/"},
      {"HTTP://Example.ORG:8080/Wiki/Page?x=1#top", "example.org", 8080, "/Wiki/Page?x=1"},
      {"http://127.0.0.1:9/", "127.0.0.1", 9, "/"},
      {"http://[::1]:8000/a", "::1", 8000, "/a"},
      {"http://host?q=1", "host", 80, "/?q=1"},
      {"https://example.org/a", "example.org", 443, "/a"},
      {"HTTPS://example.org:8443", "example.org", 8443, "/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    const HttpUrl url = HttpUrl::Parse(c.url);
    EXPECT_EQ(url.host, c.host);
    EXPECT_EQ(url.port, c.port);
    EXPECT_EQ(url.target, c.target);
  }
  // Text leaves out the port when it is the scheme's default, so :80 disappears while 8443 stays.
  EXPECT_EQ(HttpUrl::Parse("HTTP://Example.ORG:80/Wiki?x=1#top").Text(), "http://example.org/Wiki?x=1");
  EXPECT_EQ(HttpUrl::Parse("https://[::1]:8443?q").Text(), "https://[::1]:8443/?q");
}

TEST(HttpUrlTest, RefusesAddressesThatCouldBendTheRequest) {
  // Each address is paired with a word its error must contain. Ports run from 1 to 65535, so 0 and
  // 65536 lie just outside. A line break in the target would begin a new header line in the
  // request.
  const std::pair<const char*, const char*> cases[] = {
      {"ftp://example.org/", "http:// or https://"},
      {"httpx://example.org/", "http:// or https://"},
      {"http://", "host name"},
      {"http://user@example.org/", "host name"},
      {"http://exa mple.org/", "host name"},
      {"http://example.org:0/", "port"},
      {"http://example.org:65536/", "port"},
      {"http://example.org:80x/", "port"},
      {"http://example.org:/", "port"},
      {"http://example.org/a b", "spaces"},
      {"http://example.org/a\r\nHost: evil", "control"},
      {"http://[::1/", "']'"},
  };
  for (const auto& [url, expected] : cases) {
    SCOPED_TRACE(url);
    try {
      HttpUrl::Parse(url);
      // Records the failure without leaving the test, so the remaining addresses are still tried.
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
    }
  }
}

TEST(HttpUrlTest, ConfiguredAddressCoversOnlyItsOwnPaths) {
  const HttpUrl api = HttpUrl::Parse("http://127.0.0.1:8080/api");
  // The match must end at a path boundary: /api/levels and /api?x=1 are below /api, but /apix only
  // starts with the same letters. Scheme, host and port must be equal.
  const std::pair<const char*, bool> cases[] = {
      {"http://127.0.0.1:8080/api", true},
      {"http://127.0.0.1:8080/api/levels?x=1", true},
      {"http://127.0.0.1:8080/api?x=1", true},
      {"http://127.0.0.1:8080/apix", false},
      {"http://127.0.0.1:8080/", false},
      {"http://127.0.0.1:8081/api", false},
      {"http://127.0.0.1.evil.org:8080/api", false},
      {"https://127.0.0.1:8080/api", false},
  };
  for (const auto& [url, covered] : cases) EXPECT_EQ(api.Covers(HttpUrl::Parse(url)), covered) << url;
  // An address without a path stands for '/', which covers the whole host.
  EXPECT_TRUE(HttpUrl::Parse("http://host").Covers(HttpUrl::Parse("http://HOST/anything")));
}

TEST(CurlGetTest, ReadsLengthDelimitedChunkedRedirectedAndErrorReplies) {
  // Eight replies serve seven calls, because the redirect uses two connections. The chunked body
  // joins a chunk of 4 and one of 6 characters into "Wiki page!". The reply that promises 50 bytes
  // but sends 5 must fail and not pass as a short body.
  LocalHttpServer server({
      "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello",
      "HTTP/1.1 200 OK\r\ntransfer-encoding: Chunked\r\n\r\n4;ext=1\r\nWiki\r\n6\r\n page!\r\n0\r\n\r\n",
      "HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\ngone",
      "HTTP/1.0 200 OK\r\n\r\nuntil close",
      "HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\nshort",
      "not http at all\r\n\r\n",
      "HTTP/1.1 302 Found\r\nLocation: /moved\r\nContent-Length: 0\r\n\r\n",
      "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nmoved",
  });
  struct Expected {
    WebResult result;
    int32_t status;
    const char* body;
    const char* error;
  };
  const Expected expected[] = {
      {WebResult::Success, 200, "hello", ""},
      {WebResult::Success, 200, "Wiki page!", ""},
      {WebResult::ProtocolError, 404, "gone", "answered 404"},
      {WebResult::Success, 200, "until close", ""},
      {WebResult::ConnectionError, 0, "", "transfer closed"},
      {WebResult::ConnectionError, 0, "", ""},
      {WebResult::Success, 200, "moved", ""},
  };
  for (const Expected& e : expected) {
    const WebResponse response = CurlGet(HttpUrl::Parse(server.Url("/wiki/Page?id=3")), {});
    SCOPED_TRACE(e.body);
    EXPECT_EQ(response.result, e.result) << response.error;
    EXPECT_EQ(response.status, e.status);
    EXPECT_EQ(response.body, e.body);
    // An empty expected text is found in any string, so those rows do not check the message.
    EXPECT_NE(response.error.find(e.error), std::string::npos) << response.error;
  }
  // The server records a request before it replies, so once the last reply has arrived all the
  // requests are in the list.
  const std::string& request = server.Requests().front();
  EXPECT_TRUE(request.starts_with("GET /wiki/Page?id=3 HTTP/1.1\r\n")) << request;
  EXPECT_NE(request.find("\r\nHost: 127.0.0.1:" + std::to_string(server.Port()) + "\r\n"), std::string::npos);
  EXPECT_TRUE(server.Requests().back().starts_with("GET /moved HTTP/1.1\r\n")) << server.Requests().back();
}

TEST(CurlGetTest, TooLargeSlowAndAbandonedRepliesEndTheTransfer) {
  LocalHttpServer server({"HTTP/1.1 200 OK\r\nContent-Length: 4000\r\n\r\n" + std::string(4000, 'x')});
  WebGetLimits small;
  small.maxResponseBytes = 1000;
  // The body of 4000 bytes is over the limit of 1000, so the transfer is given up.
  const WebResponse large = CurlGet(HttpUrl::Parse(server.Url("/")), {}, small);
  EXPECT_EQ(large.result, WebResult::ConnectionError);
  EXPECT_NE(large.error.find("larger than 1000 bytes"), std::string::npos) << large.error;

  SilentServer silent;
  WebGetLimits quick;
  quick.timeout = std::chrono::milliseconds(200);
  const WebResponse slow = CurlGet(HttpUrl::Parse(silent.Url()), {}, quick);
  EXPECT_EQ(slow.result, WebResult::ConnectionError);
  // The first letter is left out so that either capitalisation matches.
  EXPECT_NE(slow.error.find("imed out"), std::string::npos) << slow.error;
  // The callback says at once that the caller has lost interest, which must end the wait for a
  // server that never answers.
  const WebResponse abandoned = CurlGet(HttpUrl::Parse(silent.Url()), [] { return true; });
  EXPECT_EQ(abandoned.result, WebResult::ConnectionError);
  EXPECT_EQ(abandoned.error, "abandoned");
}

TEST(CurlGetTest, ClosedPortIsAConnectionError) {
  uint16_t closedPort = 0;
  {
    // With no replies to give, the server's thread ends at once and the destructor closes the
    // socket. The port was just in use, but now nobody listens on it.
    LocalHttpServer finished({});
    closedPort = finished.Port();
  }
  const WebResponse response = CurlGet(HttpUrl::Parse("http://127.0.0.1:" + std::to_string(closedPort) + "/"), {});
  EXPECT_EQ(response.result, WebResult::ConnectionError);
  EXPECT_NE(response.error.find("onnect"), std::string::npos) << response.error;
}

class WebRequestTest : public ::testing::Test {
 protected:
  // The configured address outlives the test, so it is reset for the next one.
  void TearDown() override { WebRequest::Configure(""); }

  // Runs frames until the request is done; the worker thread needs real time.
  void RunUntilDone(const WebRequest& request) {
    // At most 5000 rounds with a sleep of at least 1 ms, so a request that hangs fails after some
    // seconds instead of blocking the run.
    for (int i = 0; i < 5000 && !request.IsDone(); ++i) {
      world.Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A failure here leaves only this helper; the calling test goes on with its next line.
    ASSERT_TRUE(request.IsDone());
  }

  World world;
};

TEST_F(WebRequestTest, UnconfiguredRequestCompletesAtTheNextFrameWithoutSending) {
  std::vector<WebResult> heard;
  auto request = WebRequest::Get("http://example.org/wiki", [&](const WebResponse& r) { heard.push_back(r.result); });
  // Callers can finish storing the returned request before their callback runs.
  EXPECT_FALSE(request->IsDone()) << "the result never arrives inside Get";
  EXPECT_TRUE(heard.empty());
  world.Frame();
  EXPECT_TRUE(request->IsDone());
  EXPECT_EQ(heard, std::vector<WebResult>{WebResult::NotConfigured});
  EXPECT_NE(request->Response().error.find("no address is configured"), std::string::npos);
  world.Frame();
  EXPECT_EQ(heard.size(), 1u) << "delivered once";
}

TEST_F(WebRequestTest, ConfiguredAddressIsTheOnlyPlaceRequestsGo) {
  LocalHttpServer server({"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"});
  WebRequest::Configure(server.Url("/api"));
  auto outside = WebRequest::Get("http://example.org/api");
  auto malformed = WebRequest::Get("not a url");
  auto inside = WebRequest::Get(server.Url("/api/status"));
  // The server's destructor waits until its one reply is used, so this request has to reach it or
  // the test would hang there. The two refused requests need no waiting of their own.
  RunUntilDone(*inside);
  EXPECT_EQ(inside->Response().result, WebResult::Success);
  EXPECT_EQ(inside->Response().body, "ok");
  EXPECT_EQ(outside->Response().result, WebResult::NotConfigured);
  EXPECT_NE(outside->Response().error.find("outside the configured web address"), std::string::npos);
  EXPECT_EQ(malformed->Response().result, WebResult::ConnectionError);
  EXPECT_NE(malformed->Response().error.find("http://"), std::string::npos);
  EXPECT_THROW(WebRequest::Configure("ftp://example.org"), std::invalid_argument);
}

// Asks for a page in its first Update and goes away in the same frame.
class ShortLivedFetcher final : public Component {
  ENGINE_COMPONENT(ShortLivedFetcher)
 public:
  void Update() override {
    // Both pointers must be set before the first frame, since this line follows them unchecked.
    // They lead to variables of the test, which outlive the component.
    if (*sent) return;
    *sent = WebRequest::Get(*this, "http://example.org/", [this](const WebResponse&) { ++*calls; });
    // The object goes away when the frame ends, before the answer is delivered. The callback
    // captures this component, so it may run only while its owner, passed as the first argument,
    // still exists.
    Destroy(GetGameObject());
  }
  std::shared_ptr<WebRequest>* sent = nullptr;
  int* calls = nullptr;
};

TEST_F(WebRequestTest, CallbackIsSkippedOnceItsOwnerIsGoneOrTheRequestIsDisposed) {
  int calls = 0;
  std::shared_ptr<WebRequest> owned;
  auto& fetcher = world.CreateObject("GetWebPage").AddComponent<ShortLivedFetcher>();
  fetcher.calls = &calls;
  fetcher.sent = &owned;
  auto disposed = WebRequest::Get("http://example.org/", [&](const WebResponse&) { ++calls; });
  disposed->Dispose();
  world.Frame();  // the fetcher asks, then is destroyed at the end of the frame
  world.Frame();
  ASSERT_TRUE(owned);
  // The request still completes; only the callback is left out.
  EXPECT_TRUE(owned->IsDone());
  EXPECT_TRUE(disposed->IsDone());
  EXPECT_EQ(calls, 0);
}

TEST(WebRequestShutdownTest, EndingTheWorldAbandonsARequestInFlight) {
  SilentServer silent;
  const std::string url = silent.Url();
  WebRequest::Configure(url);
  int calls = 0;
  // Declared outside the block so that the request can be inspected after the world has ended.
  std::shared_ptr<WebRequest> request;
  {
    World world;
    request = WebRequest::Get(url, [&](const WebResponse&) { ++calls; });
    world.Frame();
  }  // the worker stops waiting and nothing is delivered into a world that is gone
  // Results are delivered by frames, and no more will come, so the request stays unfinished.
  EXPECT_FALSE(request->IsDone());
  EXPECT_EQ(calls, 0);
  // This test does not use the fixture, so it resets the address itself.
  WebRequest::Configure("");
}

}  // namespace
