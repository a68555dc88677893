/*
 * Drives the in-level snapshot from button to gallery file, along with the share button, the
 * connectivity test and the capture used by dialogs. SnapshotLevel builds a small level whose
 * folders, clock, sounds and trace are under the test's control, and each test then calls the
 * script as the buttons would. Saving, toasts and captures finish during a frame, so a world.frame
 * stands between a click and the checks on its result. Without a renderer a capture is refused;
 * tests that need a picture then hand one over with keepPicture, and the last test starts a real
 * off-screen renderer.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "game/ads/AdsManager.h"
#include "game/device/GalleryFile.h"
#include "game/device/ScreenShotScript.h"
#include "game/device/ShowToast.h"
#include "game/state/Keys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Services.h"
#include "platform/device/TracedToasts.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/Picture.h"
#include "platform/ui/RawImage.h"

using game::device::GalleryFile;
using game::device::ScreenShotScript;
using platform::SceneObject;
using platform::World;
using platform::render::Picture;
namespace fs = std::filesystem;
namespace Keys = game::state::Keys;
namespace Prefs = game::state::Prefs;

namespace {

constexpr float kFrame = 1.0f / 60;

// std::tm counts years from 1900 and months from 0, so February 2025 is stored as 125 and 1. The
// fields not set here, such as the weekday, stay zero.
std::tm localTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return t;
}

// A file that cannot be opened gives an empty vector, so callers check the size before they index.
std::vector<uint8_t> readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Keeps the traced usage events.
struct UsageRecorder : platform::TraceSink {
  // Texts in the order they were traced, with repeats kept, so a test can tell one log entry from
  // two.
  std::vector<std::string> usage;
  void event(std::string_view type, const std::vector<std::pair<std::string, std::string>>& fields) override {
    if (type == "usage")
      for (const auto& [k, v] : fields)
        if (k == "text") usage.push_back(v);
  }
};

// Web requests that answer as told and remember what they were asked.
struct FakeWeb : platform::device::WebRequests {
  // Address and timeout of each request, in call order; the size limit passed to get is not kept.
  std::vector<std::pair<std::string, float>> asked;
  // Success with status 200 and an empty body unless a test replaces it.
  platform::device::WebResponse answer{true, 200, "", ""};
  platform::device::WebResponse get(const std::string& url, float timeout, size_t) override {
    asked.emplace_back(url, timeout);
    return answer;
  }
};

// A component to start the dialogs' capture on, as the crash handling does.
struct CaptureCaller : platform::Component {};

// The snapshot objects of a level: the car, the game interface, the snapshot panel with its
// menu and picture, the two sounds, "Toast", "AdsManager" and "SnapShot", with the gallery in
// a folder of its own.
struct SnapshotLevel {
  fs::path folder;
  // Declared before the world, so it is destroyed after it and the sink pointer cannot dangle
  // while the world exists.
  UsageRecorder trace;
  World world;
  SceneObject* car = nullptr;
  platform::physics::Rigidbody* body = nullptr;
  SceneObject* sounds = nullptr;
  SceneObject* gamePlay = nullptr;
  SceneObject* panel = nullptr;
  SceneObject* menu = nullptr;
  platform::ui::RawImage* picture = nullptr;
  platform::audio::AudioSource* shutter = nullptr;
  platform::audio::AudioSource* click = nullptr;
  ScreenShotScript* shots = nullptr;

  // An sfx of 0 means sound effects are on and 1 means off, the reverse of what the number
  // suggests.
  explicit SnapshotLevel(const std::string& name, int sfx = 0) {
    // The test name and process id keep the folders of different tests and parallel runs apart.
    // The folder is only cleared here, not created; a test that needs it beforehand must make it.
    folder = fs::temp_directory_path() / ("limo-snapshots-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    world.setTraceSink(&trace);
    Prefs::set(world.settings(), Keys::Sfx, sfx);
    auto& services = platform::device::Services::of(world);
    services.setGalleryDir(folder / "Vorlanix");
    services.setDataDir(folder / "data");
    world.createObject("Toast").addComponent<game::device::ShowToast>();
    world.createObject("AdsManager").addComponent<game::ads::AdsManager>();
    car = &world.createObject("Limousine");
    car->setTag("Car");
    body = &car->addComponent<platform::physics::Rigidbody>();
    // A child of the car, so the car's sounds can be switched off without deactivating the car
    // itself.
    sounds = &world.createObject("Sounds", &car->transform());
    gamePlay = &world.createObject("GamePlay");
    panel = &world.createObject("SnapshotStuff");
    picture = &world.createObject("Picture", &panel->transform()).addComponent<platform::ui::RawImage>();
    menu = &world.createObject("Menu", &panel->transform());
    // The menu is switched off in its own right as well as through the panel, because activeSelf
    // reports an object's own flag and the tests check both.
    menu->setActive(false);
    panel->setActive(false);
    auto sound = [&](const char* n) {
      auto* s = &world.createObject(n).addComponent<platform::audio::AudioSource>();
      s->clip = {n};
      // With this off, isPlaying turns true only when the code under test starts the sound.
      s->playOnAwake = false;
      return s;
    };
    shutter = sound("Shutter");
    click = sound("Click");
    SceneObject& snap = world.createObject("SnapShot");
    shots = &snap.addComponent<ScreenShotScript>();
    shots->snapShot = picture;
    shots->gamePlay = gamePlay;
    shots->snapshotStuff = panel;
    shots->buttonSound = click;
    shots->cameraSound = shutter;
    // A fixed clock makes the file name predictable: this moment gives the digits 02012025090507.
    shots->localTime = [] { return localTime(2025, 2, 1, 9, 5, 7); };
    world.frame(kFrame);
  }
  ~SnapshotLevel() {
    // Detaches the recorder before the world's own destruction, so nothing traced while it is torn
    // down reaches it.
    world.setTraceSink(nullptr);
    fs::remove_all(folder);
  }
  // This is not a passive read: it advances the world by a frame, so other queued work runs too.
  // The list holds the toasts since the level was built, and the reference cast throws if the
  // service is of another type.
  std::vector<std::string> toasts() {
    world.frame(kFrame);  // toasts are posted at the end of a frame
    auto& t = dynamic_cast<platform::device::TracedToasts&>(platform::device::Services::of(world).toasts());
    return t.posted();
  }
  // The error code turns a missing folder into an empty list instead of an exception. The path is
  // the one set in the constructor and does not follow a later setGalleryDir; the order of the
  // files is unspecified.
  std::vector<fs::path> galleryFiles() const {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder / "Vorlanix", ec)) out.push_back(e.path());
    return out;
  }
};

}  // namespace

// Each part is padded to its full width and hours run from 0 to 23: 1 February 2025 at 09:05:07
// becomes 02 01 2025 09 05 07, and midnight ends in 000000.
TEST(GalleryFile, NamesCarryMonthDayYearAndTheTimeOfDay) {
  struct Case {
    std::tm when;
    const char* name;
  };
  const std::vector<Case> cases = {
      {localTime(2025, 2, 1, 9, 5, 7), "Vorlanix02012025090507.png"},
      {localTime(2024, 3, 15, 14, 30, 5), "Vorlanix03152024143005.png"},
      {localTime(1999, 12, 31, 23, 59, 59), "Vorlanix12311999235959.png"},
      {localTime(2030, 1, 9, 0, 0, 0), "Vorlanix01092030000000.png"},
  };
  for (const Case& c : cases) EXPECT_EQ(GalleryFile::fileName(c.when), c.name);
}

TEST(ScreenShotScript, SavingWritesJpegDataUnderThePngNameAndSaysSo) {
  SnapshotLevel level("save");
  // Puts a picture in place directly, so saving can be tested without a renderer.
  level.shots->keepPicture(Picture::filled(16, 8, 200, 40, 40));
  level.shots->SaveToGalleryClicked();
  level.world.frame(kFrame);
  fs::path file = level.folder / "Vorlanix" / "Vorlanix02012025090507.png";
  ASSERT_TRUE(fs::exists(file));
  std::vector<uint8_t> bytes = readFile(file);
  ASSERT_GE(bytes.size(), 3u);
  EXPECT_EQ(bytes[0], 0xFF);  // the JPEG start-of-image marker, whatever the name says
  EXPECT_EQ(bytes[1], 0xD8);
  EXPECT_EQ(bytes[2], 0xFF);
  auto decoded = platform::render::ImageCodec::decode(bytes);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 16);
  EXPECT_EQ(decoded->height, 8);
  // JPEG is lossy, so the colours are compared within 6 steps of 255 rather than exactly.
  EXPECT_NEAR(decoded->at(5, 5)[0], 200, 6);
  EXPECT_NEAR(decoded->at(5, 5)[1], 40, 6);
  EXPECT_EQ(level.toasts(), std::vector<std::string>{"Snapshot saved to gallery!"});
  EXPECT_TRUE(level.click->isPlaying());
  // Logged on the button and again once saved.
  EXPECT_EQ(level.trace.usage,
            (std::vector<std::string>{"Save to Gallery Clicked", "Save to Gallery Clicked"}));

  // A second save within the same second replaces the first file.
  level.shots->SaveToGalleryClicked();
  level.world.frame(kFrame);
  // The clock does not move between the saves, so both build the same name and a single file
  // remains.
  EXPECT_EQ(level.galleryFiles().size(), 1u);
}

TEST(ScreenShotScript, AFailedWriteIsToastedAndLoggedWithItsReason) {
  SnapshotLevel level("unwritable");
  // The gallery folder cannot be made: its parent is a file.
  fs::create_directories(level.folder);
  // The temporary stream is closed at the end of this statement, leaving a regular file where the
  // gallery path needs a folder. That fails for any user, whereas removed write permission would
  // not stop root.
  std::ofstream(level.folder / "blocker") << "x";
  platform::device::Services::of(level.world).setGalleryDir(level.folder / "blocker" / "Vorlanix");
  level.shots->keepPicture(Picture::filled(4, 4, 0, 0, 0));
  // Must exist before the click, or the error lines would be missed.
  platform::LogCapture log;
  level.shots->SaveToGalleryClicked();
  level.world.frame(kFrame);
  EXPECT_EQ(level.toasts(), std::vector<std::string>{"Snapshot could not be saved!"});
  EXPECT_TRUE(log.contains(platform::LogLevel::Error, "Snapshot could not be saved: cannot make the folder"));
  EXPECT_TRUE(log.contains(platform::LogLevel::Error, "blocker"));
  // One entry, not two: the second is written only after a successful save.
  EXPECT_EQ(level.trace.usage, std::vector<std::string>{"Save to Gallery Clicked"});
}

// With no picture held, the button leaves neither a file nor a toast, not even the failure
// message.
TEST(ScreenShotScript, WithoutAPictureNothingIsWritten) {
  SnapshotLevel level("nothing");
  level.shots->SaveToGalleryClicked();
  level.world.frame(kFrame);
  EXPECT_TRUE(level.galleryFiles().empty());
  EXPECT_TRUE(level.toasts().empty());
}

// The in-level snapshot without anything that draws: the capture is refused, so the panel
// opens without a picture; the car is frozen until the panel is closed.
TEST(ScreenShotScript, TheSnapshotButtonFreezesTheCarUntilThePanelIsClosed) {
  for (int sfx : {0, 1}) {
    SCOPED_TRACE("Sfx " + std::to_string(sfx));
    SnapshotLevel level("button" + std::to_string(sfx), sfx);
    platform::LogCapture log;
    // The checks before the next frame cover what the click does at once: the interface is hidden,
    // the body turned kinematic and the car's sounds switched off. The capture, the panel and the
    // interface's return come with the frame.
    level.shots->SnapshotButtonClicked();
    EXPECT_EQ(level.shutter->isPlaying(), sfx == 0);
    EXPECT_FALSE(level.gamePlay->activeSelf());
    EXPECT_TRUE(level.body->isKinematic);
    EXPECT_FALSE(level.sounds->activeSelf());
    level.world.frame(kFrame);
    EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "screen capture refused"));
    // A refused capture must not block the sequence: the panel and menu still open and the
    // interface comes back, otherwise the player would be stuck with a frozen car.
    EXPECT_FALSE(level.shots->screenShot().has_value());
    EXPECT_TRUE(level.panel->activeSelf());
    EXPECT_TRUE(level.menu->activeSelf());
    EXPECT_TRUE(level.gamePlay->activeSelf());
    EXPECT_EQ(level.trace.usage, std::vector<std::string>{"SnapShot Clicked"});

    // Closing undoes the freeze and also deactivates the object that holds the script.
    level.shots->CrossClicked();
    EXPECT_EQ(level.click->isPlaying(), sfx == 0);
    EXPECT_FALSE(level.panel->activeSelf());
    EXPECT_FALSE(level.menu->activeSelf());
    EXPECT_FALSE(level.shots->object().activeSelf());
    EXPECT_FALSE(level.body->isKinematic);
    // The click switched the sounds off in both runs; closing brings them back only when Sfx is 0.
    EXPECT_EQ(level.sounds->activeSelf(), sfx == 0);  // sound effects off: the car stays silent
  }
}

TEST(ScreenShotScript, ShareTestsTheConnectionAndToastsTwiceWithoutIt) {
  using platform::device::Reachability;
  for (Reachability r : {Reachability::NotReachable, Reachability::ViaLocalNetwork}) {
    bool online = r != Reachability::NotReachable;
    SCOPED_TRACE(online ? "online" : "offline");
    SnapshotLevel level(online ? "online" : "offline");
    // Reachability alone decides the outcome here, as no FakeWeb is installed.
    platform::device::Services::of(level.world).setReachability(r);
    level.shots->FBShareClicked("unused");
    if (online) {
      EXPECT_TRUE(level.toasts().empty());
      EXPECT_EQ(level.trace.usage, std::vector<std::string>{"FB Share Clicked"});
    } else {
      EXPECT_EQ(level.toasts(),
                (std::vector<std::string>{"Error! Internet not Connected", "Error! Internet not Connected"}));
      // Offline, the click is not logged as usage; only the share that passes the connection test
      // is.
      EXPECT_TRUE(level.trace.usage.empty());
    }
  }
}

TEST(ScreenShotScript, TheConnectivityTestWaitsAtMostThreeSecondsAtItsSetAddress) {
  struct Case {
    float setting, used;
  };
  // The setting is capped at 3 seconds, so 10 becomes 3 while 1.5 is kept. Zero and negative
  // values also give 3 instead of a request with no time to answer.
  for (Case c : {Case{10, 3}, Case{1.5f, 1.5f}, Case{3, 3}, Case{0, 3}, Case{-1, 3}}) {
    SCOPED_TRACE(c.setting);
    SnapshotLevel level("timeout");
    auto web = std::make_unique<FakeWeb>();
    // Taken before the move. Moving the unique_ptr passes on ownership but leaves the object where
    // it is, so the reference stays valid as long as the service keeps it.
    FakeWeb& fake = *web;
    platform::device::Services::of(level.world).setWeb(std::move(web));
    level.shots->connectivityUrl = "http://example.test/ping";
    level.shots->connectivityTimeout = c.setting;
    EXPECT_TRUE(level.shots->CheckForInternetConnection());
    // Exactly one request per test, so a retry would show up here as well.
    ASSERT_EQ(fake.asked.size(), 1u);
    EXPECT_EQ(fake.asked[0].first, "http://example.test/ping");
    EXPECT_FLOAT_EQ(fake.asked[0].second, c.used);
  }
}

TEST(ScreenShotScript, ErrorStatusesFailTheTestAndPageReadsGiveEightyCharacters) {
  SnapshotLevel level("statuses");
  auto web = std::make_unique<FakeWeb>();
  FakeWeb& fake = *web;
  platform::device::Services::of(level.world).setWeb(std::move(web));
  // The first field stays true while the status is 503: an answer that arrives still fails the
  // test because of its status, and the page read gives an empty string.
  fake.answer = {true, 503, "", ""};
  EXPECT_FALSE(level.shots->CheckForInternetConnection());
  EXPECT_EQ(level.shots->GetHtmlFromUri("http://example.test/"), "");
  fake.answer = {true, 200, "hello", ""};
  std::string page = level.shots->GetHtmlFromUri("http://example.test/");
  // A short page is filled up with NUL characters: "hello" takes 5 places and 75 NULs follow.
  // Comparing the whole string with "hello" would therefore fail, which is why only the start is
  // compared.
  ASSERT_EQ(page.size(), 80u);
  EXPECT_EQ(page.substr(0, 5), "hello");
  EXPECT_EQ(page[5], '\0');
}

TEST(ScreenShotScript, ADialogCaptureDropsThePreviousPictureFirst) {
  SnapshotLevel level("dialog");
  // An earlier picture that must be gone afterwards even though the new capture fails.
  level.shots->keepPicture(Picture::filled(4, 4, 1, 2, 3));
  auto& caller = level.world.createObject("CrashHandling").addComponent<CaptureCaller>();
  auto& image = level.world.createObject("FailPicture").addComponent<platform::ui::RawImage>();
  // Any non-zero id will do: it plays the part of a texture left from before, and the 0 expected
  // below shows that it was cleared.
  image.textureId = 99;
  // The sequence runs on the caller's component, not on the script that supplies it.
  caller.startSequence(level.shots->TakeSnapshotAndUse(1280, 720, &image, "/Level3Fail.png"));
  level.world.frame(kFrame);
  // Nothing draws this run: the capture is refused and leaves no picture.
  EXPECT_FALSE(level.shots->screenShot().has_value());
  EXPECT_EQ(image.textureId, 0);
  EXPECT_TRUE(level.galleryFiles().empty());  // the name is not a file
}

// With a real off-screen renderer: the captured pixels reach the dialog's picture and the
// gallery file.
TEST(ScreenShotScript, CapturesTheDrawnScreenWhereSomethingDraws) {
  SnapshotLevel level("drawn");
  // Set before the renderer starts, and equal to the size asked of the capture and checked in the
  // picture and the file.
  level.world.input().setScreenSize(64, 48);
  std::string why;
  auto offscreen = platform::render::OffscreenRenderer::start(level.world, why);
  // Machines without a working EGL skip this test instead of failing it.
  if (!offscreen) GTEST_SKIP() << "EGL off-screen rendering cannot start here: " << why;
  auto& caller = level.world.createObject("CrashHandling").addComponent<CaptureCaller>();
  auto& image = level.world.createObject("FailPicture").addComponent<platform::ui::RawImage>();
  caller.startSequence(level.shots->TakeSnapshotAndUse(64, 48, &image, "/Level3Fail.png"));
  level.world.frame(kFrame);
  ASSERT_TRUE(level.shots->screenShot().has_value());
  EXPECT_EQ(level.shots->screenShot()->width, 64);
  EXPECT_EQ(level.shots->screenShot()->height, 48);
  EXPECT_NE(image.textureId, 0);
  // The dialog's image shows the script's own texture under the same id rather than a second one.
  EXPECT_EQ(image.textureId, level.shots->screenShotTexture());
  level.shots->SaveToGalleryClicked();
  level.world.frame(kFrame);
  ASSERT_EQ(level.galleryFiles().size(), 1u);
  auto decoded = platform::render::ImageCodec::load(level.galleryFiles()[0]);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 64);
  // The script's object goes first, while the renderer that made its texture still exists. Left to
  // scope exit, the order would be reversed, since offscreen is declared after level and is
  // destroyed before it.
  level.shots->object().world().destroyImmediate(level.shots->object());
  offscreen.reset();
}
