/*
 * Two independent strands share `frameSprites`: one fills it from numbered files, the other shows
 * its entries on a timer. awake() starts the loading and start() the showing, and neither waits
 * for the other, so a frame that is not loaded yet is shown with an empty texture name. The
 * showing is a chain of short sequences: StartVideo, PlayVideo once per frame, ShowText, then
 * StartVideo again. `animFrameNum` carries the position from one link to the next.
 */
#include "game/device/VIdeoPlayerScript.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/device/PictureRequest.h"
#include "platform/device/Services.h"
#include "platform/render/ImageCodec.h"
#include "platform/ui/RawImage.h"

namespace game::device {

namespace {
constexpr float kFirstWait = 1.0f;
constexpr float kFadeLead = 1.4f;  // "FadeOut" goes up this long before the frames run
constexpr float kFrameTime = 0.12f;
constexpr float kRevealWait = 0.5f;
constexpr float kFadeBack = 2.8f;  // "FadeOut" comes down this long after "Bg" shows
}  // namespace

std::string VIdeoPlayerScript::frameFile(int number) const {
  // The prefix is a path inside the folder ("/Intro/Frame"), not one of its own.
  std::filesystem::path dir = platform::device::Services::of(world()).streamingAssetsDir();
  // Joined as text, because a path join would let a prefix with a leading slash replace the
  // folder. "/Intro/Frame" and "Intro/Frame" with number 3 both end in "/Intro/Frame3.png".
  return dir.string() + (framePrefix.empty() || framePrefix.front() == '/' ? "" : "/") + framePrefix +
         std::to_string(number) + ".png";
}

platform::SceneObject* VIdeoPlayerScript::bg() const {
  platform::Transform* t = transform().find("Bg");
  return t ? &t->object() : nullptr;
}

void VIdeoPlayerScript::setFadeOut(bool on) {
  if (object().name() != "FreeMode") return;
  platform::SceneObject* sceneBg = world().find("SceneBg");
  if (!sceneBg) {
    // The loop comes through here twice a round, so the flag keeps the log to a single warning.
    if (!warnedNoSceneBg_) platform::logWarning("VIdeoPlayerScript: no \"SceneBg\" to fade");
    warnedNoSceneBg_ = true;
    return;
  }
  if (auto* a = sceneBg->getComponent<platform::anim::Animator>()) a->setBool("FadeOut", on);
}

void VIdeoPlayerScript::awake() {
  // A negative count is taken as 0; cast to size_t directly it would ask for an enormous list.
  frameSprites.assign(static_cast<size_t>(std::max(0, numberOfFrames)), std::string());
  startSequence(GetAnimationFrames());
}

void VIdeoPlayerScript::start() { startSequence(StartVideo(kFirstWait)); }

platform::Sequence VIdeoPlayerScript::GetAnimationFrames() {
  for (int i = 1; i <= numberOfFrames; ++i) {
    platform::device::PictureRequest request(world(), frameFile(i));
    while (!request.isDone()) co_await platform::nextFrame();
    // Frames loaded before the failure stay usable; the entries from this one on remain empty.
    if (!request.error().empty()) {
      platform::logError("{}", request.error());
      co_return;
    }
    // Picture 1 goes to entry 0. The list was sized in awake(), so the check matters if
    // `numberOfFrames` has been raised since.
    if (static_cast<size_t>(i - 1) < frameSprites.size())
      frameSprites[static_cast<size_t>(i - 1)] = request.texture();
  }
}

platform::Sequence VIdeoPlayerScript::StartVideo(float delay) {
  co_await platform::waitSeconds(delay);
  setFadeOut(true);
  startSequence(PlayVideo(kFadeLead));
}

platform::Sequence VIdeoPlayerScript::PlayVideo(float delay) {
  co_await platform::waitSeconds(delay);
  // "Bg" is hidden only together with the first frame, so it stays visible through the waits
  // before it.
  if (animFrameNum == 0)
    if (platform::SceneObject* b = bg()) b->setActive(false);
  if (auto* image = getComponent<platform::ui::RawImage>()) {
    image->textureId = 0;
    bool have = animFrameNum >= 0 && static_cast<size_t>(animFrameNum) < frameSprites.size();
    image->texture = have ? frameSprites[static_cast<size_t>(animFrameNum)] : std::string();
  }
  // With 3 frames the indices 0, 1 and 2 are shown, and at 2 the run ends and rewinds to 0. With
  // no frames 0 < -1 fails at once, and the loop goes on with the reveal alone.
  if (animFrameNum < numberOfFrames - 1) {
    animFrameNum += 1;
    startSequence(PlayVideo(kFrameTime));
  } else {
    startSequence(ShowText(kRevealWait));
    animFrameNum = 0;
  }
}

platform::Sequence VIdeoPlayerScript::ShowText(float delay) {
  co_await platform::waitSeconds(delay);
  if (platform::SceneObject* b = bg()) b->setActive(true);
  // Started before the wait below, so both delays count from the reveal: with `repeatAfterTime` 3
  // the flag falls at 2.8 s and rises again at 3 s. A value under 2.8 would let the old round's
  // false land after the new round's true.
  startSequence(StartVideo(repeatAfterTime));
  co_await platform::waitSeconds(kFadeBack);
  setFadeOut(false);
}

void VIdeoPlayerScript::SetAnimationFrames() {
  // These reads hold up the caller until the last file is done, unlike GetAnimationFrames, which
  // yields between frames.
  for (int i = 1; i <= numberOfFrames; ++i) {
    std::ifstream in(frameFile(i), std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    (void)bytes;
  }
}

platform::Sequence VIdeoPlayerScript::downloadImg(std::string url) {
  auto& services = platform::device::Services::of(world());
  platform::device::WebResponse r = services.web().get(url, 10, 4 << 20);
  co_await platform::nextFrame();
  if (!r.error.empty()) {
    platform::logError("{}", r.error);
    co_return;
  }
  // Decoding comes before writing, so a reply that is not a picture leaves an existing file
  // untouched.
  auto picture = platform::render::ImageCodec::decode(std::vector<uint8_t>(r.body.begin(), r.body.end()));
  if (!picture) co_return;
  // Kept as PNG data under the ".jpg" name the picture has always had.
  auto file = services.dataDir() / "DImage.jpg";
  if (!platform::render::ImageCodec::writeFile(file, platform::render::ImageCodec::encodePng(*picture)))
    co_return;
  platform::device::PictureRequest back(world(), file);
  (void)back;
}

LIMO_COMPONENT(VIdeoPlayerScript) {
  type.field("numberOfFrames", &VIdeoPlayerScript::numberOfFrames)
      .field("repeatAfterTime", &VIdeoPlayerScript::repeatAfterTime)
      .field("framePrefix", &VIdeoPlayerScript::framePrefix)
      .field("animFrameNum", &VIdeoPlayerScript::animFrameNum)
      .op("SetAnimationFrames", &VIdeoPlayerScript::SetAnimationFrames);
}

}  // namespace game::device
