#include "platform/device/SpawnLinks.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "platform/core/Log.h"

extern char** environ;

namespace platform::device {

SpawnLinks::SpawnLinks(Tell tell, Launcher launch, Waiter wait)
    : tell_(std::move(tell)), launch_(std::move(launch)), wait_(std::move(wait)) {}

// Openers still running when the game closes are left to run (the browser may be one of
// them): waiting here would hold the game's exit until the browser closes, and the system
// takes the children over once the game has gone. Nothing is shown any more: the window that
// would show it is going.
SpawnLinks::~SpawnLinks() {
  tell_ = nullptr;
  poll();
}

std::vector<std::string> SpawnLinks::arguments(const std::string& link) {
  static constexpr std::string_view kStore = "market://details?id=";
  if (link.starts_with(kStore))
    return {"xdg-open", "https://play.google.com/store/apps/details?id=" + link.substr(kStore.size())};
  return {"xdg-open", link};
}

bool SpawnLinks::open(const std::string& link) {
  poll();
  if (!acceptable(link)) {
    logError("link refused: \"{}\"", link);
    return false;
  }
  pid_t pid = 0;
  int rc = launch_ ? launch_(arguments(link), pid) : ENOSYS;
  if (rc != 0) {
    cannotOpen(link, fmt::format("xdg-open cannot start: {}", std::strerror(rc)));
    return false;
  }
  children_.push_back({pid, link});
  logInfo("open link: {}", link);
  return true;
}

void SpawnLinks::poll() {
  std::erase_if(children_, [this](const Child& c) {
    std::optional<int> status = wait_ ? wait_(c.pid) : std::optional<int>(0);
    if (!status) return false;
    if (*status != 0) cannotOpen(c.link, fmt::format("xdg-open ended with status {}", *status));
    return true;
  });
}

void SpawnLinks::cannotOpen(const std::string& link, const std::string& why) {
  logWarning("cannot open link {}: {}", link, why);
  if (tell_) tell_(kNoHandler);
}

int SpawnLinks::spawnChild(const std::vector<std::string>& argv, pid_t& pid) {
  if (argv.empty()) return EINVAL;
  std::vector<std::string> args = argv;
  std::vector<char*> raw;
  for (std::string& a : args) raw.push_back(a.data());
  raw.push_back(nullptr);
  return posix_spawnp(&pid, raw[0], nullptr, nullptr, raw.data(), environ);
}

std::optional<int> SpawnLinks::childStatus(pid_t pid) {
  int status = 0;
  pid_t r = waitpid(pid, &status, WNOHANG);
  if (r == 0 || (r < 0 && errno == EINTR)) return std::nullopt;
  if (r == pid && WIFEXITED(status)) return WEXITSTATUS(status);
  return 0;
}

}  // namespace platform::device
