// A tiny HTTP server on 127.0.0.1 for the connectivity tests, on its own thread. It listens on a
// port the system picks and answers every request the same way, chosen by its mode. Only
// loopback; every wait inside it is bounded, and stopping it closes every connection.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackHttpServer {
 public:
  enum class Mode {
    Ok,        // 200 with a short body and its length
    NotFound,  // 404
    Redirect,  // 302 to `redirectTo`
    Stall,     // accepts and reads, then never answers
    SlowOk,    // like Ok, after `delayMs` of real time
  };
  explicit LoopbackHttpServer(Mode mode, std::string redirectTo = "", int delayMs = 0);
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  int port() const { return _port; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }
  int requests() const { return _requests.load(); }
  void Stop();

  // An address on 127.0.0.1 where nothing listens, so a connection is refused at once.
  static std::string RefusingUrl();

 private:
  void Serve();
  void Answer(int client);

  Mode _mode;
  std::string _redirectTo;
  int _delayMs = 0;
  int _listen = -1;
  int _port = 0;
  std::atomic<bool> _stopping{false};
  std::atomic<int> _requests{0};
  std::thread _thread;
  std::mutex _clientsLock;
  std::vector<int> _clients;  // held open by Stall until Stop
};
