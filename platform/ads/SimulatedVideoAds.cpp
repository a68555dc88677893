/*
 * Plays a video ad network as a loop that phase_ tracks. An accepted initialize queues the first
 * startLoad; a fill leads to Ready, show moves on to Showing, and the end of the show starts the
 * next load. Delays go through the simulation's queue and shows through its presenter, so their
 * callbacks may outlive this object and test alive_ before touching it.
 */
#include "platform/ads/SimulatedVideoAds.h"

#include "platform/ads/Simulation.h"
#include "platform/core/Log.h"

namespace platform::ads {

bool SimulatedVideoAds::isSupported() const { return sim_.settings().videoSupported; }

void SimulatedVideoAds::initialize(const std::string& gameId, bool testMode) {
  sim_.record("VideoAds.initialize");
  if (initialized_) {
    logInfo("VideoAds (simulated): already initialised");
    return;
  }
  if (!Simulation::isSet(gameId)) {
    logError("VideoAds (simulated): the game id is not set (\"{}\")", gameId);
    return;
  }
  if (!isSupported()) {
    logError("VideoAds (simulated): not supported on this platform");
    return;
  }
  // Set before the delay, so a second call in the meantime is turned away; a refused call leaves
  // it false and may be repeated with a valid id.
  initialized_ = true;
  testMode_ = testMode;
  logInfo("VideoAds (simulated): game id {}, test mode {}", gameId, testMode ? "on" : "off");
  std::weak_ptr<char> alive = alive_;
  sim_.queue().after(sim_.settings().initSeconds, [this, alive] {
    if (!alive.expired()) startLoad();
  });
}

void SimulatedVideoAds::startLoad() {
  sim_.record("VideoAds.load");
  phase_ = Phase::Loading;
  // The outcome is drawn at the request, not on delivery. With loadSeconds 0.5 a failure arrives
  // at 0.5 s, the retry starts at 1.0 and its answer comes at 1.5.
  LoadOutcome o = sim_.nextLoad(AdSlot::Video);
  std::weak_ptr<char> alive = alive_;
  sim_.queue().after(sim_.settings().loadSeconds, [this, alive, o] {
    if (alive.expired()) return;
    if (o.filled) {
      phase_ = Phase::Ready;
      return;
    }
    logInfo("VideoAds (simulated): no video loaded (error {}); trying again", o.codeValue());
    phase_ = Phase::Idle;
    sim_.queue().after(sim_.settings().loadSeconds, [this, alive] {
      if (!alive.expired() && phase_ == Phase::Idle) startLoad();
    });
  });
}

void SimulatedVideoAds::show(const std::optional<std::string>& placementId, VideoShowOptions options) {
  const std::string& plain = sim_.settings().videoPlacement;
  std::string placement = placementId && !placementId->empty() ? *placementId : plain;
  sim_.record("VideoAds.show " + placement);
  std::function<void(VideoResult)> result = std::move(options.resultCallback);
  if (!isReady()) {
    logWarning("VideoAds (simulated): placement {} shown while no video is ready", placement);
    // Queued rather than called from here; the lambda holds only the handler and not this object,
    // so it needs no alive_ test.
    if (result) sim_.queue().next([result] { result(VideoResult::Failed); });
    return;
  }
  phase_ = Phase::Showing;
  // With the default settings, no id or an empty one becomes "video" and is unrewarded, while
  // "bonus" would be rewarded.
  bool rewarded = placement != plain;
  logInfo("VideoAds (simulated): showing placement {}{}", placement, rewarded ? " (rewarded)" : "");
  const char* kind = rewarded ? "rewarded" : "video";
  std::weak_ptr<char> alive = alive_;
  sim_.presenter().present(
      {std::string(kVideoAdsNetwork), kind, placement, rewarded}, [] {},
      [this, alive, result, kind, placement](ShowOutcome o) {
        if (alive.expired()) return;
        sim_.traceAd(kVideoAdsNetwork, kind, showOutcomeName(o), placement);
        phase_ = Phase::Idle;
        // The reload comes before the handler, which therefore finds isReady() false: a show made
        // from inside it fails.
        startLoad();
        if (!result) return;
        switch (o) {
          case ShowOutcome::Completed:
            result(VideoResult::Finished);
            break;
          case ShowOutcome::Skipped:
          case ShowOutcome::ClosedEarly:
            result(VideoResult::Skipped);
            break;
          case ShowOutcome::FailedToShow:
            result(VideoResult::Failed);
            break;
        }
      });
}

}  // namespace platform::ads
