#include "platform/device/SpawnLinks.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"

extern char** environ;

namespace platform::device {

SpawnLinks::~SpawnLinks() { reap(true); }

std::vector<std::string> SpawnLinks::arguments(const std::string& link) { return {"xdg-open", link}; }

bool SpawnLinks::open(const std::string& link) {
  reap(false);
  if (!acceptable(link)) {
    logError("link refused: \"{}\"", link);
    return false;
  }
  std::vector<std::string> args = arguments(link);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    logError("cannot open link {}: {}", link, std::strerror(rc));
    return false;
  }
  children_.push_back(pid);
  logInfo("open link: {}", link);
  return true;
}

void SpawnLinks::reap(bool wait) {
  std::erase_if(children_, [wait](pid_t pid) {
    int status = 0;
    pid_t r = waitpid(pid, &status, wait ? 0 : WNOHANG);
    return r == pid || (r < 0 && errno == ECHILD);
  });
}

}  // namespace platform::device
