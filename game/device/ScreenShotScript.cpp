/*
 * Takes pictures of the drawn screen and hands them to an image widget, the gallery folder or a
 * private file. The public sequence methods are not coroutines themselves: they build a static one
 * that holds a Ref to this component, waits for the end of the frame and then captures or saves.
 * Results are kept in two places: the last picture with its texture, which a later gallery save
 * reads, and a list of further textures that live until the component is destroyed. The camera
 * button freezes the car, which stays frozen until CrossClicked releases it.
 */
#include "game/device/ScreenShotScript.h"

#include <algorithm>
#include <cmath>

#include "game/ads/AdsManager.h"
#include "game/device/GalleryFile.h"
#include "game/device/ShowToast.h"
#include "game/state/Constansts.h"
#include "game/state/Keys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/device/Services.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/ScreenCapture.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"

namespace game::device {

namespace {

constexpr const char* kNoInternet = "Error! Internet not Connected";
constexpr const char* kSaved = "Snapshot saved to gallery!";
constexpr const char* kNotSaved = "Snapshot could not be saved!";
// Upper limit in seconds for both web requests below, and the value used when connectivityTimeout
// is zero or negative.
constexpr float kLongestConnectivityWait = 3;

// The player's car: its "Sounds" child on or off, its body frozen or released.
void setCar(platform::World& world, bool frozen, bool soundsOn, bool touchSounds) {
  platform::SceneObject* car = world.findWithTag("Car");
  if (!car) {
    platform::logWarning("ScreenShotScript: no object tagged \"Car\" to freeze or release");
    return;
  }
  // With touchSounds false the child keeps whatever state it had, so the caller can release the
  // body without switching the sounds back on.
  if (touchSounds)
    if (platform::Transform* sounds = car->transform().find("Sounds")) sounds->object().setActive(soundsOn);
  // A kinematic body is not moved by forces, so the car holds its place while the flag is set.
  if (auto* body = car->getComponent<platform::physics::Rigidbody>()) body->isKinematic = frozen;
}

}  // namespace

// The clock is a replaceable function, called when a gallery file is saved, so the file gets the
// time of saving and not of the capture.
ScreenShotScript::ScreenShotScript() : localTime(GalleryFile::localNow) {}

// Both lookups happen once. An ads manager that appears later is not picked up, and the banner and
// usage helpers then run without one.
void ScreenShotScript::start() {
  _camera = platform::render::Camera::main(world());
  if (platform::SceneObject* ads = world().find("AdsManager"))
    adsManager = ads->getComponent<ads::AdsManager>();
}

// Frees both stores of textures: the one that goes with the last picture, and those recorded by
// extraCapture and GetSprite.
void ScreenShotScript::onDestroy() {
  dropPicture();
  for (int id : otherTextures_) platform::render::releaseTexture(world(), id);
  otherTextures_.clear();
}

// ----- buttons -----

void ScreenShotScript::SnapshotButtonClicked() {
  if (state::Prefs::sfxOn(world().settings()))
    if (platform::audio::AudioSource* shutter = cameraSound.get()) shutter->play();
  // The controls go off now because the capture reads the screen at the end of the frame;
  // inLevelCapture switches them on again once it has the picture.
  if (platform::SceneObject* ui = gamePlay.get()) ui->setActive(false);
  // This must come before startSequence below, since CrossClicked leaves the object inactive and a
  // sequence has to be started on an active component.
  object().setActive(true);
  setCar(world(), true, false, true);
  // No warning is asked for here, so a scene without an ads manager passes this event over
  // silently, unlike the share and save buttons.
  usage("SnapShot Clicked", false);
  platform::input::Input& in = world().input();
  startSequence(TakeSnapshotAndUse(in.screenWidth(), in.screenHeight(), std::string("")));
}

void ScreenShotScript::CrossClicked() {
  click(buttonSound.get());
  object().setActive(false);
  if (platform::SceneObject* panel = snapshotStuff.get()) {
    panel->setActive(false);
    if (platform::Transform* menu = panel->transform().find("Menu")) menu->object().setActive(false);
  }
  if (platform::SceneObject* ui = gamePlay.get()) ui->setActive(true);
  // dropPicture frees the texture but does not reset the id held by snapShot; the panel showing
  // that image has been hidden above.
  dropPicture();
  bool sfx = state::Prefs::sfxOn(world().settings());
  // Here sfx is the touchSounds argument: with sound effects off, the "Sounds" child stays
  // inactive as the snapshot left it, while the body is released either way.
  setCar(world(), false, true, sfx);
}

void ScreenShotScript::FBShareClicked(const std::string& /*messagge*/) {
  click(buttonSound.get());
  if (CheckForInternetConnection()) {
    usage("FB Share Clicked", true);
  } else {
    // The test has toasted already; the player sees the message twice.
    toast(kNoInternet);
  }
}

void ScreenShotScript::SaveToGalleryClicked() {
  click(buttonSound.get());
  usage("Save to Gallery Clicked", true);
  platform::input::Input& in = world().input();
  startSequence(TakeSnapshotAndSaveToGallery(in.screenWidth(), in.screenHeight()));
}

// ----- sequences -----

platform::Sequence ScreenShotScript::TakeSnapshotAndUse(int width, int height, std::string /*name*/) {
  return inLevelCapture(platform::Ref<ScreenShotScript>(this), width, height);
}

// The raw image pointer becomes a Ref at the call, before any waiting, so an image destroyed
// before the end of the frame is seen as null instead of being used.
platform::Sequence ScreenShotScript::TakeSnapshotAndUse(int width, int height, platform::ui::RawImage* image,
                                                        std::string /*name*/) {
  return dialogCapture(platform::Ref<ScreenShotScript>(this), width, height,
                       platform::Ref<platform::ui::RawImage>(image));
}

platform::Sequence ScreenShotScript::TakeSnapshotAndSaveToGallery(int /*width*/, int /*height*/) {
  return gallerySave(platform::Ref<ScreenShotScript>(this));
}

platform::Sequence ScreenShotScript::TakeSnapshotAndUseOld(int width, int height,
                                                           platform::ui::RawImage* image,
                                                           std::string /*name*/) {
  return extraCapture(platform::Ref<ScreenShotScript>(this), width, height,
                      platform::Ref<platform::ui::RawImage>(image));
}

// The size is read when the method is called, not when the capture runs. Each side is cut to a
// whole number and raised by one: 200.5 by 100 gives 201 by 101. A null image, or one without a
// RectTransform, gives 0 by 0.
platform::Sequence ScreenShotScript::TakeSnapshotAndUse(platform::ui::RawImage* image, std::string /*name*/) {
  int w = 0, h = 0;
  if (image)
    if (auto* rect = image->getComponent<platform::ui::RectTransform>()) {
      w = static_cast<int>(rect->size.x) + 1;
      h = static_cast<int>(rect->size.y) + 1;
    }
  return extraCapture(platform::Ref<ScreenShotScript>(this), w, h,
                      platform::Ref<platform::ui::RawImage>(image));
}

platform::Sequence ScreenShotScript::TakeSnapshot(int width, int height, std::string name) {
  return fileCapture(platform::Ref<ScreenShotScript>(this), width, height, std::move(name), false);
}

// The level number is read at the call, so a level change before the capture does not alter the
// name. Level 5 gives "/Level5Fail.png".
platform::Sequence ScreenShotScript::SaveNUse() {
  platform::input::Input& in = world().input();
  std::string name = "/Level" + std::to_string(state::Constansts::levelNum) + "Fail.png";
  return fileCapture(platform::Ref<ScreenShotScript>(this), in.screenWidth(), in.screenHeight(), name, true);
}

platform::Sequence ScreenShotScript::TakeScreenShot() {
  return screenCapture(platform::Ref<ScreenShotScript>(this));
}

// Static, with a Ref in place of this, because the component can be destroyed while the sequence
// waits. For that reason self is tested again after the wait and only then used through a plain
// pointer.
platform::Sequence ScreenShotScript::inLevelCapture(platform::Ref<ScreenShotScript> self, int width,
                                                    int height) {
  if (!self) co_return;
  // Hidden before the wait so that the frame about to be drawn, which is the one captured, does
  // not contain the banner.
  self->setBanner(false);
  co_await platform::endOfFrame();
  ScreenShotScript* s = self.get();
  if (!s) co_return;
  auto picture = s->capture(width, height);
  int texture = picture ? s->keepPicture(std::move(*picture)) : 0;
  // keepPicture replaces the old picture itself; after a failed capture it is not called, so the
  // old one is dropped here and cannot be saved as if it were the new snapshot.
  if (!picture) s->dropPicture();
  platform::SceneObject* panel = s->snapshotStuff.get();
  if (panel) panel->setActive(true);
  // Runs after a failed capture too, so the banner comes back in both cases.
  s->setBanner(true);
  s->show(s->snapShot.get(), texture);
  if (panel)
    if (platform::Transform* menu = panel->transform().find("Menu")) menu->object().setActive(true);
  if (platform::SceneObject* ui = s->gamePlay.get()) ui->setActive(true);
}

platform::Sequence ScreenShotScript::dialogCapture(platform::Ref<ScreenShotScript> self, int width,
                                                   int height, platform::Ref<platform::ui::RawImage> image) {
  if (!self) co_return;
  self->setBanner(false);
  co_await platform::endOfFrame();
  ScreenShotScript* s = self.get();
  if (!s) co_return;
  // Dropped before the capture, so a failed one leaves no earlier picture behind. The drop inside
  // keepPicture then finds nothing left to free.
  s->dropPicture();
  auto picture = s->capture(width, height);
  int texture = picture ? s->keepPicture(std::move(*picture)) : 0;
  s->setBanner(true);
  s->show(image.get(), texture);
}

platform::Sequence ScreenShotScript::gallerySave(platform::Ref<ScreenShotScript> self) {
  co_await platform::endOfFrame();
  // Captures nothing: it writes the picture kept earlier, so the open panel and its buttons are
  // not in the file.
  if (ScreenShotScript* s = self.get()) s->saveToGallery();
}

// Leaves the banner and the last picture alone. Only the texture outlives the sequence; the pixels
// are discarded, so a gallery save cannot use this capture.
platform::Sequence ScreenShotScript::extraCapture(platform::Ref<ScreenShotScript> self, int width, int height,
                                                  platform::Ref<platform::ui::RawImage> image) {
  co_await platform::endOfFrame();
  ScreenShotScript* s = self.get();
  if (!s) co_return;
  auto picture = s->capture(width, height);
  int texture = picture ? platform::render::addTexture(s->world(), *picture) : 0;
  // Id 0 stands for no texture and is not recorded. Recorded ones are freed only in onDestroy, so
  // repeated captures add up over the component's life.
  if (texture) s->otherTextures_.push_back(texture);
  s->show(image.get(), texture);
}

// The name is taken by value because the sequence outlives the call that made it; a reference
// could dangle by the time the wait ends.
platform::Sequence ScreenShotScript::fileCapture(platform::Ref<ScreenShotScript> self, int width, int height,
                                                 std::string name, bool readBack) {
  co_await platform::endOfFrame();
  ScreenShotScript* s = self.get();
  if (!s) co_return;
  auto picture = s->capture(width, height);
  if (!picture) co_return;
  std::filesystem::path file = s->privateFile(name);
  std::string error;
  std::error_code ec;
  // The error code is not examined, as a folder that could not be made shows up as a failed write
  // just below.
  std::filesystem::create_directories(file.parent_path(), ec);
  if (!platform::render::ImageCodec::writeFile(file, platform::render::ImageCodec::encodePng(*picture),
                                               &error)) {
    platform::logError("ScreenShotScript: {}", error);
    co_return;
  }
  if (!readBack) co_return;
  // After this second wait the component may be gone, so the code below uses only file and error,
  // which belong to the sequence.
  co_await platform::nextFrame();
  // Read back as the old fail-dialog code did; nothing uses the result.
  if (!platform::render::ImageCodec::load(file, &error)) platform::logWarning("ScreenShotScript: {}", error);
}

platform::Sequence ScreenShotScript::screenCapture(platform::Ref<ScreenShotScript> self) {
  co_await platform::endOfFrame();
  ScreenShotScript* s = self.get();
  if (!s) co_return;
  // The camera matters only for this warning; the capture goes through the world and is tried
  // without one as well.
  if (!s->_camera) platform::logWarning("ScreenShotScript: no main camera; capturing the screen as drawn");
  platform::input::Input& in = s->world().input();
  if (auto picture = s->capture(in.screenWidth(), in.screenHeight())) s->keepPicture(std::move(*picture));
}

// ----- the gallery and the web -----

void ScreenShotScript::saveToGallery() {
  // Empty before the first snapshot, after a failed one and after CrossClicked, all of which end
  // here without a toast.
  if (!_screenShot) {
    platform::logWarning("ScreenShotScript: no snapshot to save to the gallery");
    return;
  }
  platform::device::Services& services = platform::device::Services::of(world());
  std::vector<uint8_t> jpeg = platform::render::ImageCodec::encodeJpeg(*_screenShot, 100);
  std::string error;
  // An empty encoding skips the save, so no empty file is made, and the next line supplies the
  // reason. Otherwise error holds whatever the save reported.
  std::optional<std::filesystem::path> file =
      jpeg.empty() ? std::nullopt : GalleryFile::save(services.galleryDir(), localTime(), jpeg, error);
  if (jpeg.empty()) error = "the picture could not be encoded";
  if (!file) {
    platform::logError("Snapshot could not be saved: {}", error);
    toast(kNotSaved);
    return;
  }
  if (world().tracing())
    world().trace("file", {{"path", file->string()}, {"bytes", std::to_string(jpeg.size())}});
  // The phone opens the new file so that the gallery indexes it; a desktop gallery reads the
  // folder itself, and the link opener takes no file paths.
  platform::logInfo("Snapshot saved: {}", file->string());
  toast(kSaved);
  usage("Save to Gallery Clicked", true);
}

bool ScreenShotScript::CheckForInternetConnection() {
  // A setting of 1.5 is used as it is, 10 is cut to 3, and 0 or a negative value becomes 3, so the
  // game is never asked to wait without a limit.
  float timeout = connectivityTimeout > 0 ? std::min(connectivityTimeout, kLongestConnectivityWait)
                                          : kLongestConnectivityWait;
  platform::device::WebResponse r =
      platform::device::Services::of(world()).web().get(connectivityUrl, timeout, 0);
  // A redirect passes as well as a success: 204 and 302 count as connected, 404 and 500 do not.
  if (r.received && r.status < 400) return true;
  platform::logWarning("connectivity test {} failed: {}", connectivityUrl,
                       r.received ? "status " + std::to_string(r.status) : r.error);
  toast(kNoInternet);
  return false;
}

std::string ScreenShotScript::GetHtmlFromUri(const std::string& resource) {
  constexpr size_t kBlock = 80;
  float timeout = connectivityTimeout > 0 ? std::min(connectivityTimeout, kLongestConnectivityWait)
                                          : kLongestConnectivityWait;
  platform::device::WebResponse r =
      platform::device::Services::of(world()).web().get(resource, timeout, kBlock);
  if (!r.received || r.status < 200 || r.status > 298) return {};
  std::string block = r.body.substr(0, kBlock);
  // A success always has 80 characters: a body of "hello" comes back followed by 75 NULs, and an
  // empty page as 80 NULs. The caller can therefore tell an empty page from a failure, which
  // returns a string of length 0.
  block.resize(kBlock, '\0');
  return block;
}

int ScreenShotScript::GetSprite(int /*height*/, int /*width*/, const std::string& name) {
  std::string error;
  auto picture = platform::render::ImageCodec::load(privateFile(name), &error);
  if (!picture) {
    platform::logWarning("ScreenShotScript: {}", error);
    return 0;
  }
  int texture = platform::render::addTexture(world(), *picture);
  // Recorded so that onDestroy frees it; the caller receives the id but does not have to release
  // it.
  if (texture) otherTextures_.push_back(texture);
  return texture;
}

// ----- helpers -----

int ScreenShotScript::keepPicture(platform::render::Picture picture) {
  // Must come first: the next line overwrites the old texture id, after which it could no longer
  // be released. The parameter is a copy of its own, so dropping the stored picture does not touch
  // it.
  dropPicture();
  _screenShotTexture = platform::render::addTexture(world(), picture);
  // Moved only after addTexture has read the pixels. The picture is kept even when the texture id
  // is 0, so it can still be saved to the gallery.
  _screenShot = std::move(picture);
  return _screenShotTexture;
}

// Clears picture and texture together, so the two members never describe different captures. A
// repeated call is expected and passes id 0 to the release.
void ScreenShotScript::dropPicture() {
  platform::render::releaseTexture(world(), _screenShotTexture);
  _screenShotTexture = 0;
  _screenShot.reset();
}

// The area starts at the origin, so the screen's own width and height cover the whole screen.
std::optional<platform::render::Picture> ScreenShotScript::capture(int width, int height) {
  // A refused capture (nothing draws this run) is logged by the engine; the picture stays empty.
  return platform::render::captureScreen(
      world(), platform::ui::Rect{{0, 0}, {static_cast<float>(width), static_cast<float>(height)}});
}

void ScreenShotScript::click(platform::audio::AudioSource* sound) {
  if (sound && state::Prefs::sfxOn(world().settings())) sound->play();
}

void ScreenShotScript::usage(const std::string& text, bool warnWhenMissing) {
  if (ads::AdsManager* ads = adsManager.get())
    ads->LogEvent(text);
  else if (warnWhenMissing)
    platform::logWarning("ScreenShotScript: no ads manager for the usage event \"{}\"", text);
}

// The object is looked up by name at each call, so one created after start is found. Without it
// the text goes to the log only.
void ScreenShotScript::toast(const std::string& text) {
  platform::SceneObject* toastObject = world().find("Toast");
  ShowToast* shower = toastObject ? toastObject->getComponent<ShowToast>() : nullptr;
  if (!shower) {
    platform::logWarning("ScreenShotScript: no \"Toast\" object to show \"{}\"", text);
    return;
  }
  shower->showToastOnUiThread(text);
}

void ScreenShotScript::setBanner(bool shown) {
  ads::AdsManager* ads = adsManager.get();
  if (!ads) return;
  if (shown)
    ads->ShowBanner();
  else
    ads->HideBanner();
}

void ScreenShotScript::show(platform::ui::RawImage* image, int textureId) {
  if (image) image->textureId = textureId;
}

// The leading slash has to go: joining a folder with an absolute path yields the absolute path
// alone, and the file would land outside the data folder.
std::filesystem::path ScreenShotScript::privateFile(const std::string& name) {
  // Names are given as "/Level5Fail.png": relative to the private folder.
  return platform::device::Services::of(world()).dataDir() / std::filesystem::path(name).relative_path();
}

// adsManager and localTime are not registered: start looks up the first and the constructor fills
// in the second.
LIMO_COMPONENT(ScreenShotScript) {
  type.field("snapShot", &ScreenShotScript::snapShot)
      .field("gamePlay", &ScreenShotScript::gamePlay)
      .field("snapshotStuff", &ScreenShotScript::snapshotStuff)
      .field("buttonSound", &ScreenShotScript::buttonSound)
      .field("cameraSound", &ScreenShotScript::cameraSound)
      .field("frame", &ScreenShotScript::frame)
      .field("connectivityUrl", &ScreenShotScript::connectivityUrl)
      .field("connectivityTimeout", &ScreenShotScript::connectivityTimeout)
      .op("SnapshotButtonClicked", &ScreenShotScript::SnapshotButtonClicked)
      .op("CrossClicked", &ScreenShotScript::CrossClicked)
      .op("FBShareClicked", &ScreenShotScript::FBShareClicked)
      .op("SaveToGalleryClicked", &ScreenShotScript::SaveToGalleryClicked);
}

}  // namespace game::device
