#pragma once
// Full-screen ads of a run without a window: each show opens in the next frame and ends
// after the simulation's showSeconds of real time, as its next scripted show outcome (or its
// default outcome) says. A show that fails ends in the next frame without opening.

#include "platform/ads/AdPresenter.h"

namespace platform::ads {

class Simulation;

class HeadlessPresenter : public AdPresenter {
 public:
  explicit HeadlessPresenter(Simulation& simulation) : simulation_(simulation) {}
  void present(const FullScreenAd& ad, std::function<void()> opened,
               std::function<void(ShowOutcome)> finished) override;

 private:
  Simulation& simulation_;
};

}  // namespace platform::ads
