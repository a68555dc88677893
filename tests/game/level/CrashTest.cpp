// Crash handling: the count of collisions with vehicles, the warnings, the failing crash and
// its camera, the continue offer versus the fail dialog, the continue and its grace period.
#include <gtest/gtest.h>

#include <memory>

#include "game/level/CarCollisionDetectionScript.h"
#include "game/level/LevelFailScript.h"
#include "game/level/SnapshotTaker.h"
#include "game/level/WatchVideoDialogScript.h"
#include "platform/ads/LoadOutcome.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "tests/game/level/LevelFixture.h"

using namespace game::level;
using game::state::Constansts;
using level_test::run;
using level_test::timeUntil;
using platform::SceneObject;
using platform::Vec3;
using platform::World;

namespace {

// Records what it is asked to picture and marks the picture at the end of the frame.
class FakeSnapshots : public platform::Component, public SnapshotTaker {
 public:
  struct Request {
    int width, height;
    platform::ui::RawImage* image;
    std::string name;
    double time;
  };
  std::vector<Request> requests;
  // The name is taken by value because a coroutine keeps its by-value parameters across a
  // suspension, while a reference could outlive its string. The image may be null, in which case
  // only the request is recorded. The 7 is an arbitrary mark that a test later looks for on the
  // dialog's picture.
  platform::Sequence TakeSnapshotAndUse(int width, int height, platform::ui::RawImage* image,
                                        std::string name) override {
    requests.push_back({width, height, image, name, world().time().timePrecise()});
    co_await platform::endOfFrame();
    if (image) image->textureId = 7;
  }
};

// The level scene around the car as the crash handling finds it, with or without ads.
struct CrashRig {
  // With ads the world belongs to the ads rig, without them to `own`. Just one of the two is set,
  // and `world` points to whichever it is, so the rest of the rig need not care.
  std::unique_ptr<ads_test::AdsRig> ads;
  std::unique_ptr<World> own;
  ads_test::TraceRecorder ownTrace;
  World* world = nullptr;
  SceneObject* car = nullptr;
  CarCollisionDetectionScript* crash = nullptr;
  platform::physics::Rigidbody* body = nullptr;
  platform::ui::Image* badge = nullptr;
  platform::audio::AudioSource* hitSound = nullptr;
  FakeSnapshots* snapshots = nullptr;
  SceneObject *mainCam = nullptr, *hitCam = nullptr, *failDialog = nullptr, *offer = nullptr,
              *timer = nullptr;
  SceneObject *taxi = nullptr, *lamp = nullptr, *building = nullptr;

  /// `withAds`: an ads manager whose rewarded-video network has a video ready when `videoReady`.
  explicit CrashRig(bool withAds = true, bool videoReady = true) {
    if (withAds) {
      ads = std::make_unique<ads_test::AdsRig>();
      if (!videoReady)
        ads->script(platform::ads::AdSlot::Video, 1000, platform::ads::LoadOutcome::failure("No fill"));
      ads->settle();
      world = &ads->world;
    } else {
      own = std::make_unique<World>();
      world = own.get();
      world->setTraceSink(&ownTrace);
    }
    World& w = *world;
    mainCam = &w.createObject("Main Camera");
    mainCam->setTag("MainCamera");
    mainCam->addComponent<platform::render::Camera>();
    mainCam->transform().setPosition({0, 5, -10});
    mainCam->transform().setEulerAngles({20, 0, 0});
    hitCam = &w.createObject("CarHitCamera");
    // Bare objects are enough here, since the tests only ask whether each of these is shown.
    w.createObject("Parking Point");
    w.createObject("GamePlay");
    w.createObject("Progressbar");
    w.createObject("CrashTextImage");
    snapshots = &w.createObject("SnapShot").addComponent<FakeSnapshots>();

    SceneObject& canvas = w.createObject("Canvas");
    failDialog = &w.createObject("LevelFailDialog", &canvas.transform());
    SceneObject& picture = w.createObject("Picture", &failDialog->transform());
    picture.setActive(false);
    failDialog->addComponent<LevelFailScript>().screenShot = &picture.addComponent<platform::ui::RawImage>();
    failDialog->setActive(false);
    offer = &w.createObject("WatchVideoDialog", &canvas.transform());
    SceneObject& panel = w.createObject("Panel", &offer->transform());
    // The panel starts at its hidden height of -620. The offer slides it up to -31 and a refusal
    // slides it back.
    panel.transform().setLocalPosition({0, -620, 0});
    auto& offerScript = offer->addComponent<WatchVideoDialogScript>();
    offerScript.dialog = &panel;
    offerScript.levelFailedDialog = failDialog;
    offer->setActive(false);
    timer = &w.createObject("CarRecoverTimer", &canvas.transform());
    timer->setActive(false);
    SceneObject& hit = w.createObject("Hit", &canvas.transform());
    // A scale of zero keeps the badge out of sight until a hit makes it grow.
    hit.transform().setLocalScale(Vec3::zero());
    badge = &hit.addComponent<platform::ui::Image>();
    badge->sprite = {"hit1"};

    car = &w.createObject("Limousine");
    car->setTag("Car");
    body = &car->addComponent<platform::physics::Rigidbody>();
    // The scene has no ground, so gravity would pull the car away from where the tests expect it.
    body->useGravity = false;
    hitSound = &car->addComponent<platform::audio::AudioSource>();
    hitSound->playOnAwake = false;
    hitSound->clip = {"hit"};
    crash = &car->addComponent<CarCollisionDetectionScript>();
    crash->hit = badge;
    // Only the second warning's sprite is handed over. The first warning shows "hit1", which the
    // badge already carries.
    crash->hit2Spr = {"hit2"};
    crash->hitAudio = hitSound;

    taxi = &w.createObject("Taxi");
    taxi->setTag("Vehicle");
    lamp = &w.createObject("Lamp Post");
    building = &w.createObject("building_7");
    // The building has the same tag as the taxi and therefore counts as a vehicle too. In this rig
    // only the name sets the two apart.
    building->setTag("Vehicle");
    w.frame(level_test::kFrame);  // starts
  }
  ads_test::TraceRecorder& trace() { return ads ? ads->trace : ownTrace; }
  // Calls the handler directly with a single contact, so no physics step is involved and no game
  // time passes.
  void collide(SceneObject& other, Vec3 point = {2, 1, 3}) {
    platform::physics::Collision c;
    c.gameObject = &other;
    c.contacts.push_back({point, {0, 0, -1}, 0, 100});
    crash->onCollisionEnter(c);
  }
  // Tops the count up to the third, failing hit: after one earlier hit it adds two. The loop
  // counts for itself and reads hitCount only at the start, so it also ends when the collisions
  // are being ignored.
  void fail(SceneObject& other, Vec3 point = {2, 1, 3}) {
    for (int i = crash->hitCount; i < 3; ++i) collide(other, point);
  }
  bool shown(const char* name) {
    return world->findByPath(name) && world->findByPath(name)->activeInHierarchy();
  }
};

using LevelCrashes = level_test::LevelTest;

}  // namespace

TEST_F(LevelCrashes, OnlyVehiclesCountAndTheFirstTwoWarnWithTheBadge) {
  CrashRig rig;
  rig.collide(*rig.lamp);
  EXPECT_EQ(rig.crash->hitCount, 0);
  rig.collide(*rig.taxi);
  EXPECT_EQ(rig.crash->hitCount, 1);
  EXPECT_TRUE(rig.hitSound->isPlaying());
  EXPECT_EQ(rig.badge->sprite.name, "hit1");
  // The badge is near full size 0.35 s after the hit and has shrunk to exactly zero by 1.65 s.
  run(*rig.world, 0.35f);
  EXPECT_NEAR(rig.badge->object().transform().localScale().x, 1, 0.05f);
  run(*rig.world, 1.3f);
  EXPECT_FLOAT_EQ(rig.badge->object().transform().localScale().x, 0);

  rig.collide(*rig.taxi);
  EXPECT_EQ(rig.crash->hitCount, 2);
  EXPECT_EQ(rig.badge->sprite.name, "hit2");
  EXPECT_FALSE(Constansts::isLevelFail);
  // The first two hits are warnings only, so the crash message must not have gone out yet.
  EXPECT_EQ(level_test::messages(rig.trace(), "CarCrashed"), 0);
}

TEST_F(LevelCrashes, TheThirdFailsAndTheCrashCameraFliesBesideTheImpact) {
  struct Case {
    float contactX;
    float cameraX;  // +9.7 beside an impact right of the car, -9.7 left of it
  } cases[] = {{2, 11.7f}, {-2, -11.7f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "contact x " << c.contactX);
    // The level's state is static and outlives the rig. Without the reset the second case would
    // start as an already failed level, and its collisions would not count.
    Constansts::resetForTests();
    CrashRig rig;
    EXPECT_FALSE(rig.hitCam->activeSelf());  // put away at creation
    rig.fail(*rig.taxi, {c.contactX, 1, 3});
    EXPECT_TRUE(Constansts::isLevelFail);
    EXPECT_EQ(level_test::messages(rig.trace(), "CarCrashed", "Limousine"), 1);
    // The camera's place follows from the contact point: 9.7 m further out in x, 3.6 m higher and
    // at the same z. A contact at (2, 1, 3) gives (11.7, 4.6, 3).
    Vec3 beside{c.cameraX, 4.6f, 3};
    // Checked before any frame runs. The camera stands at its destination first, is then moved to
    // the main camera's place, and flies back here from there.
    EXPECT_NEAR(distance(rig.hitCam->transform().position(), beside), 0, 1e-4);

    // The change of cameras is complete two frames after the hit, so the caption time below is
    // measured from that point.
    rig.world->frame(level_test::kFrame);
    rig.world->frame(level_test::kFrame);
    // The crash camera takes the main camera's place and shakes.
    EXPECT_FALSE(rig.mainCam->activeSelf());
    EXPECT_TRUE(rig.hitCam->activeSelf());
    EXPECT_EQ(level_test::messages(rig.trace(), "ShakeCamera", "CarHitCamera"), 1);
    EXPECT_NEAR(distance(rig.hitCam->transform().position(), rig.mainCam->transform().position()), 0, 1e-4);
    EXPECT_TRUE(rig.body->isKinematic);
    EXPECT_FALSE(rig.shown("Parking Point"));
    EXPECT_FALSE(rig.shown("GamePlay"));
    EXPECT_FALSE(rig.shown("Progressbar"));

    float captionGone = timeUntil(*rig.world, [&] { return !rig.shown("CrashTextImage"); });
    EXPECT_NEAR(captionGone, 1.4f, 3 * level_test::kFrame);
    // This has to be an ASSERT, because front() on an empty list is undefined behaviour.
    ASSERT_EQ(rig.snapshots->requests.size(), 1u);
    const auto& request = rig.snapshots->requests.front();
    EXPECT_EQ(request.name, "/Level5Fail.png");
    EXPECT_EQ(request.width, 1280);
    EXPECT_EQ(request.height, 720);
    // The snapshot goes straight into the fail dialog's own picture, although that dialog is still
    // closed and may not open at all if the player continues.
    EXPECT_EQ(request.image, rig.failDialog->getComponent<LevelFailScript>()->screenShot.get());

    // With a video ready, the offer opens 0.2 s after the snapshot was asked for.
    float offered = timeUntil(*rig.world, [&] { return rig.offer->activeSelf(); });
    EXPECT_NEAR(offered, 0.2f, 2 * level_test::kFrame);
    EXPECT_FALSE(rig.failDialog->activeSelf());
    run(*rig.world, 0.5f);
    // The tolerance is wider than the 1e-4 used before the flight, as the camera only has to have
    // come close to its destination.
    EXPECT_NEAR(distance(rig.hitCam->transform().position(), beside), 0, 0.05f);
    Vec3 look = (Vec3{c.contactX, 1, 3} - rig.hitCam->transform().position()).normalized();
    // A dot product above 0.999 means that the camera looks at the impact to within about 2.6
    // degrees.
    EXPECT_GT(dot(rig.hitCam->transform().forward(), look), 0.999f);
    EXPECT_EQ(rig.failDialog->getComponent<LevelFailScript>()->screenShot->textureId, 7);
  }
}

TEST_F(LevelCrashes, ABuildingShakesTheCameraInPlaceWithoutTheFlight) {
  CrashRig rig;
  rig.fail(*rig.building);
  EXPECT_TRUE(rig.crash->isHitToBuilding);
  // The main camera's position is kept here, and two seconds after the caption has gone the crash
  // camera must still be at it, where the taxi case would have flown off.
  Vec3 where = rig.mainCam->transform().position();
  float captionGone = timeUntil(*rig.world, [&] { return !rig.shown("CrashTextImage"); });
  // Without the flight the caption goes after about half the time it takes for other vehicles.
  EXPECT_NEAR(captionGone, 0.71f, 3 * level_test::kFrame);
  run(*rig.world, 2);
  EXPECT_NEAR(distance(rig.hitCam->transform().position(), where), 0, 1e-4);
  EXPECT_TRUE(rig.offer->activeSelf());
}

TEST_F(LevelCrashes, WithoutAVideoTheFailDialogOpensDirectlyAndRequestsAnInterstitial) {
  CrashRig rig(true, false);
  // The count is taken after the ads have settled, so an interstitial shown earlier is not
  // mistaken for the one the dialog requests.
  int shown = rig.ads->sim().count("AdMob.interstitial.show");
  rig.fail(*rig.taxi);
  ASSERT_GT(timeUntil(*rig.world, [&] { return !rig.snapshots->requests.empty(); }), 0);
  float opened = timeUntil(*rig.world, [&] { return rig.failDialog->activeSelf(); });
  // The fail dialog comes after the same 0.2 s as the offer would, so the snapshot has time to
  // reach its picture either way.
  EXPECT_NEAR(opened, 0.2f, 2 * level_test::kFrame);
  EXPECT_FALSE(rig.offer->activeSelf());
  run(*rig.world, 0.2f);
  EXPECT_EQ(rig.ads->sim().count("AdMob.interstitial.show"), shown + 1);
  EXPECT_EQ(level_test::usage(rig.trace()).back(), "Level 5 Failed");
}

TEST_F(LevelCrashes, CollisionsWhileFailedOrAfterTheLevelIsCompleteDoNotCount) {
  CrashRig rig;
  rig.fail(*rig.taxi);
  rig.collide(*rig.taxi);
  rig.collide(*rig.building);
  // Five collisions were sent and three counted: the count stops as soon as the level has failed.
  EXPECT_EQ(rig.crash->hitCount, 3);
  EXPECT_EQ(level_test::messages(rig.trace(), "CarCrashed"), 1);

  CrashRig parked;
  // The first rig left the shared fail flag up. It is lowered by hand, so that the completed level
  // is the only reason left for ignoring the hits.
  Constansts::isLevelFail = false;
  Constansts::isLevelComplete = true;
  parked.fail(*parked.taxi);
  EXPECT_EQ(parked.crash->hitCount, 0);
}

TEST_F(LevelCrashes, AWatchedVideoContinuesWithAGracePeriodAndTheCountStays) {
  CrashRig rig;
  rig.fail(*rig.taxi);
  ASSERT_GT(timeUntil(*rig.world, [&] { return rig.offer->activeSelf(); }), 0);
  run(*rig.world, 0.8f);
  // By 0.8 s the slide from -620 has ended and the panel rests at its open height.
  EXPECT_NEAR(rig.world->findByPath("Canvas/WatchVideoDialog/Panel")->transform().localPosition().y, -31,
              0.01f);
  rig.offer->getComponent<WatchVideoDialogScript>()->YesClicked();
  // Accepting closes the offer at once, without the slide that a refusal goes through.
  EXPECT_FALSE(rig.offer->activeSelf());
  // The rise of isNeutral marks the start of the grace period, so the checks below see the level
  // just after the continue took effect.
  ASSERT_GT(timeUntil(
                *rig.world, [] { return Constansts::isNeutral; }, 2),
            0);

  EXPECT_FALSE(Constansts::isLevelFail);
  // The car gets its recovery message once, and everything the crash had hidden or frozen is back:
  // the main camera, the moving body, the parking point and the driving interface.
  EXPECT_EQ(level_test::messages(rig.trace(), "RecoverCar", "Limousine"), 1);
  EXPECT_TRUE(rig.mainCam->activeSelf());
  EXPECT_FALSE(rig.hitCam->activeSelf());
  EXPECT_FALSE(rig.body->isKinematic);
  EXPECT_TRUE(rig.shown("Parking Point"));
  EXPECT_TRUE(rig.shown("GamePlay"));
  EXPECT_TRUE(rig.timer->activeSelf());
  EXPECT_TRUE(rig.crash->canLook);
  EXPECT_FALSE(rig.failDialog->activeSelf());

  // Within the 5 s nothing counts; after them the next vehicle fails the level at once.
  rig.collide(*rig.taxi);
  EXPECT_EQ(rig.crash->hitCount, 3);
  float graceLeft = timeUntil(*rig.world, [] { return !Constansts::isNeutral; });
  // The collision just before took no game time, so nearly the whole 5 s is still left to measure.
  EXPECT_NEAR(graceLeft, 5, 0.1f);
  EXPECT_FALSE(rig.timer->activeSelf());
  rig.collide(*rig.taxi);
  // The continue does not reset the count. It goes from 3 to 4, and with no warnings left this
  // single hit fails the level.
  EXPECT_EQ(rig.crash->hitCount, 4);
  EXPECT_TRUE(Constansts::isLevelFail);
  // One message for each failure: the first crash and the one after the grace period.
  EXPECT_EQ(level_test::messages(rig.trace(), "CarCrashed"), 2);
}

TEST_F(LevelCrashes, RefusingTheOfferSlidesItOutThenOpensTheFailDialog) {
  CrashRig rig;
  rig.fail(*rig.taxi);
  ASSERT_GT(timeUntil(*rig.world, [&] { return rig.offer->activeSelf(); }), 0);
  run(*rig.world, 0.8f);
  rig.offer->getComponent<WatchVideoDialogScript>()->NotNowClicked();
  // The offer has to stay active while the panel slides out. It is still there at 0.7 s and gone
  // before 0.8 s.
  run(*rig.world, 0.7f);
  EXPECT_TRUE(rig.offer->activeSelf());
  float closed = timeUntil(*rig.world, [&] { return !rig.offer->activeSelf(); });
  EXPECT_LT(closed, 0.1f);
  // The panel is back at its starting height, so a later offer could slide in from the same place.
  EXPECT_FLOAT_EQ(rig.world->findByPath("Canvas/WatchVideoDialog/Panel")->transform().localPosition().y,
                  -620);
  EXPECT_TRUE(rig.failDialog->activeSelf());
  EXPECT_TRUE(Constansts::isLevelFail);
}

TEST_F(LevelCrashes, WithoutAnAdsManagerTheFailDialogOpensWithAWarning) {
  // The capture is created before the rig so that it also receives what is logged while the scene
  // is built and started.
  platform::LogCapture log;
  CrashRig rig(false);
  rig.fail(*rig.taxi);
  ASSERT_GT(timeUntil(*rig.world, [&] { return rig.failDialog->activeSelf(); }), 0);
  EXPECT_FALSE(rig.offer->activeSelf());
  // The dialog has only just become active, and its own warning comes from its start, which needs
  // one more frame. The other warning, about the offer, comes from the crash handling and must
  // appear just once.
  rig.world->frame(level_test::kFrame);  // the dialog's start
  EXPECT_EQ(log.count("no ads manager; no continue offer"), 1);
  EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "LevelFailScript: no ads manager"));
}
