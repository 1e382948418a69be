#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Returns the bound descriptor, or -1 with `port` left as it was. The caller owns the descriptor.
int BindLoopback(int& port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel choose a free one; getsockname below reads back which.
  addr.sin_port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return -1;
  }
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  port = ntohs(addr.sin_port);
  return fd;
}

void SendAll(int fd, const std::string& text) {
  size_t sent = 0;
  while (sent < text.size()) {
    // send may take only part of the text, hence the loop. MSG_NOSIGNAL turns a write to a
    // departed client into an error, where SIGPIPE would by default kill the test process.
    ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<size_t>(n);
  }
}
}  // namespace

LoopbackHttpServer::LoopbackHttpServer(Mode mode, std::string redirectTo, int delayMs)
    : _mode(mode), _redirectTo(std::move(redirectTo)), _delayMs(delayMs) {
  _listen = BindLoopback(_port);
  if (_listen < 0 || ::listen(_listen, 16) != 0) return;
  // Started in the body rather than the initialiser list, because Serve uses members declared
  // after _thread, such as _clientsLock.
  _thread = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() { Stop(); }

void LoopbackHttpServer::Stop() {
  // Lets the destructor run harmlessly after an explicit Stop.
  if (_stopping.exchange(true)) return;
  if (_thread.joinable()) _thread.join();
  if (_listen >= 0) ::close(_listen);
  _listen = -1;
  std::lock_guard<std::mutex> lock(_clientsLock);
  for (int fd : _clients) ::close(fd);
  _clients.clear();
}

std::string LoopbackHttpServer::RefusingUrl() {
  // Bound but never listening: the port stays ours while the socket lives, so nothing else can
  // take it, and a connection to it is refused. The socket is kept open for the whole test run.
  static int port = 0;
  static int fd = BindLoopback(port);
  (void)fd;
  return "http://127.0.0.1:" + std::to_string(port) + "/";
}

void LoopbackHttpServer::Serve() {
  while (!_stopping) {
    pollfd p{_listen, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) continue;  // wake often to notice Stop
    int client = ::accept4(_listen, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    Answer(client);
  }
}

void LoopbackHttpServer::Answer(int client) {
  // Read the request head (bounded by size and by time).
  std::string head;
  char buf[1024];
  for (int tries = 0; tries < 100 && head.find("\r\n\r\n") == std::string::npos && head.size() < 16384; ++tries) {
    pollfd p{client, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) {
      if (_stopping) break;
      continue;
    }
    ssize_t n = ::recv(client, buf, sizeof buf, 0);
    if (n <= 0) break;
    head.append(buf, static_cast<size_t>(n));
  }
  ++_requests;
  switch (_mode) {
    case Mode::SlowOk:
      // Waits in small steps so that Stop is never held up for long.
      for (int waited = 0; waited < _delayMs && !_stopping; waited += 10) ::poll(nullptr, 0, 10);
      [[fallthrough]];
    case Mode::Ok:
      SendAll(client,
              "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
      break;
    case Mode::NotFound:
      SendAll(client, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
      break;
    case Mode::Redirect:
      SendAll(client,
              "HTTP/1.1 302 Found\r\nLocation: " + _redirectTo + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
      break;
    case Mode::Stall: {
      std::lock_guard<std::mutex> lock(_clientsLock);
      _clients.push_back(client);
      return;
    }
  }
  ::close(client);
}
