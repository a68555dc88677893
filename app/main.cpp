// limo: reads the command line, chooses the backends and runs the game.

#include <chrono>
#include <memory>
#include <string>
#include <utility>

#include "app/CommandLine.h"
#include "game/state/Constansts.h"
#include "platform/app/WindowApp.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/input/Input.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/ui/Canvas.h"

int main(int argc, char** argv) {
  auto started = std::chrono::steady_clock::now();
  app::AppConfig config;
  if (int code = app::CommandLine::parse(argc, argv, config); code >= 0) return code;
  if (config.level) {
    // The level scene reads which level to build from the game state.
    game::state::Constansts::levelNum = *config.level;
    config.run.scene = "Level";
  }

  if (!config.headless) {
    platform::app::WindowAppOptions window;
    window.run = std::move(config.run);
    window.settingsFile = config.windowSettingsFile;
    window.fileSettings = platform::app::WindowSettings::load(window.settingsFile, window.settingsProblems);
    window.overrides = config.window;
    window.started = started;
    window.sound = config.sound;
    return platform::app::WindowApp(std::move(window)).run();
  }

  // The screen size asked for (1280 x 720 by default); with --render, frames drawn off-screen.
  std::unique_ptr<platform::render::OffscreenRenderer> offscreen;
  auto previous = config.run.setup;
  config.run.setup = [&offscreen, previous, size = config.window, render = config.render](platform::World& world) {
    if (size.width) world.input().setScreenSize(*size.width, *size.height);
    if (size.uiScale) platform::ui::Canvas::setUserScale(*size.uiScale);
    if (render) {
      std::string why;
      offscreen = platform::render::OffscreenRenderer::start(world, why);
      if (!offscreen)
        platform::logWarning("--render: off-screen drawing cannot start ({}); screen captures will be refused", why);
    }
    if (previous) previous(world);
  };
  platform::headless::HeadlessApp app(std::move(config.run));
  int code = app.run();
  offscreen.reset();  // before the world goes with the app
  return code;
}
