/*
 * Runs every gallery scenario at every requested size, each in a child process of this same
 * executable, and sums up the results. runGallery builds a queue of runs, keeps a limited number
 * of children going, and collects each one as it ends. A child's exit status decides whether its
 * run passed; its log only supplies the lines that explain a failure. When the children are done,
 * an HTML page is written from the pictures found in the size folders.
 */
#include "app/Gallery.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <system_error>

extern char** environ;

namespace app {

namespace fs = std::filesystem;

namespace {

// Longest part of a failure line repeated on the console, in bytes.
constexpr size_t kShown = 400;

// One scenario at one size. The log path and pid are filled in by start; the pid stays -1 until
// then.
struct Run {
  fs::path scenario;
  GallerySize size;
  fs::path log;
  pid_t pid = -1;
};

// Starts one headless run with its output in `run.log`; false (with the reason) when it cannot.
bool start(const GalleryOptions& o, Run& run, std::string& why) {
  fs::path sizeDir = o.outDir / run.size.name();
  // Each pair of size and scenario has its own data folder, so children running side by side share
  // no stored settings. Clearing it first keeps a repeated gallery from starting with the settings
  // of the last one.
  fs::path data = o.outDir / ".data" / run.size.name() / run.scenario.stem();
  std::error_code ec;
  fs::remove_all(data, ec);
  fs::create_directories(data, ec);
  fs::create_directories(sizeDir, ec);
  run.log = sizeDir / (run.scenario.stem().string() + ".log");
  std::vector<std::string> args{o.executable.string(),
                                "--headless",
                                "--render-on-capture",
                                "--scenario",
                                run.scenario.string(),
                                "--window-size",
                                run.size.name(),
                                "--data-dir",
                                data.string(),
                                "--gallery-dir",
                                (data / "pictures").string(),
                                "--shots-dir",
                                sizeDir.string(),
                                "--assets",
                                o.assetsDir.string(),
                                "--seed",
                                std::to_string(o.seed)};
  // The pointers lead into the strings of args, which must stay unchanged until posix_spawn
  // returns. The list has to end with a null pointer.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, run.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  // Must come after the open above: actions run in the order they were added, so standard error
  // then joins standard output in the log.
  posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
  int err = posix_spawn(&run.pid, argv[0], &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  // posix_spawn returns the error number itself, so errno is not consulted.
  if (err != 0) {
    why = std::strerror(err);
    return false;
  }
  return true;
}

// The run's failed checks, from its log (the lines the scenario runner writes for them).
std::vector<std::string> failuresIn(const fs::path& log) {
  std::vector<std::string> out;
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);)
    if (line.find("check failed") != std::string::npos || line.find("step failed") != std::string::npos ||
        line.find("never checked") != std::string::npos)
      out.push_back(line);
  return out;
}

// DIR/index.html: every shot of every size, by scenario, for a look in a browser.
void writeIndex(const GalleryOptions& o) {
  std::ofstream html(o.outDir / "index.html");
  html << "<!doctype html><meta charset=\"utf-8\"><title>limo gallery</title>\n"
          "<style>body{font-family:sans-serif;background:#222;color:#eee}img{width:32%;margin:2px}</style>\n";
  for (const GallerySize& size : o.sizes) {
    html << "<h1>" << size.name() << "</h1>\n";
    std::vector<fs::path> shots;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(o.outDir / size.name(), ec))
      if (e.path().extension() == ".png") shots.push_back(e.path().filename());
    std::sort(shots.begin(), shots.end());
    for (const fs::path& shot : shots)
      html << "<a href=\"" << size.name() << "/" << shot.string() << "\"><img src=\"" << size.name() << "/"
           << shot.string() << "\" title=\"" << shot.stem().string() << "\"></a>\n";
  }
}

}  // namespace

std::vector<fs::path> galleryScenarios(const fs::path& assetsDir, std::string& why) {
  std::vector<fs::path> out;
  std::error_code ec;
  // With the error code, a folder that cannot be opened gives an empty loop instead of an
  // exception, and the reason is reported below.
  for (const auto& e : fs::directory_iterator(assetsDir / "gallery", ec))
    if (e.is_regular_file() && e.path().extension() == ".txt") out.push_back(e.path());
  // Directory order is unspecified; sorting makes the order of the runs repeatable.
  std::sort(out.begin(), out.end());
  if (ec)
    why = fmt::format("cannot read {}: {}", (assetsDir / "gallery").string(), ec.message());
  else if (out.empty())
    why = fmt::format("{} holds no scenario (*.txt)", (assetsDir / "gallery").string());
  return out;
}

int runGallery(const GalleryOptions& o) {
  std::string why;
  std::vector<fs::path> scenarios = galleryScenarios(o.assetsDir, why);
  if (scenarios.empty()) {
    fmt::print(stderr, "limo: no gallery: {}\n", why);
    return 2;
  }
  std::vector<Run> queue;
  // With 4 scenarios and the 3 default sizes this queues 12 runs, all scenarios of one size before
  // the next size.
  for (const GallerySize& size : o.sizes)
    for (const fs::path& s : scenarios) queue.push_back({s, size, {}, -1});

  // Keyed by pid, because waitpid reports only which child ended.
  std::map<pid_t, Run> running;
  size_t next = 0;
  int failed = 0;
  while (next < queue.size() || !running.empty()) {
    // At least one run at a time, even when jobs is 0 or negative; otherwise nothing would ever
    // start. A run that cannot start counts as failed but takes up no slot.
    while (next < queue.size() && int(running.size()) < std::max(1, o.jobs)) {
      Run run = queue[next++];
      if (!start(o, run, why)) {
        fmt::print(stderr, "gallery: {} at {} cannot start: {}\n", run.scenario.filename().string(),
                   run.size.name(), why);
        ++failed;
        continue;
      }
      running.emplace(run.pid, run);
    }
    // Reached when the last queued runs all failed to start: there is no child left to wait for.
    if (running.empty()) break;
    int status = 0;
    pid_t pid = waitpid(-1, &status, 0);
    if (pid < 0) {
      // A signal merely interrupted the wait, so it is tried again; any other error ends the
      // collecting.
      if (errno == EINTR) continue;
      break;
    }
    auto it = running.find(pid);
    if (it == running.end()) continue;
    const Run& run = it->second;
    // A child ended by a signal has no exit status, so it gets 128 plus the signal number, as in a
    // shell: signal 11 gives 139. Such a run therefore counts as failed.
    int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::vector<std::string> failures = failuresIn(run.log);
    if (code == 0) {
      fmt::print("gallery: {} at {}: every shot sound\n", run.scenario.filename().string(), run.size.name());
    } else {
      ++failed;
      fmt::print("gallery: {} at {} FAILED (exit {}; log {})\n", run.scenario.filename().string(),
                 run.size.name(), code, run.log.string());
      // The run's log holds the whole of each line; a glance is enough here.
      for (const std::string& f : failures)
        fmt::print("  {}\n", f.size() > kShown ? f.substr(0, kShown) + " …" : f);
    }
    // Has to come last, since run is a reference into this map entry.
    running.erase(it);
  }
  writeIndex(o);
  fmt::print("gallery: {} runs, {} failed; shots in {} (index.html shows them all)\n", queue.size(), failed,
             o.outDir.string());
  return failed == 0 ? 0 : 1;
}

}  // namespace app
