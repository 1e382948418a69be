/*
 * Runs web requests against small servers on the loopback address and checks result, error text,
 * status, progress and body. A request advances only when it is polled, and at most once per
 * frame, so the tests drive it by beginning frames and asking isDone. Running transfers are
 * counted globally, which is how the tests see that finished, dropped and aborted ones are gone.
 * Reachability is judged from lists of made-up interfaces, and the refusal of an unknown
 * certificate is tested with a TLS server in a child process.
 */
#include "platform/net/WebRequest.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/core/Time.h"
#include "platform/net/Reachability.h"
#include "support/EngineFixture.h"
#include "support/LoopbackHttpServer.h"

namespace {
using Clock = std::chrono::steady_clock;

// Frame time and running transfers are global, so each test starts with the time reset and ends by
// shutting the network down.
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
      // Without a new frame isDone would not poll again, and the loop would wait out its limit.
      Time::BeginFrame(1.0 / 60);
      if (r.isDone()) return true;
      // Gives the loopback server real time to answer between polls.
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
  // The status is the last one received: 302 stays when the redirect leads to a scheme that is not
  // followed, and 0 means that no answer came at all.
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
    // Even a refused connection is not reported at once; the outcome needs at least one poll.
    EXPECT_FALSE(r->isDone());
    ASSERT_TRUE(RunUntilDone(*r));
    EXPECT_EQ(r->result(), c.result);
    EXPECT_EQ(r->error().empty(), c.errorEmpty) << r->error();
    EXPECT_EQ(r->responseCode(), c.status);
    // Progress reaches 1 on failure too, so it means finished and not succeeded.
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
  // The server's body "ok" has two bytes, so a limit of one is just too small.
  tiny.maxBodyBytes = 1;
  auto cut = WebRequest::Get(ok.url(), tiny);
  ASSERT_TRUE(RunUntilDone(*cut));
  // Going over the limit fails the whole request; a shortened body is not passed off as a success.
  EXPECT_EQ(cut->result(), WebResult::ConnectionError);
  EXPECT_FALSE(cut->error().empty());
}

TEST_F(WebRequests, AddressesThatAreNotWebAddressesNeverGoOut) {
  for (std::string url : {"", "example.org", "ftp://example.org/", "file:///etc/passwd", "gopher://x/", "http://",
                          "https://exa mple.org/", "javascript:alert(1)"}) {
    SCOPED_TRACE(url);
    EXPECT_EQ(Net::WebScheme(url), "");
    auto r = WebRequest::Get(url);
    // Done without a single frame, as the address is refused before a transfer starts.
    EXPECT_TRUE(r->isDone());
    EXPECT_EQ(r->result(), WebResult::ConnectionError);
    EXPECT_NE(r->error().find("not an http or https address"), std::string::npos);
  }
  // The scheme comes back in lower case however it was written, so callers can compare it
  // directly.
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
    // The server sends nothing, so progress must not creep up with time or with the number of
    // polls.
    EXPECT_EQ(r->progress(), 0.0f);
  }
  // 250 ms is below the 300 ms limit, so passing shows that the loop did not sit waiting for the
  // timeout.
  EXPECT_LT(Clock::now() - started, std::chrono::milliseconds(250));
  ASSERT_TRUE(RunUntilDone(*r));
  EXPECT_EQ(r->result(), WebResult::ConnectionError);
  // The clock was read just after the request began, so the measured time can fall slightly short
  // of 300 ms; 10 ms are allowed for that.
  EXPECT_GE(Clock::now() - started, std::chrono::milliseconds(290));
}

TEST_F(WebRequests, PollingHappensOncePerFrame) {
  LoopbackHttpServer ok(LoopbackHttpServer::Mode::Ok);
  auto r = WebRequest::Get(ok.url());
  Time::BeginFrame(1.0 / 60);
  r->isDone();  // the frame's one poll
  // Within the same frame nothing advances, however long we wait.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  // 200 ms is ample for a loopback answer, so a request still pending here shows that these calls
  // did not poll.
  for (int i = 0; i < 50; ++i) EXPECT_FALSE(r->isDone());
  ASSERT_TRUE(RunUntilDone(*r));
  EXPECT_EQ(r->result(), WebResult::Success);
}

TEST_F(WebRequests, DroppingOrAbortingARunningRequestEndsItsTransfer) {
  LoopbackHttpServer stall(LoopbackHttpServer::Mode::Stall);
  auto a = WebRequest::Get(stall.url());
  auto b = WebRequest::Get(stall.url());
  EXPECT_EQ(Net::RunningCount(), 2);
  // Destroying the request is enough to end its transfer; no Abort is needed.
  a.reset();
  EXPECT_EQ(Net::RunningCount(), 1);
  b->Abort();
  // Abort takes effect at once, with no frame in between, and the object stays readable for its
  // error.
  EXPECT_TRUE(b->isDone());
  EXPECT_EQ(b->error(), "aborted");
  EXPECT_EQ(Net::RunningCount(), 0);
}

TEST(Reachability, AnyInterfaceOtherThanLoopbackThatIsUpWithAnAddressCounts) {
  // The flags are, in order: up, running with a carrier, loopback, has an address. The last three
  // interfaces each lack something that eth has, so one missing condition is enough to rule an
  // interface out.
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
  // An empty value lifts the override, and the next call looks at the real machine again.
  Net::OverrideReachability(std::nullopt);
  NetworkReachability machine = Net::Reachability();  // whatever this machine has, without a crash
  EXPECT_NE(machine, NetworkReachability::ReachableViaCarrierDataNetwork);
}
}  // namespace

namespace {
// A TLS server on 127.0.0.1 with a certificate made for this run and trusted by nobody:
// `openssl s_server` in a child process, stopped with the test.
class SelfSignedServer {
 public:
  // Any failure on the way returns early and leaves the port at 0, which the test takes as a
  // reason to skip.
  SelfSignedServer() {
    _dir = MakeTempDir("tls");
    std::string key = _dir + "/key.pem", cert = _dir + "/cert.pem";
    std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -days 1 -keyout " + key +
                       " -out " + cert + " >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) return;
    int port = FreePort();
    if (port <= 0) return;
    _pid = ::fork();
    // The child sends its input and output to /dev/null and becomes openssl. If that fails it
    // leaves through _exit, so it never returns into the test program or runs its exit handlers.
    if (_pid == 0) {
      std::string accept = "127.0.0.1:" + std::to_string(port);
      int null = ::open("/dev/null", O_RDWR);
      ::dup2(null, 0), ::dup2(null, 1), ::dup2(null, 2);
      ::execlp("openssl", "openssl", "s_server", "-quiet", "-www", "-accept", accept.c_str(), "-cert", cert.c_str(),
               "-key", key.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // Ready once it accepts a connection (bounded).
    for (int i = 0; i < 300 && _pid > 0; ++i) {
      // The port is published only now, so a nonzero port means that the server has accepted a
      // connection. The loop gives up after 300 tries 10 ms apart, about 3 s.
      if (Accepts(port)) {
        _port = port;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  ~SelfSignedServer() {
    // The check matters because kill with a pid of -1 would signal every process this user may
    // signal. Waiting afterwards reaps the child, so no zombie remains.
    if (_pid > 0) {
      ::kill(_pid, SIGTERM);
      ::waitpid(_pid, nullptr, 0);
    }
    // With an error code remove_all reports failure without throwing a filesystem error, which
    // suits a destructor.
    std::error_code ec;
    std::filesystem::remove_all(_dir, ec);
  }
  int port() const { return _port; }

 private:
  // Binds to port 0, so the system picks an unused port, and reads the number back. The socket is
  // closed before returning so that openssl can bind the port itself; -1 means failure.
  static int FreePort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = -1;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
      port = ntohs(a.sin_port);
    ::close(fd);
    return port;
  }
  // Tries a bare TCP connection and closes it at once; no TLS handshake is made.
  static bool Accepts(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    return ok;
  }
  std::string _dir;
  pid_t _pid = -1;
  int _port = 0;
};

TEST_F(WebRequests, HttpsRefusesACertificateNoTrustedAuthoritySigned) {
  SelfSignedServer server;
  if (server.port() == 0) GTEST_SKIP() << "openssl could not start a test server";
  auto r = WebRequest::Get("https://127.0.0.1:" + std::to_string(server.port()) + "/");
  ASSERT_TRUE(RunUntilDone(*r));
  EXPECT_EQ(r->result(), WebResult::ConnectionError);
  // The text must name the certificate, so that another connection failure, such as a refused
  // port, cannot pass for this one.
  EXPECT_NE(r->error().find("certificate"), std::string::npos) << r->error();
  // The same server over plain http is no web page either: nothing was downgraded to pass.
  auto plain = WebRequest::Get("http://127.0.0.1:" + std::to_string(server.port()) + "/");
  ASSERT_TRUE(RunUntilDone(*plain));
  EXPECT_NE(plain->result(), WebResult::Success);
}
}  // namespace
