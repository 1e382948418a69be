// Log lines at three levels, written to stderr and to any attached sinks (tests attach a capture).
#pragma once

#include <functional>
#include <string>
#include <vector>

enum class LogLevel { Info, Warning, Error };

namespace Log {
void Info(const std::string& message);
void Warning(const std::string& message);
void Error(const std::string& message);
void Write(LogLevel level, const std::string& message);

// When false, nothing is printed to stderr (sinks still receive every line).
void SetEcho(bool echo);
// Lowest level echoed to stderr; Info by default.
void SetEchoLevel(LogLevel level);

using Sink = std::function<void(LogLevel, const std::string&)>;
int AddSink(Sink sink);
void RemoveSink(int id);
}  // namespace Log

struct LogLine {
  LogLevel level;
  std::string text;
};

// Records every line written while it lives, for tests and for the automation driver.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return _lines; }
  bool Contains(const std::string& text) const;
  int Count(LogLevel level) const;
  void Clear() { _lines.clear(); }

 private:
  std::vector<LogLine> _lines;
  int _sink;
};
