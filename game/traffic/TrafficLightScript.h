#pragma once
// One light of a junction's ring. The lights of a junction are siblings; in sibling order each
// hands over to the next (the last to the first), so that one light at a time leaves red:
// state 1 red, 2 amber before green (1 s), 3 green (signalDuration), 4 amber after green (1 s),
// then red and, 2 s later, the next light of the ring goes to state 2. The light's trigger
// volume stops a traffic car's "Car Front Collider" that enters on red and lets it go on green
// (unless the car's own front sensor holds it behind something ahead).

#include <vector>

#include "platform/core/Component.h"

namespace game::traffic {

class TrafficLightScript : public platform::Component {
 public:
  /// The lamp object shown in each state 1 … 4 (entry k − 1 in state k); exactly four.
  std::vector<platform::ObjectRef> lights;
  /// Seconds of green (≥ 0).
  float signalDuration = 8;
  /// Cars must stop: every state but green.
  bool isRedLight = true;
  /// The next light of the ring (the next sibling light; the last wraps to the first).
  platform::Ref<TrafficLightScript> correspondingLight;

  /// Finds correspondingLight among the sibling lights.
  void GetCorrespondingLight();
  /// Waits `delay` seconds of game time, then moves to the next state (a timed sequence).
  platform::Sequence ChangeLight(float delay);

  void start() override;
  void onTriggerEnter(platform::physics::Collider& other) override;
  void onTriggerStay(platform::physics::Collider& other) override;

 private:
  /// The sibling lights of this ring, in sibling order (this one included).
  std::vector<TrafficLightScript*> ring() const;
  /// Shows or hides the lamp of state `state` (1 … 4).
  void setLamp(int state, bool on);

  /// Current state 1 … 4.
  int currentLightNum = 1;
};

}  // namespace game::traffic
