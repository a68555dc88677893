// Checkpoint chains, the car body that passes them, their scrolling texture, and gates.
#include <gtest/gtest.h>

#include "game/level/CarBodyCollisionScript.h"
#include "game/level/CheckPointsScript.h"
#include "game/level/CheckpointAnimScript.h"
#include "game/level/GateScript.h"
#include "game/level/ParkingSpotColliderScript.h"
#include "game/state/Keys.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "tests/game/level/LevelFixture.h"

using namespace game::level;
using level_test::run;
using platform::SceneObject;
using platform::World;
using platform::physics::BoxCollider;
using platform::render::MeshRenderer;

namespace {

// A level's content: a chain of `n` checkpoints along z (10 m apart, triggers off as the scene
// leaves them), the "Parking Point" with its spot beside it, and the car's body.
struct ChainRig {
  World world;
  ads_test::TraceRecorder trace;
  SceneObject* chain = nullptr;
  ParkingSpotColliderScript* spot = nullptr;
  CarBodyCollisionScript* body = nullptr;
  platform::audio::AudioSource* chime = nullptr;

  explicit ChainRig(int n) {
    world.setTraceSink(&trace);
    SceneObject& level = world.createObject("Level1");
    chain = &world.createObject("CheckPoints", &level.transform());
    for (int i = 0; i < n; ++i) {
      SceneObject& cp = world.createObject("CheckPoint" + std::to_string(i), &chain->transform());
      // Checkpoints stand at z = 10, 20, 30 and so on, in the same order as their place among the
      // chain's children, which is the order in which they are passed.
      cp.transform().setPosition({0, 1, 10.0f * (i + 1)});
      auto& trigger = cp.addComponent<BoxCollider>();
      trigger.isTrigger = true;
      trigger.size = {8, 2, 0.5f};
      trigger.setEnabled(false);
      SceneObject& mesh = world.createObject("Mesh", &cp.transform());
      mesh.addComponent<MeshRenderer>().setMaterial("CheckpointGrey");
    }
    auto& script = chain->addComponent<CheckPointsScript>();
    script.green = {"CheckpointGreen"};
    script.orange = {"CheckpointOrange"};
    SceneObject& point = world.createObject("Parking Point", &level.transform());
    spot = &world.createObject("Spot", &point.transform()).addComponent<ParkingSpotColliderScript>();

    SceneObject& car = world.createObject("Limousine");
    car.setTag("Car");
    auto& rb = car.addComponent<platform::physics::Rigidbody>();
    // A kinematic body goes where the tests put it, so the drive follows exact positions and not
    // forces.
    rb.isKinematic = true;
    SceneObject& carBody = world.createObject("CarBody", &car.transform());
    auto& box = carBody.addComponent<BoxCollider>();
    box.isTrigger = true;
    // The body reaches 2.5 m ahead of and behind the car's position. A checkpoint is 0.5 m deep,
    // so the one at z = 10 is touched while the car is between 7.25 and 12.75.
    box.size = {2, 1.5f, 5};
    box.center = {0, 0.95f, 0};
    body = &carBody.addComponent<CarBodyCollisionScript>();
    chime = &carBody.addComponent<platform::audio::AudioSource>();
    chime->playOnAwake = false;
    chime->clip = {"checkpoint"};
    body->checkpointSound = chime;
    world.frame(level_test::kFrame);  // starts
  }
  // Index 0 is the current checkpoint, not the first one built: passed checkpoints leave the chain
  // and the rest move up.
  SceneObject& checkpoint(int i) { return chain->transform().child(i).object(); }
  std::string look(int i) { return checkpoint(i).getComponentInChildren<MeshRenderer>(true)->material.name; }
  bool open(int i) { return checkpoint(i).getComponent<BoxCollider>()->enabled(); }
  /// The car body drives into the current checkpoint.
  void pass() { body->onTriggerEnter(*checkpoint(0).getComponent<BoxCollider>()); }
};

}  // namespace

using LevelCheckpoints = level_test::LevelTest;

TEST_F(LevelCheckpoints, ChainsOfOneTwoAndFivePassInOrderThenOpenTheParkingSpot) {
  for (int n : {1, 2, 5}) {
    SCOPED_TRACE(::testing::Message() << "chain of " << n);
    // Each chain length gets its own world and trace, so the message counts below start from zero.
    ChainRig rig(n);
    EXPECT_FALSE(rig.spot->isEnabled);  // held back behind the chain
    for (int passed = 0; passed < n; ++passed) {
      // With five checkpoints and none passed, indices 3 and 4 must be hidden. After two passes
      // three are left, and the loop over hidden ones has nothing to check.
      int left = n - passed;
      // The current one: open, green, animated; the next orange; the third as the scene made it.
      EXPECT_TRUE(rig.open(0));
      EXPECT_EQ(rig.look(0), "CheckpointGreen");
      if (left > 1) {
        EXPECT_EQ(rig.look(1), "CheckpointOrange");
        EXPECT_FALSE(rig.open(1));
      }
      if (left > 2) {
        EXPECT_TRUE(rig.checkpoint(2).activeSelf());
      }
      for (int i = 3; i < left; ++i) EXPECT_FALSE(rig.checkpoint(i).activeSelf()) << i;
      rig.pass();
      // The message has already been sent when pass() returns, before any frame runs. The trace is
      // cumulative, hence passed + 1.
      EXPECT_EQ(level_test::messages(rig.trace, "CheckPointReached", "CheckPoints"), passed + 1);
      // The passed checkpoint leaves the chain only after a short delay. Without this wait
      // checkpoint(0) would still be the old one in the next round.
      run(rig.world, 0.05f + level_test::kFrame);
      EXPECT_EQ(rig.chain->transform().childCount(), left - 1);
    }
    EXPECT_EQ(level_test::messages(rig.trace, "SetBoolTrue"), n);
    // The spot is told just once, however long the chain is.
    EXPECT_EQ(level_test::messages(rig.trace, "EnableParkingSpot", "Spot"), 1);
    EXPECT_TRUE(rig.spot->isEnabled);
  }
}

TEST_F(LevelCheckpoints, TheLastCheckpointOpensTheSpotOnly0_05SecondsLater) {
  ChainRig rig(1);
  rig.pass();
  // At 60 frames a second two frames are 0.033 s, short of the 0.05 s delay, and four are 0.067 s,
  // past it.
  run(rig.world, 2 * level_test::kFrame);
  EXPECT_FALSE(rig.spot->isEnabled);
  run(rig.world, 2 * level_test::kFrame);
  EXPECT_TRUE(rig.spot->isEnabled);
}

TEST_F(LevelCheckpoints, TheChimeFollowsTheSoundSetting) {
  for (int sfx : {0, 1}) {
    ChainRig rig(2);
    // The setting is changed after the scripts have started, so the chime has to follow its value
    // at the moment of passing. A stored 0 means sound on and 1 means silent.
    game::state::Prefs::set(rig.world.settings(), game::state::Keys::Sfx, sfx);
    rig.pass();
    EXPECT_EQ(rig.chime->isPlaying(), sfx == 0) << "Sfx " << sfx;
  }
}

TEST_F(LevelCheckpoints, OtherTriggersAndAlreadyPassedCheckpointsAreIgnored) {
  ChainRig rig(3);
  SceneObject& kerb = rig.world.createObject("Kerb");
  // The kerb's collider belongs to no checkpoint, so it must not use up the current one.
  rig.body->onTriggerEnter(kerb.addComponent<BoxCollider>());
  rig.pass();
  // No frame has run since the first call, so checkpoint(0) is still the same object. Only one of
  // three may go, which leaves two.
  rig.pass();  // the same checkpoint, entered by a second part of the body in the same step
  run(rig.world, 0.1f);
  EXPECT_EQ(rig.chain->transform().childCount(), 2);
  EXPECT_EQ(level_test::messages(rig.trace, "CheckPointReached"), 1);
}

TEST_F(LevelCheckpoints, DrivingThroughTheChainWithRealTriggersSkipsNoneAndCountsOnlyTheCurrent) {
  ChainRig rig(3);
  SceneObject& car = *rig.world.findWithTag("Car");
  // Start past the first checkpoint: the second is closed, so nothing is passed yet.
  car.transform().setPosition({0, 0, 20});
  run(rig.world, 0.2f);
  EXPECT_EQ(rig.chain->transform().childCount(), 3);
  // Back to the start, then forward at 10 m/s through all three.
  car.transform().setPosition({0, 0, 0});
  run(rig.world, 0.2f);
  // The last of the 240 positions is 239 * 10 / 60 = 39.8 m, where even the rear of the body is
  // beyond the third checkpoint. Each step is only 0.17 m, too short to jump over a trigger.
  for (int i = 0; i < 60 * 4; ++i) {
    car.transform().setPosition({0, 0, i * 10.0f / 60});
    rig.world.frame(level_test::kFrame);
  }
  EXPECT_EQ(rig.chain->transform().childCount(), 0);
  EXPECT_EQ(level_test::messages(rig.trace, "CheckPointReached"), 3);
  EXPECT_TRUE(rig.spot->isEnabled);
}

TEST(CheckpointAnim, ScrollsAndWrapsEveryTextureWidth) {
  World world;
  SceneObject& mesh = world.createObject("Mesh");
  auto& renderer = mesh.addComponent<MeshRenderer>();
  auto& anim = mesh.addComponent<CheckpointAnimScript>();
  run(world, 1);
  EXPECT_NEAR(anim.offset.x, 0.5f, 0.01f);
  run(world, 1.5f);
  // The texture moves half a width a second: 2.5 s in total make 1.25 widths, which wraps to 0.25.
  EXPECT_NEAR(anim.offset.x, 0.25f, 0.02f);
  EXPECT_EQ(renderer.textureOffset.x, anim.offset.x);
  EXPECT_EQ(renderer.textureOffset.y, 0);
}

TEST(LevelGate, AnyColliderOpensItOnce) {
  World world;
  SceneObject& gate = world.createObject("Gate");
  auto& trigger = gate.addComponent<BoxCollider>();
  trigger.isTrigger = true;
  SceneObject& left = world.createObject("Left", &gate.transform());
  SceneObject& right = world.createObject("Right", &gate.transform());
  auto& script = gate.addComponent<GateScript>();
  script.leftGate = &left;
  script.rightGate = &right;
  SceneObject& dog = world.createObject("Stray Dog");
  // The visitor has no tag and is not the car, which shows that the gate does not ask who enters.
  auto& ball = dog.addComponent<platform::physics::SphereCollider>();
  script.onTriggerEnter(ball);
  script.onTriggerEnter(ball);
  run(world, 1.1f);
  EXPECT_EQ(gate.getComponent<BoxCollider>(), nullptr);
  // The two leaves mirror each other, since 160 degrees is the same angle as -200.
  EXPECT_NEAR(left.transform().localEulerAngles().y, 200, 0.01);
  EXPECT_NEAR(right.transform().localEulerAngles().y, 160, 0.01);
  // The left leaf is put back to 0 by hand, so that a second opening would show as an angle that
  // moves away from it.
  left.transform().setLocalEulerAngles({0, 0, 0});
  script.onTriggerEnter(ball);
  run(world, 1.1f);
  EXPECT_NEAR(left.transform().localEulerAngles().y, 0, 0.01);
}
