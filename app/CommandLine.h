#pragma once
// The command line of `limo` (see --help): reads the options into an AppConfig and fills the
// folder defaults from the user's standard folders and the compiled-in assets path.

#include "app/AppConfig.h"

namespace app {

/// Parser of the executable's options.
class CommandLine {
 public:
  /// Exit code of bad options.
  static constexpr int kBadOptions = 2;

  /// Reads `argv` into `config`. Returns -1 to go on, or the exit code to stop with: 0 after
  /// --help, kBadOptions (with the reason on standard error) for options that cannot be used.
  static int parse(int argc, char** argv, AppConfig& config);
};

}  // namespace app
