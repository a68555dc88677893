/*
 * Checks how the car's sound components turn settings, gear changes and driving state into active
 * flags, volume and pitch. The fixture builds a small car with a controller and two sound
 * children, and a test then adds the component it examines, fills in its inputs and runs frames by
 * hand. Results are read back from the scene objects and audio sources, so no sound has to be
 * heard.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/state/Keys.h"
#include "game/vehicle/AudioScript.h"
#include "game/vehicle/CarControl.h"
#include "game/vehicle/SoundScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"

using game::vehicle::AudioScript;
using game::vehicle::CarControl;
using game::vehicle::SoundScript;
using platform::SceneObject;
using platform::World;
using platform::audio::AudioSource;
namespace Keys = game::state::Keys;
namespace Prefs = game::state::Prefs;

namespace {

// The car root with its controller and its sound children, as the car template has them.
struct CarSound : ::testing::Test {
  // Must stay the first member: the references below are initialised in order from objects this
  // world creates.
  World world;
  SceneObject& car = world.createObject("Limo");
  SceneObject& sounds = world.createObject("Sounds", &car.transform());
  SceneObject& skid = world.createObject("Skid Sound AudioSource", &car.transform());
  CarControl& control = car.addComponent<CarControl>();

  AudioSource& source(const std::string& name) {
    SceneObject& o = world.createObject(name, &sounds.transform());
    auto& s = o.addComponent<AudioSource>();
    s.playOnAwake = false;
    return s;
  }
  void frame(float dt = 1.0f / 60) { world.frame(dt); }
};

TEST_F(CarSound, SoundsOffSilencesTheCarsSoundChildren) {
  // The setting is inverted: 1 means effects off, 0 on. It is stored before the component exists,
  // so its start already sees it.
  Prefs::set(world.settings(), Keys::Sfx, 1);
  car.addComponent<SoundScript>();
  frame();
  EXPECT_FALSE(sounds.activeSelf());
  EXPECT_FALSE(skid.activeSelf());
}

TEST_F(CarSound, SoundsOnLeavesThemAlone) {
  Prefs::set(world.settings(), Keys::Sfx, 0);
  car.addComponent<SoundScript>();
  frame();
  EXPECT_TRUE(sounds.activeSelf());
  EXPECT_TRUE(skid.activeSelf());
}

TEST_F(CarSound, GearChangeIgnoresASecondWithinATenth) {
  AudioSource& on = source("OnLoad");
  AudioSource& off = source("OffLoad");
  off.volume = 0;
  auto& gear = car.addComponent<SoundScript>();
  gear.onSound = &on;
  gear.offSound = &off;
  frame();

  gear.ChangeGear();
  EXPECT_TRUE(gear.changingGear());
  EXPECT_FLOAT_EQ(off.volume, 0.4f);
  EXPECT_FLOAT_EQ(on.volume, 0);
  EXPECT_FLOAT_EQ(on.pitch, 0.8f);
  for (int i = 0; i < 3; ++i) frame();  // 0.05 s
  // A change taken here would move the pitch on to 0.6, as the last one does.
  gear.ChangeGear();
  EXPECT_FLOAT_EQ(on.pitch, 0.8f);  // ignored

  // Seven frames make about 0.117 s since the first call but only 0.067 s since the second, so the
  // ignored call did not restart the wait.
  for (int i = 0; i < 4; ++i) frame();  // past 0.1 s since the first
  EXPECT_FALSE(gear.changingGear());
  EXPECT_FLOAT_EQ(off.volume, 0);
  EXPECT_FLOAT_EQ(off.pitch, 1.2f);
  EXPECT_FLOAT_EQ(on.volume, -0.1f);

  gear.ChangeGear();  // a new change is taken again
  EXPECT_FLOAT_EQ(on.pitch, 0.6f);
}

// Engine loop: pitch from speed (1 at 68 km/h), volume from throttle, each within its range.
TEST_F(CarSound, EnginePitchAndVolumeFollowSpeedAndThrottle) {
  AudioSource& engine = source("Engine");
  auto& audio = car.addComponent<AudioScript>();
  audio.engineAudio = &engine;
  audio.minPitch = 0.5f;
  audio.maxPitch = 1.5f;
  audio.minVolume = 0.3f;
  audio.maxVolume = 0.9f;
  struct Row {
    float speed, throttle, pitch, volume;
  };
  // Pitch is speed / 68, clamped: 51 gives 0.75, while 200 gives 2.94 and is held at 1.5. Throttle
  // keeps its sign, so -1 falls to the minimum volume 0.3.
  for (const Row& r : {Row{0, 0, 0.5f, 0.3f}, Row{68, 1, 1, 0.9f}, Row{34, 0.6f, 0.5f, 0.6f},
                       Row{51, -1, 0.75f, 0.3f}, Row{200, 0.5f, 1.5f, 0.5f}}) {
    // Written directly, as this scene has no driver input to overwrite them.
    control.Speed = r.speed;
    control.motorInput = r.throttle;
    frame(0.02f);  // one physics step
    EXPECT_FLOAT_EQ(engine.pitch, r.pitch) << r.speed << " km/h";
    EXPECT_FLOAT_EQ(engine.volume, r.volume) << "throttle " << r.throttle;
  }
}

}  // namespace
