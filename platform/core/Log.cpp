/*
 * Sends each log line to standard error, unless muted, then to the attached sinks, all kept in one
 * shared state. LogCapture is such a sink: it is attached for its whole lifetime and answers
 * searches over the lines it stored.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace platform {

namespace {
struct LogState {
  std::vector<LogSink*> sinks;
  bool toStderr = true;
};
// Created on first use, so logging works even from another file's static initialisers.
LogState& state() {
  static LogState s;
  return s;
}
}  // namespace

std::string_view logLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

void logLine(LogLevel level, std::string_view text) {
  LogState& s = state();
  if (s.toStderr) {
    fmt::print(stderr, "[{}] {}\n", logLevelName(level), text);
  }
  // A sink may detach itself while being told; walk a copy.
  auto sinks = s.sinks;
  for (LogSink* sink : sinks) sink->onLog(level, text);
}

void addLogSink(LogSink* sink) { state().sinks.push_back(sink); }

// Drops every entry for this sink, so one attached twice is gone after a single call.
void removeLogSink(LogSink* sink) {
  auto& v = state().sinks;
  v.erase(std::remove(v.begin(), v.end(), sink), v.end());
}

void setLogToStderr(bool on) { state().toStderr = on; }

LogCapture::LogCapture() { addLogSink(this); }
LogCapture::~LogCapture() { removeLogSink(this); }

void LogCapture::onLog(LogLevel level, std::string_view text) {
  lines_.push_back({level, std::string(text)});
}

bool LogCapture::contains(std::string_view part) const { return count(part) > 0; }

// Level and text must match on the same line; an empty part matches any line of that level.
bool LogCapture::contains(LogLevel level, std::string_view part) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const Line& l) {
    return l.level == level && l.text.find(part) != std::string::npos;
  });
}

// Counts lines, not occurrences: a line holding the text twice adds 1.
int LogCapture::count(std::string_view part) const {
  return static_cast<int>(std::count_if(
      lines_.begin(), lines_.end(), [&](const Line& l) { return l.text.find(part) != std::string::npos; }));
}

}  // namespace platform
