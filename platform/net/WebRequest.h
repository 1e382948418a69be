// Web requests over libcurl's multi interface: a GET that runs in the background while the game
// goes on, polled at most once per frame and never blocking it. Used by the internet checks;
// depends on libcurl (loaded at the first request, not linked) and platform/core (Time, for the
// frame count).
//
//   auto request = WebRequest::Get(address);
//   ...each frame: if (request->isDone()) { request->error() is empty on success }
//
// Safety: only http and https addresses are fetched; https verifies the peer's certificate and
// host name against the system's certificate store; a redirect is followed only to the same
// scheme (at most a few hops); connecting and the whole transfer are bounded in time; the body
// kept is bounded in size. The answer's content is kept only for callers that want it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

enum class WebResult {
  InProgress,
  Success,
  ConnectionError,  // no answer: refused, unreachable, timed out, bad certificate, bad address
  ProtocolError,    // an answer with an HTTP status of 400 or more
};

struct WebLimits {
  long connectTimeoutMs = 10000;
  long totalTimeoutMs = 30000;
  long maxRedirects = 3;
  size_t maxBodyBytes = 1 << 20;
};

class WebRequest {
 public:
  // Starts a GET at once. An address that is not http(s) never goes out: the request is done
  // at once with a ConnectionError and says why in error().
  static std::shared_ptr<WebRequest> Get(const std::string& url, const WebLimits& limits = {});
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // Each of these first lets the transfers advance (at most once per frame).
  bool isDone();
  WebResult result();
  // Empty while running and after success; otherwise what went wrong, for the log.
  const std::string& error();
  // Received bytes over the announced length, 0..1; 0 while the length is unknown, 1 once done.
  float progress();
  long responseCode();
  const std::string& body();
  const std::string& url() const { return _url; }

  // Stops a running transfer; it is done with a ConnectionError "aborted".
  void Abort();

 private:
  friend struct WebRequestCalls;
  WebRequest() = default;
  void Finish(WebResult result, std::string error);

  std::string _url;
  WebLimits _limits;
  void* _easy = nullptr;  // CURL*, owned while the transfer runs
  char _curlError[256] = {};
  bool _done = false;
  WebResult _result = WebResult::InProgress;
  std::string _error;
  std::string _body;
  bool _bodyTooLarge = false;
  int64_t _received = 0;
  int64_t _expected = 0;  // announced length, 0 when unknown
  long _responseCode = 0;
};

namespace Net {
// Lets every running transfer advance without waiting. Calls after the first within one frame do
// nothing, so however many requests are asked about, the network is polled once a frame.
void Poll();
// Ends every transfer (tests, shutdown).
void Shutdown();
// The scheme of an address, lower-cased, when it is "http" or "https"; "" otherwise.
std::string WebScheme(const std::string& url);
// Transfers started and not yet done.
int RunningCount();
}  // namespace Net
