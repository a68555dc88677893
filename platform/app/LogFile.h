#pragma once
// The window's log on disk: every log line of the run, with the seconds since it started,
// written and flushed as it comes (so a crash leaves it whole). The usual place is
// $XDG_STATE_HOME/limo/limo.log (else ~/.local/state/limo/limo.log); each run starts it afresh
// and keeps the previous run's beside it as limo.log.1.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "platform/core/Log.h"

namespace platform::app {

class LogFile : public LogSink {
 public:
  /// Starts writing to `file` (making its folder) and attaches to the log; ok() tells whether
  /// the file could be opened. A `file` already there becomes `file`.1 first (replacing the
  /// one before); when it cannot, that is a warning and the run goes on.
  explicit LogFile(std::filesystem::path file);
  ~LogFile() override;
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  void onLog(LogLevel level, std::string_view text) override;
  bool ok() const { return out_.is_open(); }
  const std::filesystem::path& path() const { return path_; }
  /// Where the previous run's log is kept: the path with ".1" added.
  std::filesystem::path previous() const;
  /// The usual place; empty when neither XDG_STATE_HOME nor HOME is set.
  static std::filesystem::path defaultFile();

 private:
  std::filesystem::path path_;
  std::ofstream out_;
  std::mutex mutex_;
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

}  // namespace platform::app
