// Pick-up and parking spots: the wheel count, the direction test, the ring, what reaching a
// spot does, the spot held back behind a checkpoint chain, and the minimap marker.
#include <gtest/gtest.h>

#include <memory>

#include "game/level/CheckPointsScript.h"
#include "game/level/LevelScript.h"
#include "game/level/ParkingSpotColliderScript.h"
#include "game/level/PickSpotColliderScript.h"
#include "game/level/VehicleMapSpotScript.h"
#include "platform/core/Registry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "tests/game/level/LevelFixture.h"

using namespace game::level;
using game::state::Constansts;
using level_test::run;
using level_test::timeUntil;
using platform::SceneObject;
using platform::World;
using platform::physics::Collider;

namespace {

// The order matters: the real-collider test gives each name the wheel offset of the same index,
// with the first two at the front (+z), and SpotRig fills its wheels in this order too.
const char* const kWheels[] = {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"};

// The interface, cameras and car a spot works with, and one spot of either kind in its layout.
struct SpotRig {
  World world;
  ads_test::TraceRecorder trace;
  SceneObject* car = nullptr;
  platform::physics::Rigidbody* body = nullptr;
  // Indexed as kWheels, so enter(n) sends in the first n and leave(i) takes out exactly the i-th.
  // The colliders belong to objects the world created.
  std::vector<Collider*> wheels;
  platform::ui::Image* ring = nullptr;
  SceneObject* holder = nullptr;  // the spot's parent
  // A rig holds one kind of spot: makeParking sets this pointer, makePick the other, and spot()
  // and count() take the pick-up spot whenever this one is null. One of the two must be made
  // before any helper that touches the spot.
  ParkingSpotColliderScript* parking = nullptr;
  PickSpotColliderScript* pick = nullptr;

  // Builds everything but the spot, mostly under fixed names, because the tests look the objects
  // up by name or path. The spots get no collider from the rig; the tests call the trigger
  // handlers themselves through enter, stay and leave, so wheel events come exactly when a test
  // wants them.
  SpotRig() {
    // Attached before any object exists; the pick-up test later counts the ChangeCamera messages
    // recorded here.
    world.setTraceSink(&trace);
    SceneObject& gamePlay = world.createObject("GamePlay");
    world.createObject("Car Inside", &gamePlay.transform()).setActive(false);
    world.createObject("Progressbar");
    SceneObject& ringBg = world.createObject("Ring Background", &gamePlay.transform());
    ring = &world.createObject("ParkingFiller", &ringBg.transform()).addComponent<platform::ui::Image>();
    ring->fillAmount = 0;
    world.createObject("CautionTextImage", &gamePlay.transform());
    world.createObject("TurnAroundTextImage", &gamePlay.transform());
    SceneObject& cam = world.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<platform::render::Camera>();
    world.createObject("LevelCompleteCamera");

    car = &world.createObject("Limousine");
    car->setTag("Car");
    body = &car->addComponent<platform::physics::Rigidbody>();
    // This world has no ground, so with gravity on the car would fall while the frames run.
    body->useGravity = false;
    world.createObject("Sounds", &car->transform());
    for (const char* name : kWheels)
      wheels.push_back(
          &world.createObject(name, &car->transform()).addComponent<platform::physics::SphereCollider>());
  }
  /// A parking spot as the first child of "Parking Point" under "Level1", facing `yaw`.
  ParkingSpotColliderScript& makeParking(float yaw = 0, bool behindChain = false) {
    SceneObject& level = world.createObject("Level1");
    if (behindChain) {
      // The chain is a sibling of "Parking Point" and is complete, script included, before the
      // spot is created. A spot in this layout starts out disabled.
      SceneObject& chain = world.createObject("CheckPoints", &level.transform());
      world.createObject("CheckPoint0", &chain.transform());
      chain.addComponent<CheckPointsScript>();
    }
    SceneObject& point = world.createObject("Parking Point", &level.transform());
    SceneObject& spot = world.createObject("Spot", &point.transform());
    spot.transform().setEulerAngles({0, yaw, 0});
    parking = &spot.addComponent<ParkingSpotColliderScript>();
    holder = &point;
    return *parking;
  }
  /// A pick-up spot beside its "Parking Point" marking (and arrow) under "Pick Up", facing `yaw`.
  PickSpotColliderScript& makePick(float yaw = 0, bool arrowUnderMarking = false) {
    holder = &world.createObject("Pick Up");
    // The marking is the spot's sibling, so hiding one leaves the other as it was. The arrow can
    // sit in either of two places, and pick->arrow is not assigned here: the script has to find it
    // itself in both layouts.
    SceneObject& marking = world.createObject("Parking Point", &holder->transform());
    world.createObject("Arrow", arrowUnderMarking ? &marking.transform() : &holder->transform());
    SceneObject& spot = world.createObject("Spot", &holder->transform());
    spot.transform().setEulerAngles({0, yaw, 0});
    pick = &spot.addComponent<PickSpotColliderScript>();
    // The pick-up spot is handed its interface objects before its first frame, whereas makeParking
    // assigns none to the parking spot.
    pick->gameplayUI = world.find("GamePlay");
    pick->parkingFiller = ring;
    pick->parkingFillerBg = world.find("Ring Background");
    pick->caution = world.find("CautionTextImage");
    pick->turnAround = world.find("TurnAroundTextImage");
    return *pick;
  }
  // The cast gives both branches the common type Component, since the two scripts are otherwise
  // unrelated operands. With no spot made, this would dereference null.
  platform::Component& spot() { return parking ? static_cast<platform::Component&>(*parking) : *pick; }
  int count() { return parking ? parking->wheelColliderCount : pick->wheelColliderCount; }
  // Starts from wheel 0 on each call, so a second call sends the same wheels in again rather than
  // further ones; n may be at most 4.
  void enter(int n) {
    for (int i = 0; i < n; ++i) spot().onTriggerEnter(*wheels[static_cast<size_t>(i)]);
  }
  void leave(int i) { spot().onTriggerExit(*wheels[static_cast<size_t>(i)]); }
  // One call from one wheel is enough: the tests send it once after the entries, and from then on
  // the ring fills by frames alone.
  void stay() { spot().onTriggerStay(*wheels[0]); }
  bool active(const char* path) {
    // A missing object also gives false, so a mistyped path would let an EXPECT_FALSE pass
    // unnoticed. The path starts at a root object, as in "Limousine/Sounds".
    return world.findByPath(path) && world.findByPath(path)->activeInHierarchy();
  }
  bool shown(const char* name) {
    // The true argument brings in inactive objects as well, which is needed for things that start
    // out hidden. Only the first object of that name is judged.
    auto all = world.findAllByName(name, true);
    return !all.empty() && all.front()->activeInHierarchy();
  }
};

using LevelSpots = level_test::LevelTest;

}  // namespace

TEST_F(LevelSpots, ThreeWheelsNeverFillTheRingAndTheFourthStartsIt) {
  for (bool pickUp : {false, true}) {
    SCOPED_TRACE(pickUp ? "pick-up spot" : "parking spot");
    SpotRig rig;
    // The two makers return different reference types, so both branches are cast to void to let
    // the conditional compile.
    pickUp ? (void)rig.makePick() : (void)rig.makeParking();
    // The rig creates the ring's background visible; it is hidden here so that its appearance with
    // the fourth wheel can be told apart from its starting state.
    rig.world.findAllByName("Ring Background", true).front()->setActive(false);
    rig.world.frame(level_test::kFrame);
    rig.enter(3);
    rig.stay();
    // Three seconds is longer than either kind of spot needs to fill (2 s and about 2.86 s), so a
    // ring that ran on three wheels would show up.
    run(rig.world, 3);
    EXPECT_EQ(rig.ring->fillAmount, 0);
    EXPECT_FALSE(rig.shown("Ring Background"));
    rig.spot().onTriggerEnter(*rig.wheels[3]);
    rig.stay();
    EXPECT_TRUE(rig.shown("Ring Background"));
    run(rig.world, 0.5f);
    EXPECT_GT(rig.ring->fillAmount, 0);
  }
}

TEST_F(LevelSpots, TheParkingSpotFillsInTwoSecondsAndThePickUpSpotInAbout2_9) {
  struct Case {
    bool pickUp;
    float seconds;  // 1 / rate, and completion comes the frame after the ring is full
  } cases[] = {{false, 1 / 0.5f}, {true, 1 / 0.35f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pickUp ? "pick-up spot" : "parking spot");
    // The level flags outlive the rig, so without the reset the second case would start with the
    // level already complete from the first.
    Constansts::resetForTests();
    SpotRig rig;
    c.pickUp ? (void)rig.makePick() : (void)rig.makeParking();
    rig.world.frame(level_test::kFrame);
    rig.enter(4);
    rig.stay();
    float took =
        timeUntil(rig.world, [&] { return c.pickUp ? rig.pick->isOnSpot : Constansts::isLevelComplete; });
    EXPECT_GE(took, c.seconds);
    // The slack covers the rounding of the fill up to a whole frame and the further frame before
    // completion, with half a frame to spare.
    EXPECT_LE(took, c.seconds + 2.5f * level_test::kFrame);
    EXPECT_TRUE(rig.body->isKinematic);
    EXPECT_FALSE(rig.active("GamePlay"));
    EXPECT_FALSE(rig.active("Progressbar"));
    EXPECT_EQ(rig.ring->fillAmount, 0);
  }
}

TEST_F(LevelSpots, TheDirectionTestComparesYawsWithoutWrappingRound) {
  // The yaws are subtracted as plain numbers and the limit lies between 49 and 50.5 degrees: spot
  // 90 with car 41 differs by 49 and counts, with car 140.5 by 50.5 and does not. Spot 355 with
  // car 5 gives 350 and is turned away, although the headings are only 10 degrees apart.
  struct Case {
    float spot, car;
    bool counts;
  } cases[] = {
      {0, 0, true},    {90, 130, true}, {90, 140.5f, false}, {90, 41, true},   {180, 225, true},
      {355, 5, false}, {5, 355, false}, {0, 359, false},     {270, 90, false}, {200, 160, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "spot " << c.spot << ", car " << c.car);
    SpotRig rig;
    rig.makeParking(c.spot).isDirectionEnabled = true;
    rig.car->transform().setEulerAngles({0, c.car, 0});
    rig.world.frame(level_test::kFrame);
    // No stay follows: the entry alone decides whether a wheel counts and whether the turn-around
    // message appears.
    rig.enter(4);
    EXPECT_EQ(rig.count(), c.counts ? 4 : 0);
    EXPECT_EQ(rig.shown("TurnAroundTextImage"), !c.counts);
    if (!c.counts) {
      // Without the test the same car counts.
      rig.parking->isDirectionEnabled = false;
      // The refused wheel enters again without having left; as it was not counted the first time,
      // the count goes from 0 to 1.
      rig.enter(1);
      EXPECT_EQ(rig.count(), 1);
    }
  }
}

TEST_F(LevelSpots, RejectedWheelsLeavingHideTheMessageAndTheCountStaysAtZero) {
  SpotRig rig;
  rig.makePick(0).isDirectionEnabled = true;
  rig.car->transform().setEulerAngles({0, 180, 0});
  rig.world.frame(level_test::kFrame);
  rig.enter(4);
  rig.stay();
  EXPECT_TRUE(rig.shown("TurnAroundTextImage"));
  // The first wheel out is enough to hide the message, even with three refused wheels still
  // inside.
  rig.leave(0);
  EXPECT_FALSE(rig.shown("TurnAroundTextImage"));
  for (int i = 1; i < 4; ++i) rig.leave(i);
  EXPECT_EQ(rig.count(), 0);
  // Turned round, the car now fills the ring: the count was never pushed below zero.
  rig.car->transform().setEulerAngles({0, 10, 0});
  // Had the four exits been subtracted, these entries would only bring the count from -4 back to 0
  // and the ring would not start.
  rig.enter(4);
  rig.stay();
  EXPECT_EQ(rig.count(), 4);
  run(rig.world, 1);
  // One second at 0.35 per second gives about 0.35.
  EXPECT_GT(rig.ring->fillAmount, 0.3f);
}

TEST_F(LevelSpots, OneWheelOutOfANearlyFullRingEmptiesIt) {
  SpotRig rig;
  rig.makeParking();
  rig.world.frame(level_test::kFrame);
  rig.enter(4);
  rig.stay();
  // 1.9 s at 0.5 per second fills about 0.95, just short of completing the level.
  run(rig.world, 1.9f);
  EXPECT_GT(rig.ring->fillAmount, 0.9f);
  rig.leave(2);
  // Checked with no frame in between: the exit handler itself empties the ring and hides its
  // background.
  EXPECT_EQ(rig.ring->fillAmount, 0);
  EXPECT_EQ(rig.count(), 3);
  EXPECT_FALSE(rig.shown("Ring Background"));
  run(rig.world, 1);
  EXPECT_EQ(rig.ring->fillAmount, 0);
  EXPECT_FALSE(Constansts::isLevelComplete);
}

TEST_F(LevelSpots, AFailingCrashStopsTheRingWhereItIs) {
  SpotRig rig;
  rig.makeParking();
  rig.world.frame(level_test::kFrame);
  rig.enter(4);
  rig.stay();
  run(rig.world, 1);
  // Only the flag is set; all four wheels stay inside, so nothing but the failed state can be what
  // holds the ring.
  Constansts::isLevelFail = true;
  float held = rig.ring->fillAmount;
  EXPECT_GT(held, 0.4f);
  // The ring is about half full and would need only one more second, so three seconds would
  // complete the level if filling went on.
  run(rig.world, 3);
  EXPECT_EQ(rig.ring->fillAmount, held);
  EXPECT_FALSE(Constansts::isLevelComplete);
}

// Wheels leaving while the level has failed (a crash freezes the car and can take the trigger
// away) leave the ring as it stood. After a continue the wheels that come back carry it on; if
// they do not all come back, the ring empties as a leaving wheel would have emptied it.
TEST_F(LevelSpots, WheelsLeavingAFailedLevelKeepTheRingUntilAContinueSettlesIt) {
  for (bool pickUp : {false, true}) {
    for (bool wheelsBack : {true, false}) {
      SCOPED_TRACE(::testing::Message() << (pickUp ? "pick-up spot" : "parking spot")
                                        << (wheelsBack ? ", wheels back" : ", wheels gone"));
      Constansts::resetForTests();
      SpotRig rig;
      pickUp ? (void)rig.makePick() : (void)rig.makeParking();
      rig.world.frame(level_test::kFrame);
      rig.enter(4);
      rig.stay();
      run(rig.world, 1);
      float held = rig.ring->fillAmount;
      // The bound suits both kinds: after one second the parking ring stands near 0.5 and the
      // pick-up ring near 0.35.
      ASSERT_GT(held, 0.3f);
      // Must come before the wheels leave; in a running level the first exit would empty the ring
      // at once.
      Constansts::isLevelFail = true;
      for (int i = 0; i < 4; ++i) rig.leave(i);
      EXPECT_EQ(rig.ring->fillAmount, held);
      EXPECT_TRUE(rig.shown("Ring Background"));
      // The count still follows the wheels out while the fill is kept, so after a failure the two
      // no longer go together.
      EXPECT_EQ(rig.count(), 0);
      run(rig.world, 1);
      EXPECT_EQ(rig.ring->fillAmount, held);

      Constansts::isLevelFail = false;  // continued after a video
      if (wheelsBack) {
        // The wheels return before any frame runs with the failure cleared. In the other branch
        // 0.1 s passes with no wheels inside, and that settles the ring as empty.
        rig.enter(4);
        rig.stay();
        run(rig.world, 0.5f);
        EXPECT_GT(rig.ring->fillAmount, held);
        EXPECT_TRUE(rig.shown("Ring Background"));
      } else {
        run(rig.world, 0.1f);
        EXPECT_EQ(rig.ring->fillAmount, 0);
        EXPECT_FALSE(rig.shown("Ring Background"));
        rig.enter(4);  // driven back in: a fresh ring
        rig.stay();
        run(rig.world, 0.5f);
        EXPECT_GT(rig.ring->fillAmount, 0);
        // Half a second from empty gives 0.25 or 0.175, below the 0.3 that the held fill exceeded,
        // so the old fill was not carried on.
        EXPECT_LT(rig.ring->fillAmount, 0.3f);
      }
      rig.leave(1);  // and the ordinary rule holds again
      EXPECT_EQ(rig.ring->fillAmount, 0);
      EXPECT_FALSE(rig.shown("Ring Background"));
      EXPECT_EQ(rig.count(), 3);
    }
  }
}

TEST_F(LevelSpots, TheParkedLevelEndsWithTheOrbitCameraOrTheLevelScript0_6SecondsLater) {
  for (bool withScript : {false, true}) {
    SCOPED_TRACE(withScript ? "level script" : "orbit camera");
    Constansts::resetForTests();
    SpotRig rig;
    rig.makeParking();
    SceneObject* parkingCam = nullptr;
    if (withScript) {
      SceneObject& story = rig.world.createObject("Story");
      auto& script = story.addComponent<LevelScript>();
      parkingCam = &rig.world.createObject("ParkingCam", &story.transform());
      parkingCam->setActive(false);
      script.parkingCamera = parkingCam;
      // Set before the first frame. Whether a level script is attached decides the ending: with
      // one its parking camera takes over, without one LevelCompleteCamera does.
      rig.parking->levelScript = &script;
    }
    rig.world.frame(level_test::kFrame);
    EXPECT_FALSE(rig.shown("LevelCompleteCamera"));  // put away until the end
    EXPECT_FALSE(rig.shown("Ring Background"));
    rig.enter(4);
    rig.stay();
    ASSERT_GT(timeUntil(rig.world, [] { return Constansts::isLevelComplete; }), 0);
    rig.stay();  // staying colliders change nothing once complete
    EXPECT_TRUE(rig.active("Main Camera"));
    // Timed from the moment of completion, since the wait above stopped there; the main camera
    // going off marks the end of the 0.6 s delay.
    float ended = timeUntil(rig.world, [&] { return !rig.active("Main Camera"); });
    EXPECT_NEAR(ended, 0.6f, 1.5f * level_test::kFrame);
    EXPECT_FALSE(rig.active("Limousine/Sounds"));
    EXPECT_FALSE(rig.shown("Ring Background"));
    EXPECT_EQ(rig.shown("LevelCompleteCamera"), !withScript);
    if (withScript) {
      // The script's own camera may come on slightly after the main camera goes off, so it gets
      // two more frames.
      run(rig.world, 2 * level_test::kFrame);
      EXPECT_TRUE(parkingCam->activeInHierarchy());
    }
  }
}

TEST_F(LevelSpots, BehindAChainTheSpotWarnsUntilEnabledElsewhereItIsOpenAtOnce) {
  {
    // The open spot has a block of its own, so its world is gone before the one with the chain is
    // built.
    SpotRig rig;
    rig.makeParking();
    rig.world.frame(level_test::kFrame);
    EXPECT_TRUE(rig.parking->isEnabled);
  }
  SpotRig rig;
  rig.makeParking(0, true);
  rig.world.frame(level_test::kFrame);
  EXPECT_FALSE(rig.parking->isEnabled);
  EXPECT_FALSE(rig.shown("CautionTextImage"));
  rig.enter(4);
  rig.stay();
  EXPECT_TRUE(rig.shown("CautionTextImage"));
  EXPECT_EQ(rig.count(), 0);
  // Longer than the two seconds an open spot needs, so a disabled spot that filled anyway would
  // complete the level here.
  run(rig.world, 3);
  EXPECT_FALSE(Constansts::isLevelComplete);
  rig.leave(0);
  EXPECT_FALSE(rig.shown("CautionTextImage"));
  for (int i = 1; i < 4; ++i) rig.leave(i);

  // Sent by name as a string, so the compiler will not notice if the method is renamed. The wheels
  // left beforehand and enter again afterwards, because entries made while the spot was disabled
  // did not count.
  platform::sendMessage(rig.parking->object(), "EnableParkingSpot");
  rig.enter(4);
  rig.stay();
  EXPECT_EQ(rig.count(), 4);
  EXPECT_GT(timeUntil(rig.world, [] { return Constansts::isLevelComplete; }), 0);
}

TEST_F(LevelSpots, ReachingAPickUpSpotHidesItsMarksAndStartsThePickUpScene) {
  struct Case {
    bool arrowUnderMarking;
    bool cockpitView;
  } cases[] = {{false, false}, {true, false}, {false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "arrow under marking " << c.arrowUnderMarking << ", cockpit " << c.cockpitView);
    SpotRig rig;
    PickSpotColliderScript& pick = rig.makePick(0, c.arrowUnderMarking);
    SceneObject& icon = rig.world.createObject("Icon");
    icon.setActive(false);
    pick.destinationIcon = &icon;
    SceneObject& story = rig.world.createObject("Story");
    auto& script = story.addComponent<LevelScript>();
    SceneObject& spotCam = rig.world.createObject("SpotCam", &story.transform());
    spotCam.setActive(false);
    script.spotCam = &spotCam;
    pick.levelScript = &script;
    // An active "Car Inside" is what stands for the cockpit view; in that case the main camera
    // must receive exactly one ChangeCamera message, otherwise none.
    rig.world.findAllByName("Car Inside", true).front()->setActive(c.cockpitView);
    rig.world.frame(level_test::kFrame);
    EXPECT_TRUE(icon.activeSelf());  // shown before its first frame

    rig.enter(4);
    rig.stay();
    ASSERT_GT(timeUntil(rig.world, [&] { return pick.isOnSpot; }), 0);
    EXPECT_TRUE(rig.body->isKinematic);
    EXPECT_FALSE(rig.holder->transform().find("Parking Point")->object().activeSelf());
    // Stops the test if the script found no arrow, as the next line dereferences it.
    ASSERT_TRUE(pick.arrow);
    EXPECT_FALSE(pick.arrow->activeSelf());
    EXPECT_FALSE(rig.world.findByPath("GamePlay")->activeSelf());
    EXPECT_FALSE(icon.activeSelf());
    EXPECT_FALSE(pick.object().activeSelf());
    EXPECT_EQ(level_test::messages(rig.trace, "ChangeCamera", "Main Camera"), c.cockpitView ? 1 : 0);
    // The spot's own object is already inactive by now, yet the scene's camera must still come on
    // about 0.15 s later.
    float filming = timeUntil(rig.world, [&] { return spotCam.activeInHierarchy(); });
    EXPECT_NEAR(filming, 0.15f, 2 * level_test::kFrame);
  }
}

// Here the trigger events come from the physics instead of hand-made calls, which shows that wheel
// colliders on a moving car reach the spot's handlers.
TEST_F(LevelSpots, RealWheelCollidersCountInASpotTriggerAndCompleteTheLevel) {
  World world;
  SceneObject& gamePlay = world.createObject("GamePlay");
  SceneObject& ringBg = world.createObject("Ring Background", &gamePlay.transform());
  auto& ring = world.createObject("ParkingFiller", &ringBg.transform()).addComponent<platform::ui::Image>();
  ring.fillAmount = 0;
  SceneObject& level = world.createObject("Level1");
  SceneObject& point = world.createObject("Parking Point", &level.transform());
  SceneObject& spot = world.createObject("Spot", &point.transform());
  spot.transform().setPosition({0, 0.5f, 30});
  auto& box = spot.addComponent<platform::physics::BoxCollider>();
  box.isTrigger = true;
  // Centred at z = 30, the box reaches from 26.5 to 33.5 and from the ground to 1 m up. With the
  // car at z = 30 the wheel centres lie at 28.2 and 31.8, all inside.
  box.size = {4, 1, 7};
  auto& parking = spot.addComponent<ParkingSpotColliderScript>();

  SceneObject& car = world.createObject("Limousine");
  car.setTag("Car");
  // Kinematic, so the car goes just where the test puts it and needs no ground under it.
  car.addComponent<platform::physics::Rigidbody>().isKinematic = true;
  const platform::Vec3 offsets[] = {
      {-0.8f, 0.4f, 1.8f}, {0.8f, 0.4f, 1.8f}, {-0.8f, 0.4f, -1.8f}, {0.8f, 0.4f, -1.8f}};
  for (int i = 0; i < 4; ++i) {
    SceneObject& w = world.createObject(kWheels[i], &car.transform());
    w.transform().setLocalPosition(offsets[i]);
    w.addComponent<platform::physics::WheelCollider>().radius = 0.35f;
  }
  // Drives in at 5 m/s and stops inside; the front wheels enter first.
  auto driveTo = [&](float from, float to) {
    // One frame's travel at 5 m/s and 60 frames a second, about 0.083 m: small steps, so the
    // wheels cross the trigger's edge gradually instead of jumping over it.
    for (float z = from; z <= to; z += 5.0f / 60) {
      car.transform().setPosition({0, 0, z});
      world.frame(level_test::kFrame);
    }
  };
  driveTo(20, 30);
  run(world, 0.1f);
  EXPECT_EQ(parking.wheelColliderCount, 4);
  // Less than the full two seconds remains. The rear wheels' centres pass the edge at 26.5 when
  // the car is at 28.3, about 0.34 s before it stops, and it has then stood for 0.1 s.
  EXPECT_GT(timeUntil(
                world, [] { return Constansts::isLevelComplete; }, 3),
            1.5f);
  driveTo(30, 45);
  // Exits are still counted after the level is complete.
  EXPECT_EQ(parking.wheelColliderCount, 0);
}

TEST(VehicleMapSpot, FollowsTheTargetAtItsOwnHeightTurnedWithItsHeading) {
  World world;
  SceneObject& target = world.createObject("Limousine");
  SceneObject& marker = world.createObject("MapMarker");
  marker.transform().setPosition({0, 50, 0});
  marker.transform().setEulerAngles({60, 0, 0});
  marker.addComponent<VehicleMapSpotScript>().target = &target;
  // Runs a frame before the target moves, so the marker has started at its own height and tilt and
  // the next frame shows it following.
  world.frame(level_test::kFrame);
  target.transform().setPosition({12, 3, -40});
  target.transform().setEulerAngles({0, 135, 0});
  world.frame(level_test::kFrame);
  platform::Vec3 p = marker.transform().position();
  EXPECT_NEAR(p.x, 12, 1e-4);
  // The marker keeps its own 50; the target's height of 3 is ignored.
  EXPECT_NEAR(p.y, 50, 1e-4);
  EXPECT_NEAR(p.z, -40, 1e-4);
  // The tilt of 60 is the marker's own and the 135 is the target's heading. The rotations are
  // compared by the angle between them, as different Euler angles can describe the same rotation.
  platform::Quat want = platform::Quat::euler(60, 135, 0);
  EXPECT_LT(platform::angleBetween(marker.transform().rotation(), want), 0.01f);
}
