#include "game/device/MovieCaptureScript.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <system_error>

#include "game/state/Constansts.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/device/Services.h"
#include "platform/input/Input.h"
#include "platform/render/ScreenCapture.h"
#include "platform/ui/Image.h"

namespace game::device {

namespace fs = std::filesystem;

bool writePng(const platform::render::Picture& picture, const fs::path& file, std::string& why) {
  std::vector<uint8_t> bytes = platform::render::encodePng(picture);
  if (bytes.empty()) {
    why = "the picture could not be encoded as PNG";
    return false;
  }
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);  // a failure shows in the write below
  errno = 0;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) {
    why = fmt::format("cannot write {}: {}", file.string(), std::generic_category().message(errno));
    return false;
  }
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A full disk often shows only when the last buffer goes out, at the close.
  out.close();
  if (out.fail()) {
    int error = errno;
    fs::remove(file, ec);  // no half picture in the sequence
    why = fmt::format("cannot write {}: {}", file.string(),
                      error ? std::generic_category().message(error) : std::string("write failed"));
    return false;
  }
  return true;
}

void MovieCaptureScript::start() {
  if (levelNumFromGame) levelNum = state::Constansts::levelNum;
}

void MovieCaptureScript::update() {
  if (takeShots && !takingShots) {
    takingShots = true;
    // Under a run's recording, a later scene's tool goes on where the last one stopped.
    bool over = recording && recording->stopped;
    if (recording) num = recording->pictures;
    if (!over) {
      nextDue_ = world().time().timePrecise() + kPictureTime;
      startSequence(Capture());
    }
  }
  if (world().input().getKeyDown("p")) {
    startSequence(singlePicture("Level" + std::to_string(levelNum) + "-" + std::to_string(count) + ".png"));
    count += 1;
  }
}

platform::Sequence MovieCaptureScript::Capture() {
  // The wait aims at a fixed timetable, not 0.04166 s after whichever frame the last picture
  // fell in: at 60 frames a second that would round every wait up to three frames, 20 a second.
  co_await platform::waitSeconds(std::max(0.0, nextDue_ - world().time().timePrecise()));
  co_await platform::endOfFrame();
  if (recording && recording->stopped) co_return;  // another scene's tool of this run failed
  if (!recordPicture()) co_return;
  double now = world().time().timePrecise();
  // Frames slower than the pictures: one picture a frame rather than a burst of the same one.
  nextDue_ = std::max(nextDue_ + kPictureTime, now);
  startSequence(Capture());
}

platform::Sequence MovieCaptureScript::Play(float delay) {
  co_await platform::waitSeconds(delay);
  int length = std::min(static_cast<int>(sprites.size()), kPlayBackLength);
  if (length == 0) co_return;
  // Recording shares `num` and may have run it past the pictures there are.
  if (num < 0 || num >= length) num = 0;
  if (platform::ui::Image* image = spr.get()) image->sprite = sprites[static_cast<size_t>(num)];
  num = num < length - 1 ? num + 1 : 0;
  startSequence(Play(static_cast<float>(kPictureTime)));
}

fs::path MovieCaptureScript::recordFolder() const { return recording ? recording->folder : dataFolder(); }

fs::path MovieCaptureScript::dataFolder() const { return platform::device::Services::of(world()).dataDir(); }

platform::Sequence MovieCaptureScript::singlePicture(std::string name) {
  co_await platform::endOfFrame();
  std::string why;
  auto picture = grab(why);
  if (!picture) {
    platform::logWarning("{} not taken: {}", name, why);
    co_return;
  }
  fs::path file = dataFolder() / name;
  if (!writePng(*picture, file, why)) {
    platform::logError("{} not saved: {}", name, why);
    co_return;
  }
  platform::logInfo("picture saved: {}", file.string());
}

bool MovieCaptureScript::recordPicture() {
  std::string why;
  auto picture = grab(why);
  if (picture && writePng(*picture, recordFolder() / ("Video" + std::to_string(num) + ".png"), why)) {
    num += 1;
    if (recording) recording->pictures += 1;
    return true;
  }
  int written = recording ? recording->pictures : num;
  platform::logError("frame recording stopped after {} pictures: {}", written, why);
  if (recording) {
    recording->stopped = true;
    recording->error = why;
  }
  return false;
}

std::optional<platform::render::Picture> MovieCaptureScript::grab(std::string& why) {
  if (readScreen) {
    auto picture = readScreen();
    if (!picture) why = "the screen could not be read";
    return picture;
  }
  // Asked first so that the refusal is this tool's one line, not the engine's as well.
  if (!platform::render::canCapture(world())) {
    why = "nothing draws this run (a headless run draws with --render)";
    return std::nullopt;
  }
  auto picture = platform::render::captureScreen(world());
  if (!picture) why = "the screen could not be read";
  return picture;
}

LIMO_COMPONENT(MovieCaptureScript) {
  type.field("timer", &MovieCaptureScript::timer)
      .field("num", &MovieCaptureScript::num)
      .field("sprites", &MovieCaptureScript::sprites)
      .field("spr", &MovieCaptureScript::spr)
      .field("takeShots", &MovieCaptureScript::takeShots)
      .field("levelNum", &MovieCaptureScript::levelNum)
      .field("takingShots", &MovieCaptureScript::takingShots)
      .field("count", &MovieCaptureScript::count)
      .field("levelNumFromGame", &MovieCaptureScript::levelNumFromGame);
}

}  // namespace game::device
