#pragma once
// The window's driver (headless/RunDriver.h): SDL's window with OpenGL, the log file, sound
// through OpenAL, the window's devices as input, the renderer, the ads over the game, the
// desktop's links and the real web, and the display options that change the window while it
// runs. Frames advance by the measured frame time (the first by 1/60 s, none by more than a
// quarter of a second) and are held to the frame cap. Exit codes: kOk, and WindowApp::kNoWindow
// (after one message on standard error) when the window or OpenGL cannot start.

#include <chrono>
#include <cstdint>
#include <memory>

#include "platform/app/WindowApp.h"
#include "platform/app/WindowSettings.h"
#include "platform/headless/RunDriver.h"

namespace platform {
class World;
namespace audio {
class OpenAlAudio;
class SoundBank;
}  // namespace audio
namespace device {
class Services;
class SpawnLinks;
}  // namespace device
namespace input {
class SdlInput;
}
namespace render {
class Renderer;
}
}  // namespace platform

namespace platform::app {

class LogFile;
class SdlWindow;
class WindowDisplayOptions;

class WindowDriver final : public headless::RunDriver {
 public:
  /// Drives a run of `options` (kept by reference: they must outlive the driver).
  explicit WindowDriver(const WindowAppOptions& options);
  ~WindowDriver() override;

  /// The log file, SDL, the window and the sound device.
  int open() override;
  /// Sound, input, the renderer, the ads, links, the web and the display options.
  int attach(headless::RunSession& session) override;
  /// The window's events (its close button, F11) and the display options' own work.
  void pollEvents() override;
  void advance() override;
  /// Shows the frame, decides whether the run is over and waits out the frame cap.
  void present() override;
  bool shouldQuit() const override { return quit_; }
  /// Lets go of the world and keeps the player's own changes to the window for the next run.
  int close(int code) override;

 private:
  using Clock = std::chrono::steady_clock;
  struct Sdl;

  int startSdl();
  int noWindow(const std::string& why);
  void attachInput(World& world);
  void attachServices(World& world);

  const WindowAppOptions& options_;
  std::unique_ptr<LogFile> log_;
  std::unique_ptr<Sdl> sdl_;
  WindowSettings settings_;
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<audio::SoundBank> bank_;
  std::unique_ptr<audio::OpenAlAudio> sound_;

  // What holds the session's world, let go in close().
  headless::RunSession* session_ = nullptr;
  World* world_ = nullptr;
  device::Services* services_ = nullptr;
  std::unique_ptr<input::SdlInput> devices_;
  std::unique_ptr<render::Renderer> renderer_;
  WindowDisplayOptions* display_ = nullptr;
  device::SpawnLinks* links_ = nullptr;

  Clock::time_point begun_, last_, now_;
  int64_t drawn_ = 0;
  bool closing_ = false, quit_ = false;
};

}  // namespace platform::app
