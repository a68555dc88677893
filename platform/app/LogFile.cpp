/*
 * Takes in log lines as a registered sink and writes each to disk with its time and level. The
 * constructor moves an existing file aside before opening, because opening truncates, and attaches
 * only after that. From then until the destructor detaches it, onLog does the writing, under the
 * mutex so that lines from different threads do not mix.
 */
#include "platform/app/LogFile.h"

#include <fmt/format.h>

#include <cstdlib>

namespace platform::app {

LogFile::LogFile(std::filesystem::path file) : path_(std::move(file)) {
  std::error_code ec;
  std::string kept;
  if (!path_.empty()) {
    std::filesystem::create_directories(path_.parent_path(), ec);
    // The previous run's log stays beside this one, so that a run that went wrong can still be
    // read after the game has been started again.
    if (std::filesystem::exists(path_, ec)) {
      std::filesystem::rename(path_, previous(), ec);
      if (ec) kept = ec.message();
    }
    out_.open(path_, std::ios::trunc);
  }
  addLogSink(this);
  // The rename's error text waits in kept until the sink is attached, so that this warning can
  // reach the new file too.
  if (!kept.empty()) logWarning("the previous log was not kept as {}: {}", previous().string(), kept);
}

std::filesystem::path LogFile::previous() const {
  std::filesystem::path p = path_;
  // += extends the file name itself, where /= would name a child: limo.log becomes limo.log.1.
  p += ".1";
  return p;
}

LogFile::~LogFile() { removeLogSink(this); }

void LogFile::onLog(LogLevel level, std::string_view text) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!out_.is_open()) return;
  double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
  out_ << fmt::format("{:9.3f} [{}] {}\n", t, logLevelName(level), text);
  out_.flush();
}

std::filesystem::path LogFile::defaultFile() {
  auto absolute = [](const char* name) -> std::filesystem::path {
    const char* v = std::getenv(name);
    if (!v || !*v || !std::filesystem::path(v).is_absolute()) return {};
    return v;
  };
  if (auto s = absolute("XDG_STATE_HOME"); !s.empty()) return s / "limo" / "limo.log";
  if (auto h = absolute("HOME"); !h.empty()) return h / ".local" / "state" / "limo" / "limo.log";
  return {};
}

}  // namespace platform::app
