#pragma once
// Links on the desktop: handed to the desktop's opener (xdg-open) as its one argument, started
// directly, never through a shell, and never waited for (the browser it starts may live long
// after). Finished openers are reaped by poll(), which the window calls every frame; an opener
// that cannot start, or that ends in failure (no browser, no handler for the link), is told to
// the player and logged as a warning.

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/Links.h"

namespace platform::device {

class SpawnLinks : public Links {
 public:
  /// Starts the program argv[0] (looked up on PATH) with `argv`, without waiting: 0 with the
  /// child's id in `pid`, else the errno of the failure.
  using Launcher = std::function<int(const std::vector<std::string>& argv, pid_t& pid)>;
  /// Looks at child `pid` without blocking: empty while it runs, else its exit status (0 also
  /// when it is gone for another reason: killed, or reaped elsewhere).
  using Waiter = std::function<std::optional<int>(pid_t pid)>;
  /// Tells the player something (a toast).
  using Tell = std::function<void(std::string text)>;

  static constexpr const char* kNoHandler = "No web browser found to open the link";

  explicit SpawnLinks(Tell tell, Launcher launch = spawnChild, Waiter wait = childStatus);
  ~SpawnLinks() override;
  SpawnLinks(const SpawnLinks&) = delete;
  SpawnLinks& operator=(const SpawnLinks&) = delete;

  /// Starts the opener with `link`; false when refused or when it cannot start.
  bool open(const std::string& link) override;
  /// Reaps the openers that have ended; those that failed are told to the player.
  void poll();
  /// Openers started and not yet seen to end.
  size_t running() const { return children_.size(); }

  /// The opener's argument vector for `link`: {"xdg-open", link}. A store link becomes the
  /// store's web page, since a desktop has no handler for market: links.
  static std::vector<std::string> arguments(const std::string& link);
  /// The real launcher and waiter: posix_spawnp and waitpid.
  static int spawnChild(const std::vector<std::string>& argv, pid_t& pid);
  static std::optional<int> childStatus(pid_t pid);

 private:
  struct Child {
    pid_t pid;
    std::string link;
  };
  void cannotOpen(const std::string& link, const std::string& why);

  Tell tell_;
  Launcher launch_;
  Waiter wait_;
  std::vector<Child> children_;
};

}  // namespace platform::device
