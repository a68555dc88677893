// The autopilot on the test junction: from the north-bound lane it turns right at the lights
// into the east road and parks in a spot on its verge, through the driver input's operations,
// without hitting traffic.
#include <gtest/gtest.h>

#include "game/autoplay/Autopilot.h"
#include "game/level/CarCollisionDetectionScript.h"
#include "game/level/ParkingSpotColliderScript.h"
#include "game/state/Constansts.h"
#include "game/traffic/TrafficVehicleScript.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneFiles.h"
#include "platform/ui/Image.h"

namespace game::autoplay {
namespace {

using platform::SceneObject;
using platform::Vec3;
using state::Constansts;

constexpr float kFrame = 1.0f / 60;

TEST(Autopilot, TurnsAtTheLightsAndParksInASpotAcrossTheJunction) {
  platform::World world;
  platform::scene::SceneFiles files{LIMO_ASSET_DIR};
  world.setSceneLoader(&files);
  platform::setLogToStderr(false);
  platform::LogCapture log;
  Constansts::resetForTests();
  ASSERT_TRUE(world.loadSceneNow("TestJunction"));

  // What a level's interface gives the spot.
  SceneObject& ring = world.createObject("Ring");
  world.createObject("ParkingFiller", &ring.transform()).addComponent<platform::ui::Image>();
  world.createObject("CautionTextImage");
  world.createObject("TurnAroundTextImage");
  SceneObject& point = world.createObject("Parking Point");
  SceneObject& spot = world.createObject("Spot", &point.transform());
  spot.transform().setPosition({30, 0, -9});
  spot.transform().setEulerAngles({0, 90, 0});
  auto& trigger = spot.addComponent<platform::physics::BoxCollider>();
  trigger.isTrigger = true;
  trigger.size = {3.6f, 2, 8};
  trigger.center = {0, 1, 0};
  spot.addComponent<level::ParkingSpotColliderScript>();

  SceneObject* car = world.find("Limousine");
  ASSERT_TRUE(car);
  car->setTag("Car");
  car->transform().setPosition({2, 0.2f, -40});
  car->transform().setEulerAngles({0, 0, 0});
  auto& crashes = car->addComponent<level::CarCollisionDetectionScript>();
  world.frame(kFrame);  // the spawner puts a car on every lane
  for (SceneObject* other : world.findAllWithTag("Vehicle"))
    if (other->getComponent<traffic::TrafficVehicleScript>() &&
        platform::distance(other->transform().position(), car->transform().position()) < 12)
      world.destroy(*other);  // not on top of the limousine
  world.createObject("Autopilot").addComponent<Autopilot>();

  float parked = -1;
  for (int f = 0; f < 60 * 90 && parked < 0; ++f) {
    world.frame(kFrame);
    if (Constansts::isLevelComplete) parked = world.time().time();
  }
  ASSERT_GT(parked, 0) << "the car ended at " << car->transform().position().x << ", "
                       << car->transform().position().z;
  Vec3 at = car->transform().position();
  EXPECT_NEAR(at.x, 30, 3);
  EXPECT_NEAR(at.z, -9, 1);
  EXPECT_EQ(crashes.hitCount, 0);
  EXPECT_TRUE(car->getComponent<platform::physics::Rigidbody>()->isKinematic) << "the spot froze the car";
  Constansts::resetForTests();
}

}  // namespace
}  // namespace game::autoplay
