/*
 * Settles how a show ends before anything opens, then hands the callbacks to the simulation's
 * queue rather than calling them itself.
 */
#include "platform/ads/HeadlessPresenter.h"

#include "platform/ads/Simulation.h"

namespace platform::ads {

void HeadlessPresenter::present(const FullScreenAd&, std::function<void()> opened,
                                std::function<void(ShowOutcome)> finished) {
  // Taken once per show, including one that fails, so scripted outcomes stay in step.
  ShowOutcome outcome = simulation_.nextShow();
  DeliveryQueue& q = simulation_.queue();
  if (outcome == ShowOutcome::FailedToShow) {
    q.next([finished] { finished(ShowOutcome::FailedToShow); });
    return;
  }
  q.next(std::move(opened));
  q.after(simulation_.settings().showSeconds, [finished, outcome] { finished(outcome); });
}

}  // namespace platform::ads
