#pragma once
// The debug log: three levels, written to standard error and to every attached sink (the
// trace of a headless run, a test's capture). Texts quoted by the game pass through unchanged.

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

/// Name of a level as written in log output and traces: "info", "warning", "error".
std::string_view logLevelName(LogLevel level);

/// Receives every log line after it is written.
class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void onLog(LogLevel level, std::string_view text) = 0;
};

/// Writes one line at `level`.
void logLine(LogLevel level, std::string_view text);
/// Attaches or detaches a sink; a sink must be detached before it is destroyed.
void addLogSink(LogSink* sink);
void removeLogSink(LogSink* sink);
/// Standard error output on or off (on by default; tests and benchmarks may mute it).
void setLogToStderr(bool on);

inline void logInfo(std::string_view text) { logLine(LogLevel::Info, text); }
inline void logWarning(std::string_view text) { logLine(LogLevel::Warning, text); }
inline void logError(std::string_view text) { logLine(LogLevel::Error, text); }

template <typename... Args>
void logInfo(fmt::format_string<Args...> f, Args&&... args) {
  logLine(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void logWarning(fmt::format_string<Args...> f, Args&&... args) {
  logLine(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void logError(fmt::format_string<Args...> f, Args&&... args) {
  logLine(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
}

/// Collects log lines while it lives; for tests and scenario checks.
class LogCapture : public LogSink {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  LogCapture();
  ~LogCapture() override;
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  void onLog(LogLevel level, std::string_view text) override;
  /// True when a line of `level` contains `part`.
  bool contains(std::string_view part) const;
  bool contains(LogLevel level, std::string_view part) const;
  int count(std::string_view part) const;
  const std::vector<Line>& lines() const { return lines_; }
  void clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
};

}  // namespace platform
