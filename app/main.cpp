// limo: reads the command line, chooses the backends and runs the game.

#include <utility>

#include "app/CommandLine.h"
#include "game/state/Constansts.h"
#include "platform/core/Log.h"
#include "platform/headless/HeadlessApp.h"

int main(int argc, char** argv) {
  app::AppConfig config;
  if (int code = app::CommandLine::parse(argc, argv, config); code >= 0) return code;
  if (!config.headless) platform::logInfo("the window is not built yet: running the game headless");
  if (config.level) {
    // The level scene reads which level to build from the game state.
    game::state::Constansts::levelNum = *config.level;
    config.run.scene = "Level";
  }
  platform::headless::HeadlessApp app(std::move(config.run));
  return app.run();
}
