#include "platform/net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/SharedLibrary.h"
#include "platform/core/Time.h"

namespace {
struct NetState {
  CURLM* multi = nullptr;
  // Not owned: callers hold the requests, and Finish removes the entry before the object goes
  // away.
  std::vector<WebRequest*> running;
  // Starts at -1 so that a poll in frame 0 is not taken for a repeat.
  int64_t polledFrame = -1;
};
NetState& State() {
  static NetState state;
  return state;
}

// libcurl and the TLS, name and compression libraries it pulls in (some thirty) are loaded at the
// first request rather than with the program: most runs make none, and loading them would delay
// every start.
struct CurlLibrary {
  bool loaded = false;
  std::string error;
  CURLcode (*global_init)(long) = nullptr;
  CURL* (*easy_init)() = nullptr;
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
  const char* (*easy_strerror)(CURLcode) = nullptr;
  void (*easy_cleanup)(CURL*) = nullptr;
  CURLM* (*multi_init)() = nullptr;
  CURLMcode (*multi_add_handle)(CURLM*, CURL*) = nullptr;
  CURLMcode (*multi_remove_handle)(CURLM*, CURL*) = nullptr;
  CURLMcode (*multi_perform)(CURLM*, int*) = nullptr;
  CURLMsg* (*multi_info_read)(CURLM*, int*) = nullptr;
  CURLMcode (*multi_cleanup)(CURLM*) = nullptr;
};

// The library is looked up once, on the first call, and the outcome is kept: a failed load is not
// tried again. The function pointers may be null unless loaded is true, so Get tests that before
// it uses any of them.
const CurlLibrary& Curl() {
  static const CurlLibrary library = [] {
    CurlLibrary c;
    SharedLibrary lib("libcurl.so.4");
    lib.Find(c.global_init, "curl_global_init");
    lib.Find(c.easy_init, "curl_easy_init");
    lib.Find(c.easy_setopt, "curl_easy_setopt");
    lib.Find(c.easy_getinfo, "curl_easy_getinfo");
    lib.Find(c.easy_strerror, "curl_easy_strerror");
    lib.Find(c.easy_cleanup, "curl_easy_cleanup");
    lib.Find(c.multi_init, "curl_multi_init");
    lib.Find(c.multi_add_handle, "curl_multi_add_handle");
    lib.Find(c.multi_remove_handle, "curl_multi_remove_handle");
    lib.Find(c.multi_perform, "curl_multi_perform");
    lib.Find(c.multi_info_read, "curl_multi_info_read");
    lib.Find(c.multi_cleanup, "curl_multi_cleanup");
    c.loaded = lib.loaded();
    c.error = lib.error();
    return c;
  }();
  return library;
}

// Creates the multi handle on first use, and again for a request made after Shutdown, which sets
// it back to null.
CURLM* Multi() {
  NetState& s = State();
  if (!s.multi) {
    Curl().global_init(CURL_GLOBAL_DEFAULT);
    s.multi = Curl().multi_init();
  }
  return s.multi;
}
}  // namespace

// The callbacks and the poll loop reach the request's private state through this.
struct WebRequestCalls {
  static size_t Write(char* data, size_t size, size_t count, void* user) {
    auto* r = static_cast<WebRequest*>(user);
    size_t n = size * count;
    if (r->_body.size() + n > r->_limits.maxBodyBytes) {
      r->_bodyTooLarge = true;
      return 0;  // makes curl end the transfer with a write error
    }
    r->_body.append(data, n);
    return n;
  }
  static int Progress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t) {
    auto* r = static_cast<WebRequest*>(user);
    r->_expected = dlTotal;
    r->_received = dlNow;
    return 0;
  }
  static void Completed(WebRequest& r, CURLcode code) {
    CURL* easy = static_cast<CURL*>(r._easy);
    long status = 0;
    Curl().easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    r._responseCode = status;
    if (code != CURLE_OK) {
      std::string why = r._bodyTooLarge
                            ? "the answer is larger than " + std::to_string(r._limits.maxBodyBytes) + " bytes"
                        : r._curlError[0] ? std::string(r._curlError)
                                          : std::string(Curl().easy_strerror(code));
      r.Finish(WebResult::ConnectionError, why);
      return;
    }
    if (status >= 400) {
      r.Finish(WebResult::ProtocolError, "HTTP " + std::to_string(status));
      return;
    }
    r.Finish(WebResult::Success, "");
  }
};

std::string Net::WebScheme(const std::string& url) {
  size_t colon = url.find("://");
  if (colon == std::string::npos) return "";
  std::string scheme = url.substr(0, colon);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  if (scheme != "http" && scheme != "https") return "";
  // A host must follow; control characters and spaces have no place in an address.
  if (url.size() == colon + 3) return "";
  // Unsigned, so that bytes of 0x80 and above are not negative and taken for control characters.
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7f) return "";
  return scheme;
}

// The caller always gets a request object, never null; one that could not start is already done
// and its error() says why. The curl handle keeps the object's bare address, so dropping the last
// shared_ptr must end the transfer, which the destructor does.
std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url, const WebLimits& limits) {
  std::shared_ptr<WebRequest> r(new WebRequest());
  r->_url = url;
  r->_limits = limits;
  std::string scheme = Net::WebScheme(url);
  if (scheme.empty()) {
    r->Finish(WebResult::ConnectionError, "not an http or https address: " + url);
    return r;
  }
  if (!Curl().loaded) {
    r->Finish(WebResult::ConnectionError, Curl().error);
    return r;
  }
  CURL* easy = Curl().easy_init();
  if (!easy) {
    r->Finish(WebResult::ConnectionError, "could not start a transfer");
    return r;
  }
  r->_easy = easy;
  Curl().easy_setopt(easy, CURLOPT_URL, url.c_str());
  Curl().easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  // Keeps curl from using signals for its timeouts, which would affect the whole process.
  Curl().easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  // curl writes here for as long as the handle lives, so the buffer is a member of the request and
  // Finish frees the handle before the member dies.
  Curl().easy_setopt(easy, CURLOPT_ERRORBUFFER, r->_curlError);
  Curl().easy_setopt(easy, CURLOPT_USERAGENT, "WordHunt");
  // Only the address's own scheme, also for redirects: no https page can send us to plain http.
  Curl().easy_setopt(easy, CURLOPT_PROTOCOLS_STR, scheme.c_str());
  Curl().easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, scheme.c_str());
  // With redirects off, a 3xx answer is final and, being below 400, counts as Success.
  Curl().easy_setopt(easy, CURLOPT_FOLLOWLOCATION, limits.maxRedirects > 0 ? 1L : 0L);
  Curl().easy_setopt(easy, CURLOPT_MAXREDIRS, limits.maxRedirects);
  // The system's certificate store is libcurl's default; say so rather than rely on it.
  Curl().easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  Curl().easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  Curl().easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
  Curl().easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
  // Refuses a body whose announced length is too large; Write catches those that announce none or
  // grow past it.
  Curl().easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
  Curl().easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequestCalls::Write);
  Curl().easy_setopt(easy, CURLOPT_WRITEDATA, r.get());
  Curl().easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &WebRequestCalls::Progress);
  Curl().easy_setopt(easy, CURLOPT_XFERINFODATA, r.get());
  // curl leaves progress reports off by default; without this Progress is not called and
  // progress() stays 0 until the end.
  Curl().easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  Curl().easy_setopt(easy, CURLOPT_PRIVATE, r.get());
  if (Curl().multi_add_handle(Multi(), easy) != CURLM_OK) {
    r->Finish(WebResult::ConnectionError, "could not start a transfer");
    return r;
  }
  // Listed only once curl has accepted the handle, since Poll does nothing while this list is
  // empty.
  State().running.push_back(r.get());
  return r;
}

WebRequest::~WebRequest() {
  if (!_done) Finish(WebResult::ConnectionError, "aborted");
}

// Also serves requests that never started: they have no handle and are not on the list, so only
// the result is set. Callers other than Get's failures and Completed test _done first, so a
// finished result is not overwritten.
void WebRequest::Finish(WebResult result, std::string error) {
  if (_easy) {
    CURL* easy = static_cast<CURL*>(_easy);
    // curl requires an easy handle to leave its multi handle before it is cleaned up.
    if (State().multi) Curl().multi_remove_handle(State().multi, easy);
    Curl().easy_cleanup(easy);
    _easy = nullptr;
  }
  auto& running = State().running;
  running.erase(std::remove(running.begin(), running.end(), this), running.end());
  _done = true;
  _result = result;
  _error = std::move(error);
}

void WebRequest::Abort() {
  if (!_done) Finish(WebResult::ConnectionError, "aborted");
}

bool WebRequest::isDone() {
  Net::Poll();
  return _done;
}
WebResult WebRequest::result() {
  Net::Poll();
  return _result;
}
const std::string& WebRequest::error() {
  Net::Poll();
  return _error;
}
// Received 512 of 2048 bytes gives 0.25. A failed or aborted request also reports 1, so this does
// not tell success.
float WebRequest::progress() {
  Net::Poll();
  if (_done) return 1;
  if (_expected <= 0) return 0;
  return std::clamp(static_cast<float>(static_cast<double>(_received) / static_cast<double>(_expected)), 0.0f, 1.0f);
}
long WebRequest::responseCode() {
  Net::Poll();
  return _responseCode;
}
const std::string& WebRequest::body() {
  Net::Poll();
  return _body;
}

// A request started after this frame's poll first advances in the next frame. With nothing running
// it returns before noting the frame, so an idle call does not use up the frame's poll.
void Net::Poll() {
  NetState& s = State();
  if (s.running.empty() || !s.multi) return;
  int64_t frame = Time::frameCount();
  if (frame == s.polledFrame) return;
  s.polledFrame = frame;
  int stillRunning = 0;
  // Non-blocking: does what the sockets allow now and returns.
  Curl().multi_perform(s.multi, &stillRunning);
  int queued = 0;
  while (CURLMsg* msg = Curl().multi_info_read(s.multi, &queued)) {
    if (msg->msg != CURLMSG_DONE) continue;
    WebRequest* r = nullptr;
    // Gives back the request pointer that Get stored with CURLOPT_PRIVATE.
    Curl().easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&r));
    CURLcode code = msg->data.result;
    // Finishing removes the handle from the multi, which may invalidate msg: code is read first.
    if (r) WebRequestCalls::Completed(*r, code);
  }
}

void Net::Shutdown() {
  NetState& s = State();
  // A copy, because each Abort erases its request from the original list.
  auto running = s.running;
  for (WebRequest* r : running) r->Abort();
  // Only after the aborts, which still need the multi handle to detach their transfers.
  if (s.multi) {
    Curl().multi_cleanup(s.multi);
    s.multi = nullptr;
  }
  // Lets a request made later in this same frame be polled at once.
  s.polledFrame = -1;
}

int Net::RunningCount() { return static_cast<int>(State().running.size()); }
