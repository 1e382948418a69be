#include "platform/net/WebRequest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/core/Time.h"
#include "platform/net/Reachability.h"
#include "support/LoopbackHttpServer.h"

namespace {
using Clock = std::chrono::steady_clock;

class WebRequests : public ::testing::Test {
 protected:
  void SetUp() override { Time::Reset(); }
  void TearDown() override {
    Net::Shutdown();
    Time::Reset();
  }
  // Frames (each a poll) until the request is done or `limit` of real time has passed.
  static bool RunUntilDone(WebRequest& r, std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
    auto end = Clock::now() + limit;
    while (Clock::now() < end) {
      Time::BeginFrame(1.0 / 60);
      if (r.isDone()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return r.isDone();
  }
};

TEST_F(WebRequests, AnswersFromALoopbackServerGiveTheirResult) {
  LoopbackHttpServer ok(LoopbackHttpServer::Mode::Ok);
  LoopbackHttpServer missing(LoopbackHttpServer::Mode::NotFound);
  LoopbackHttpServer sameScheme(LoopbackHttpServer::Mode::Redirect, ok.url());
  LoopbackHttpServer otherScheme(LoopbackHttpServer::Mode::Redirect, "ftp://127.0.0.1/");
  struct Case {
    std::string url;
    WebResult result;
    bool errorEmpty;
    long status;
  } cases[] = {
      {ok.url(), WebResult::Success, true, 200},
      {missing.url(), WebResult::ProtocolError, false, 404},
      {sameScheme.url(), WebResult::Success, true, 200},  // followed to the Ok server
      {otherScheme.url(), WebResult::ConnectionError, false, 302},
      {LoopbackHttpServer::RefusingUrl(), WebResult::ConnectionError, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    auto r = WebRequest::Get(c.url);
    EXPECT_FALSE(r->isDone());
    ASSERT_TRUE(RunUntilDone(*r));
    EXPECT_EQ(r->result(), c.result);
    EXPECT_EQ(r->error().empty(), c.errorEmpty) << r->error();
    EXPECT_EQ(r->responseCode(), c.status);
    EXPECT_EQ(r->progress(), 1.0f);
  }
  EXPECT_EQ(Net::RunningCount(), 0);
}

TEST_F(WebRequests, TheBodyIsKeptUpToItsLimit) {
  LoopbackHttpServer ok(LoopbackHttpServer::Mode::Ok);
  auto whole = WebRequest::Get(ok.url());
  ASSERT_TRUE(RunUntilDone(*whole));
  EXPECT_EQ(whole->body(), "ok");
  WebLimits tiny;
  tiny.maxBodyBytes = 1;
  auto cut = WebRequest::Get(ok.url(), tiny);
  ASSERT_TRUE(RunUntilDone(*cut));
  EXPECT_EQ(cut->result(), WebResult::ConnectionError);
  EXPECT_FALSE(cut->error().empty());
}

TEST_F(WebRequests, AddressesThatAreNotWebAddressesNeverGoOut) {
  for (std::string url : {"", "example.org", "ftp://example.org/", "file:///etc/passwd", "gopher://x/", "http://",
                          "https://exa mple.org/", "javascript:alert(1)"}) {
    SCOPED_TRACE(url);
    EXPECT_EQ(Net::WebScheme(url), "");
    auto r = WebRequest::Get(url);
    EXPECT_TRUE(r->isDone());
    EXPECT_EQ(r->result(), WebResult::ConnectionError);
    EXPECT_NE(r->error().find("not an http or https address"), std::string::npos);
  }
  EXPECT_EQ(Net::WebScheme("HTTPS://example.org/"), "https");
  EXPECT_EQ(Net::WebScheme("http://127.0.0.1:8080/"), "http");
  EXPECT_EQ(Net::RunningCount(), 0);
}

TEST_F(WebRequests, AStalledServerKeepsTheRequestPendingAtNoProgressUntilItsTimeLimit) {
  LoopbackHttpServer stall(LoopbackHttpServer::Mode::Stall);
  WebLimits limits;
  limits.totalTimeoutMs = 300;
  auto r = WebRequest::Get(stall.url(), limits);
  auto started = Clock::now();
  // Polling many frames in a row never blocks: 200 frames pass in far less than the limit.
  for (int i = 0; i < 200; ++i) {
    Time::BeginFrame(1.0 / 60);
    EXPECT_FALSE(r->isDone());
    EXPECT_EQ(r->progress(), 0.0f);
  }
  EXPECT_LT(Clock::now() - started, std::chrono::milliseconds(250));
  ASSERT_TRUE(RunUntilDone(*r));
  EXPECT_EQ(r->result(), WebResult::ConnectionError);
  EXPECT_GE(Clock::now() - started, std::chrono::milliseconds(290));
}

TEST_F(WebRequests, PollingHappensOncePerFrame) {
  LoopbackHttpServer ok(LoopbackHttpServer::Mode::Ok);
  auto r = WebRequest::Get(ok.url());
  Time::BeginFrame(1.0 / 60);
  r->isDone();  // the frame's one poll
  // Within the same frame nothing advances, however long we wait.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  for (int i = 0; i < 50; ++i) EXPECT_FALSE(r->isDone());
  ASSERT_TRUE(RunUntilDone(*r));
  EXPECT_EQ(r->result(), WebResult::Success);
}

TEST_F(WebRequests, DroppingOrAbortingARunningRequestEndsItsTransfer) {
  LoopbackHttpServer stall(LoopbackHttpServer::Mode::Stall);
  auto a = WebRequest::Get(stall.url());
  auto b = WebRequest::Get(stall.url());
  EXPECT_EQ(Net::RunningCount(), 2);
  a.reset();
  EXPECT_EQ(Net::RunningCount(), 1);
  b->Abort();
  EXPECT_TRUE(b->isDone());
  EXPECT_EQ(b->error(), "aborted");
  EXPECT_EQ(Net::RunningCount(), 0);
}

TEST(Reachability, AnyInterfaceOtherThanLoopbackThatIsUpWithAnAddressCounts) {
  NetInterface lo{"lo", true, true, true, true};
  NetInterface eth{"eth0", true, true, false, true};
  NetInterface down{"eth1", false, false, false, true};
  NetInterface noCarrier{"wlan0", true, false, false, true};
  NetInterface noAddress{"eth2", true, true, false, false};
  struct Case {
    std::vector<NetInterface> interfaces;
    NetworkReachability expected;
  } cases[] = {
      {{}, NetworkReachability::NotReachable},
      {{lo}, NetworkReachability::NotReachable},
      {{lo, down, noCarrier, noAddress}, NetworkReachability::NotReachable},
      {{lo, eth}, NetworkReachability::ReachableViaLocalAreaNetwork},
      {{down, eth}, NetworkReachability::ReachableViaLocalAreaNetwork},
  };
  for (const Case& c : cases) EXPECT_EQ(Net::ReachabilityOf(c.interfaces), c.expected);

  Net::OverrideReachability(NetworkReachability::NotReachable);
  EXPECT_EQ(Net::Reachability(), NetworkReachability::NotReachable);
  Net::OverrideReachability(std::nullopt);
  NetworkReachability machine = Net::Reachability();  // whatever this machine has, without a crash
  EXPECT_NE(machine, NetworkReachability::ReachableViaCarrierDataNetwork);
}
}  // namespace
