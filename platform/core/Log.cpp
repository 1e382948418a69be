/*
 * Sends log lines to stderr and to the attached sinks, all by way of Write. The echo switch and
 * the echo level hold back stderr only. LogCapture is itself a sink: it registers on construction
 * and removes itself by id on destruction, so its callback does not outlive it.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <map>

namespace {
struct LogState {
  bool echo = true;
  LogLevel echoLevel = LogLevel::Info;
  int nextId = 1;
  std::map<int, Log::Sink> sinks;
};
// Built on first use, so code running before main can already log.
LogState& State() {
  static LogState state;
  return state;
}
const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}
}  // namespace

namespace Log {
void Write(LogLevel level, const std::string& message) {
  LogState& s = State();
  // The comparison relies on LogLevel being declared from least to most severe.
  if (s.echo && level >= s.echoLevel) std::fprintf(stderr, "[%s] %s\n", Prefix(level), message.c_str());
  // Copy so a sink may remove itself while being called.
  auto sinks = s.sinks;
  // Sinks run in the order they were added, since ids only grow.
  for (auto& [id, sink] : sinks) sink(level, message);
}
void Info(const std::string& message) { Write(LogLevel::Info, message); }
void Warning(const std::string& message) { Write(LogLevel::Warning, message); }
void Error(const std::string& message) { Write(LogLevel::Error, message); }
void SetEcho(bool echo) { State().echo = echo; }
void SetEchoLevel(LogLevel level) { State().echoLevel = level; }
int AddSink(Sink sink) {
  int id = State().nextId++;
  State().sinks.emplace(id, std::move(sink));
  return id;
}
void RemoveSink(int id) { State().sinks.erase(id); }
}  // namespace Log

LogCapture::LogCapture() {
  _sink = Log::AddSink([this](LogLevel level, const std::string& text) { _lines.push_back({level, text}); });
}
LogCapture::~LogCapture() { Log::RemoveSink(_sink); }

bool LogCapture::Contains(const std::string& text) const {
  for (auto& line : _lines)
    if (line.text.find(text) != std::string::npos) return true;
  return false;
}

int LogCapture::Count(LogLevel level) const {
  int n = 0;
  // Counts this exact level, so Count(Warning) leaves errors out.
  for (auto& line : _lines) n += line.level == level;
  return n;
}
