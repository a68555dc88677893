// A knock that is no crash: a post or pole gives a thud and a jolt of the main camera, traffic
// and buildings are left to the crash counter, soft brushes pass unnoticed, and the jolt dies
// away leaving the camera exactly where the follow cameras put it.
#include <gtest/gtest.h>

#include "game/camera/CameraJolt.h"
#include "game/level/CarBumpScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collision.h"
#include "platform/render/Camera.h"
#include "tests/game/level/LevelFixture.h"

using game::level::CarBumpScript;
using level_test::run;
using platform::SceneObject;
using platform::Vec3;

namespace {

struct CarBump : level_test::LevelTest {
  platform::World world;
  SceneObject* camera = nullptr;
  CarBumpScript* bump = nullptr;
  platform::audio::AudioSource* thud = nullptr;

  void SetUp() override {
    LevelTest::SetUp();
    camera = &world.createObject("Main Camera");
    camera->setTag("MainCamera");
    camera->addComponent<platform::render::Camera>();
    camera->addComponent<game::camera::CameraJolt>();
    camera->transform().setPosition({0, 5, -10});
    SceneObject& car = world.createObject("Limousine");
    car.setTag("Car");
    thud = &car.addComponent<platform::audio::AudioSource>();
    thud->playOnAwake = false;
    thud->clip = {"thud"};
    bump = &car.addComponent<CarBumpScript>();
    bump->bumpSound = thud;
    world.frame(level_test::kFrame);
  }
  void knock(const char* name, const char* tag, float speed) {
    SceneObject& other = world.createObject(name);
    if (tag) other.setTag(tag);
    platform::physics::Collision c;
    c.gameObject = &other;
    c.relativeVelocity = {0, 0, -speed};
    c.contacts.push_back({{0, 1, 3}, {0, 0, -1}, 0, 100});
    bump->onCollisionEnter(c);
  }
};

}  // namespace

TEST_F(CarBump, APostIsFeltTrafficBuildingsAndBrushesAreNot) {
  struct Case {
    const char* name;
    const char* tag;
    float speed;
    int felt;
  };
  for (Case c : {Case{"Lamp Post", nullptr, 6, 1}, Case{"Taxi", "Vehicle", 6, 0},
                 Case{"building 7", "Vehicle", 9, 0}, Case{"Bollard", nullptr, 0.8f, 0}}) {
    run(world, 1);  // longer than the quiet time after a knock
    int before = bump->bumps;
    thud->stop();
    knock(c.name, c.tag, c.speed);
    EXPECT_EQ(bump->bumps - before, c.felt) << c.name;
    EXPECT_EQ(thud->isPlaying(), c.felt == 1) << c.name;
  }
}

TEST_F(CarBump, AScrapeIsOneKnockAndTheJoltLeavesTheCameraWhereItWas) {
  Vec3 placed = camera->transform().position();
  knock("Wall", nullptr, 5);
  knock("Wall", nullptr, 5);  // the same scrape touching again at once
  EXPECT_EQ(bump->bumps, 1);
  world.frame(level_test::kFrame);
  EXPECT_GT(platform::distance(camera->transform().position(), placed), 0.01f) << "the camera jolts";
  run(world, 0.5f);
  EXPECT_LT(platform::distance(camera->transform().position(), placed), 1e-4f) << "and comes back";
}
