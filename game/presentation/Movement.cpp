/*
 * Moves the object by two input axes each frame and takes numbered screenshots. The key press
 * reads the number and stores the next one before the capture sequence starts, so two presses
 * cannot share a file name. The sequence then captures, encodes and writes the picture.
 */
#include "game/presentation/Movement.h"

#include <string>

#include "game/state/Keys.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/device/Services.h"
#include "platform/input/Input.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/ScreenCapture.h"

namespace game::presentation {

namespace Keys = game::state::Keys;
namespace Prefs = game::state::Prefs;

void Movement::update() {
  platform::input::Input& in = world().input();
  // The step is per frame, not per second: 0.1 at 60 frames a second makes 6 units a second.
  transform().translate({0, 0, speed * in.getAxis("Vertical")});
  transform().translate({speed * in.getAxis("Horizontal"), 0, 0});
  if (in.getKeyDown("p")) {
    int n = Prefs::get(world().settings(), Keys::ImgNum, 1);
    platform::logInfo("Screenshot{}.png", n);
    // The number is used up even if the capture or the write fails, which leaves a gap in the
    // files.
    Prefs::set(world().settings(), Keys::ImgNum, n + 1);
    startSequence(SaveScreenshot(n));
  }
}

platform::Sequence Movement::SaveScreenshot(int number) {
  // The screen is read once this frame has been drawn.
  co_await platform::endOfFrame();
  auto picture = platform::render::captureScreen(world());
  if (!picture) co_return;  // nothing draws this run; the engine has said so
  auto file =
      platform::device::Services::of(world()).dataDir() / ("Screenshot" + std::to_string(number) + ".png");
  std::string error;
  if (!platform::render::ImageCodec::writeFile(file, platform::render::encodePng(*picture), &error))
    platform::logError("Screenshot{}.png not saved: {}", number, error);
}

LIMO_COMPONENT(Movement) { type.field("speed", &Movement::speed); }

}  // namespace game::presentation
