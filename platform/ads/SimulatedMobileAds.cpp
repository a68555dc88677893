/*
 * Plays the banner, interstitial, rewarded and native network from the simulation's settings and
 * scripts. Ads made by the create methods share one load path: scheduleLoad picks an outcome and
 * later passes it to the ad's finishLoad, which updates the state and tells listeners.
 * Interstitials and rewarded ads then go through the presenter and end in finishShow, while
 * banners bring the presenter into line through refresh. Loads do not check whether initialize has
 * completed. Ads keep a reference to the Simulation, which must outlive them.
 */
#include "platform/ads/SimulatedMobileAds.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>

#include "platform/ads/Simulation.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Services.h"

namespace platform::ads {

namespace {

// A finished load tells the ad's listeners: loaded, or failed with the network's message.
template <typename Loaded, typename Failed>
void announceLoad(const LoadOutcome& o, Loaded& onLoaded, Failed& onFailedToLoad) {
  // Generic over the two listener lists so that banners, interstitials and rewarded ads can all
  // use it; a failure known only by its code is sent as text, such as "Error code 400".
  if (o.filled) {
    onLoaded.invoke();
  } else {
    onFailedToLoad.invoke(o.messageText());
  }
}

constexpr std::string_view kNet = kMobileAdsNetwork;

// Extras come first as key=value, then the child flag: one extra k with value 1 on a
// child-directed request reads "k=1, child-directed".
std::string describeRequest(const AdRequest& r) {
  std::vector<std::string> parts;
  for (const auto& [k, v] : r.extras()) parts.push_back(k + "=" + v);
  if (r.childDirected()) parts.push_back("child-directed");
  return parts.empty() ? "plain request" : fmt::format("{}", fmt::join(parts, ", "));
}

// Screen height in density-independent pixels.
float screenHeightDp(Simulation& sim) {
  // There are 160 dp to the inch, so 1920 pixels at 480 dpi make 640 dp. Without a positive dpi
  // the pixel count is used as it is, which also avoids dividing by zero.
  const device::Display& d = device::Services::of(sim.world()).display();
  return d.dpi > 0 ? static_cast<float>(d.heightPixels) * 160.0f / d.dpi : static_cast<float>(d.heightPixels);
}

// A load's fill or failure, after the load delay, unless the ad has gone by then.
template <typename Ad>
void scheduleLoad(Simulation& sim, const std::shared_ptr<Ad>& ad, AdSlot slot, bool unitSet) {
  // The outcome is drawn when the load starts, not when it ends, so loads consume the script in
  // the order they were called. An unset unit draws nothing from it.
  LoadOutcome outcome = unitSet ? sim.nextLoad(slot) : LoadOutcome::failure(SimulatedMobileAds::kInvalidUnit);
  // The callback shares ownership of the ad, so the ad lives at least until its load ends, even if
  // the game has dropped it.
  sim.queue().after(sim.settings().loadSeconds, [ad, outcome] { ad->finishLoad(outcome); });
}

// A banner is on screen while it is loaded, visible and not destroyed. The methods only change
// those flags and leave it to refresh to act on them, so show and load may come in either order.
class SimBanner : public BannerView, public std::enable_shared_from_this<SimBanner> {
 public:
  SimBanner(Simulation& sim, std::string unit, BannerSize size, BannerPosition position, int id)
      : sim_(sim), strip_{std::string(kNet), std::move(unit), size, position}, id_(id) {}
  ~SimBanner() override {
    // Covers a banner dropped without destroy(); the presenter would otherwise go on holding its
    // strip. No trace entry is written on this path.
    if (onScreen_) sim_.presenter().hideBanner(id_);
  }
  void load(const AdRequest& request) override {
    if (destroyed_) return;
    sim_.record("AdMob.banner.load");
    logInfo("AdMob (simulated): banner load for unit {} ({})", strip_.unitId, describeRequest(request));
    scheduleLoad(sim_, shared_from_this(), AdSlot::Banner, Simulation::isSet(strip_.unitId));
  }
  void show() override {
    if (destroyed_) return;
    sim_.record("AdMob.banner.show");
    visible_ = true;
    refresh();
  }
  void hide() override {
    if (destroyed_) return;
    sim_.record("AdMob.banner.hide");
    visible_ = false;
    refresh();
  }
  void destroy() override {
    if (destroyed_) return;
    sim_.record("AdMob.banner.destroy");
    // Clearing visible_ is what makes refresh take the banner down. Once destroyed_ is set, later
    // calls return before recording anything, and a load still under way ends unannounced.
    visible_ = false;
    refresh();
    destroyed_ = true;
  }
  void finishLoad(const LoadOutcome& o) {
    if (destroyed_) return;
    // A failed reload clears the flag too, so it takes down a banner that was on screen.
    loaded_ = o.filled;
    // Runs before the announcement, so a listener that calls hide() finds the banner up and takes
    // it down again.
    refresh();
    announceLoad(o, onLoaded, onFailedToLoad);
  }

 private:
  void refresh() {
    bool want = loaded_ && visible_ && !destroyed_;
    // Acting only on a change keeps the presenter calls paired and the trace free of repeats:
    // show() on a banner that is already up is recorded as a call but goes no further.
    if (want == onScreen_) return;
    onScreen_ = want;
    if (want) {
      sim_.presenter().showBanner(id_, strip_);
    } else {
      sim_.presenter().hideBanner(id_);
    }
    sim_.traceAd(kNet, "banner", want ? "shown" : "hidden", strip_.unitId);
  }

  Simulation& sim_;
  BannerStrip strip_;
  int id_;
  bool loaded_ = false;
  bool visible_ = true;  // a new banner appears once it has loaded
  bool onScreen_ = false;
  bool destroyed_ = false;
};

// What interstitials and rewarded ads share: one load, at most one show.
class FullScreenState {
 public:
  // The path is Idle, Loading, Loaded, Showing, Shown, and a failed load returns to Idle. Only
  // Loaded permits a show, so a second show() without a new load is turned away.
  enum class Phase { Idle, Loading, Loaded, Showing, Shown };
  Phase phase = Phase::Idle;
  bool destroyed = false;
};

class SimInterstitial : public InterstitialAd, public std::enable_shared_from_this<SimInterstitial> {
 public:
  SimInterstitial(Simulation& sim, std::string unit) : sim_(sim), unit_(std::move(unit)) {}
  void load(const AdRequest& request) override {
    // A load during a show would overwrite Showing, so it is dropped without a record or a
    // notification.
    if (s_.destroyed || s_.phase == FullScreenState::Phase::Showing) return;
    sim_.record("AdMob.interstitial.load");
    logInfo("AdMob (simulated): interstitial load for unit {} ({})", unit_, describeRequest(request));
    s_.phase = FullScreenState::Phase::Loading;
    scheduleLoad(sim_, shared_from_this(), AdSlot::Interstitial, Simulation::isSet(unit_));
  }
  bool isLoaded() const override { return !s_.destroyed && s_.phase == FullScreenState::Phase::Loaded; }
  void show() override {
    // Only the log tells of this; no listener hears that the show was refused.
    if (!isLoaded()) {
      logWarning("AdMob (simulated): interstitial {} shown before it loaded", unit_);
      return;
    }
    sim_.record("AdMob.interstitial.show");
    s_.phase = FullScreenState::Phase::Showing;
    // Both callbacks hold the ad, so it survives until its show ends even if the game lets go of
    // it meanwhile.
    auto self = shared_from_this();
    sim_.presenter().present(
        {std::string(kNet), "interstitial", unit_, false},
        [self] {
          if (!self->s_.destroyed) self->onOpening.invoke();
        },
        [self](ShowOutcome o) { self->finishShow(o); });
  }
  void destroy() override {
    if (!s_.destroyed) sim_.record("AdMob.interstitial.destroy");
    // This does not end a show in progress; it only silences the notifications still to come.
    s_.destroyed = true;
  }
  void finishLoad(const LoadOutcome& o) {
    if (s_.destroyed) return;
    // Set before listeners are told, so one may call show() straight from onLoaded.
    s_.phase = o.filled ? FullScreenState::Phase::Loaded : FullScreenState::Phase::Idle;
    announceLoad(o, onLoaded, onFailedToLoad);
  }
  void finishShow(ShowOutcome o) {
    s_.phase = FullScreenState::Phase::Shown;
    // Traced before the destroyed check, because the show took place whether or not the game still
    // listens.
    sim_.traceAd(kNet, "interstitial", showOutcomeName(o), unit_);
    if (s_.destroyed) return;
    // An interstitial that could not be shown has nothing to report.
    if (o == ShowOutcome::FailedToShow) {
      logWarning("AdMob (simulated): interstitial {} failed to show", unit_);
      return;
    }
    onClosed.invoke();
  }

 private:
  Simulation& sim_;
  std::string unit_;
  FullScreenState s_;
};

// Follows the interstitial's course with two differences: there is no destroy(), so its
// notifications are not cut off, and a show that fails has a notification of its own.
class SimRewarded : public RewardedAd, public std::enable_shared_from_this<SimRewarded> {
 public:
  SimRewarded(Simulation& sim, std::string unit) : sim_(sim), unit_(std::move(unit)) {}
  void load(const AdRequest& request) override {
    if (s_.phase == FullScreenState::Phase::Showing) return;
    sim_.record("AdMob.rewarded.load");
    logInfo("AdMob (simulated): rewarded load for unit {} ({})", unit_, describeRequest(request));
    s_.phase = FullScreenState::Phase::Loading;
    scheduleLoad(sim_, shared_from_this(), AdSlot::Rewarded, Simulation::isSet(unit_));
  }
  bool isLoaded() const override { return s_.phase == FullScreenState::Phase::Loaded; }
  void show() override {
    if (!isLoaded()) {
      logWarning("AdMob (simulated): rewarded ad {} shown before it loaded", unit_);
      return;
    }
    sim_.record("AdMob.rewarded.show");
    s_.phase = FullScreenState::Phase::Showing;
    // Holds the ad through the show, as finishShow still has to write its state and reach its
    // listeners.
    auto self = shared_from_this();
    sim_.presenter().present(
        {std::string(kNet), "rewarded", unit_, true}, [self] { self->onOpening.invoke(); },
        [self](ShowOutcome o) { self->finishShow(o); });
  }
  void finishLoad(const LoadOutcome& o) {
    s_.phase = o.filled ? FullScreenState::Phase::Loaded : FullScreenState::Phase::Idle;
    announceLoad(o, onLoaded, onFailedToLoad);
  }
  void finishShow(ShowOutcome o) {
    s_.phase = FullScreenState::Phase::Shown;
    sim_.traceAd(kNet, "rewarded", showOutcomeName(o), unit_);
    // A completed view sends the reward and then closed, a skipped or early-closed one sends only
    // closed, and a failed one sends only its failure.
    switch (o) {
      case ShowOutcome::FailedToShow:
        onFailedToShow.invoke("Ad failed to show");
        // Returns rather than breaks, so an ad that could not be shown is not reported as closed.
        return;
      case ShowOutcome::Completed:
        onUserEarnedReward.invoke(AdReward{"coins", 10});
        break;
      case ShowOutcome::Skipped:
      case ShowOutcome::ClosedEarly:
        break;
    }
    onClosed.invoke();
  }

 private:
  Simulation& sim_;
  std::string unit_;
  FullScreenState s_;
};

// There is no show call for a native ad: the game places the contents itself, and registering the
// picture objects stands for the ad being seen. Contents come from a copy of the settings, so
// later changes to them do not alter an ad already handed out.
class SimNativeAd : public NativeAd {
 public:
  SimNativeAd(Simulation& sim, std::string unit) : sim_(sim), unit_(std::move(unit)), s_(sim.settings()) {}
  std::string headline() const override { return s_.nativeHeadline; }
  std::string body() const override { return s_.nativeBody; }
  std::string advertiser() const override { return s_.nativeAdvertiser; }
  std::string callToAction() const override { return s_.nativeCallToAction; }
  std::vector<std::string> mainImages() const override {
    return s_.nativeMainImage.empty() ? std::vector<std::string>{}
                                      : std::vector<std::string>{s_.nativeMainImage};
  }
  std::string adChoicesLogo() const override { return s_.nativeAdChoices; }
  std::string icon() const override { return s_.nativeIcon; }
  bool registerImageObjects(const std::vector<ObjectRef>& objects) override {
    // One null object refuses the whole list, as does an empty list, and neither counts as an
    // impression.
    bool ok = !objects.empty() &&
              std::all_of(objects.begin(), objects.end(), [](const ObjectRef& o) { return bool(o); });
    if (!ok) return refuse("image objects");
    // The pictures being in place is what counts as the impression.
    if (!impression_ && !destroyed_) {
      impression_ = true;
      sim_.traceAd(kNet, "native", "shown", unit_);
    }
    return true;
  }
  // Here and in the five methods below, a null object is logged and gives false, while a real one
  // is accepted without being stored.
  bool registerAdChoicesLogoObject(ObjectRef o) override { return o || refuse("ad-choices logo object"); }
  bool registerIconObject(ObjectRef o) override { return o || refuse("icon object"); }
  bool registerHeadlineObject(ObjectRef o) override { return o || refuse("headline object"); }
  bool registerBodyObject(ObjectRef o) override { return o || refuse("body object"); }
  bool registerAdvertiserObject(ObjectRef o) override { return o || refuse("advertiser object"); }
  bool registerCallToActionObject(ObjectRef o) override { return o || refuse("call-to-action object"); }
  void destroy() override {
    if (!destroyed_) sim_.record("AdMob.native.destroy");
    destroyed_ = true;
  }

 private:
  bool refuse(std::string_view what) {
    logWarning("AdMob (simulated): native ad {}: no {} to register", unit_, what);
    return false;
  }
  Simulation& sim_;
  std::string unit_;
  SimulationSettings s_;  // the texts and pictures as they were when it loaded
  bool impression_ = false;
  bool destroyed_ = false;
};

// Keeps no phase, unlike the other ads, so loads may overlap and each one that fills yields its
// own ad.
class SimNativeLoader : public NativeAdLoader, public std::enable_shared_from_this<SimNativeLoader> {
 public:
  SimNativeLoader(Simulation& sim, std::string unit) : sim_(sim), unit_(std::move(unit)) {}
  void load(const AdRequest& request) override {
    sim_.record("AdMob.native.load");
    logInfo("AdMob (simulated): native ad load for unit {} ({})", unit_, describeRequest(request));
    scheduleLoad(sim_, shared_from_this(), AdSlot::Native, Simulation::isSet(unit_));
  }
  void finishLoad(const LoadOutcome& o) {
    if (!o.filled) {
      logInfo("AdMob (simulated): native ad load for unit {} failed: {}", unit_, o.messageText());
      return;
    }
    // The loader keeps no pointer to the ad, so a listener must store the one it is given or the
    // ad is gone after the notification.
    std::shared_ptr<NativeAd> ad = std::make_shared<SimNativeAd>(sim_, unit_);
    onLoaded.invoke(ad);
  }

 private:
  Simulation& sim_;
  std::string unit_;
};

}  // namespace

bool SimulatedMobileAds::isTestDeviceId(std::string_view id) {
  // The length must be exact and lower-case digits fail: 32 times "A" passes, 32 times "a" does
  // not.
  return id.size() == 32 && std::all_of(id.begin(), id.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
         });
}

void SimulatedMobileAds::setRequestConfiguration(const std::vector<std::string>& testDeviceIds) {
  sim_.record("AdMob.setRequestConfiguration");
  // Stored as given; the checks that follow only warn and drop no id.
  testDevices_ = testDeviceIds;
  logInfo("AdMob (simulated): request configuration with test devices [{}]", fmt::join(testDeviceIds, ", "));
  if (testDeviceIds.empty()) logWarning("AdMob (simulated): no test devices are set");
  for (const std::string& id : testDeviceIds)
    if (!isTestDeviceId(id))
      logWarning("AdMob (simulated): test device \"{}\" is not 32 upper-case hexadecimal digits", id);
}

void SimulatedMobileAds::initialize(std::function<void()> onComplete) {
  sim_.record("AdMob.initialize");
  // Each caller's completion is kept: after start-up it is queued at once, and during start-up it
  // joins waiting_ while the first call's timer runs. Two calls in a row thus give one timer and
  // two completions.
  if (initialized_) {
    sim_.queue().next(std::move(onComplete));
    return;
  }
  waiting_.push_back(std::move(onComplete));
  if (initializing_) return;
  initializing_ = true;
  std::weak_ptr<char> alive = alive_;
  sim_.queue().after(sim_.settings().initSeconds, [this, alive] {
    // The network may have been destroyed during the delay, so this comes before any use of this.
    if (alive.expired()) return;
    initialized_ = true;
    logInfo("AdMob (simulated): initialised");
    std::vector<std::function<void()>> done;
    // The completions run from a local list with initialized_ already set, so one that calls
    // initialize again is queued for later instead of joining waiting_.
    done.swap(waiting_);
    for (auto& fn : done) fn();
  });
}

void SimulatedMobileAds::runOnFrameLoop(std::function<void()> fn) { sim_.queue().next(std::move(fn)); }

// The width is passed through as given and only the height is worked out: a 400 dp screen gives
// 60, while 640 dp gives 96, which is cut to 90.
BannerSize SimulatedMobileAds::adaptiveBannerSize(int width) const {
  // Anchored adaptive banners take about a sixth of the screen's height, within 50 to 90 dp.
  int height = static_cast<int>(std::lround(std::clamp(screenHeightDp(sim_) * 0.15f, 50.0f, 90.0f)));
  return {BannerSize::Kind::Adaptive, width, height};
}

BannerSize SimulatedMobileAds::smartBannerSize() const {
  float h = screenHeightDp(sim_);
  // Each limit belongs to the lower step: 400 dp gives 32, 720 dp gives 50, and anything taller
  // gives 90.
  int height = h <= 400 ? 32 : (h <= 720 ? 50 : 90);
  return {BannerSize::Kind::Smart, BannerSize::kFullWidth, height};
}

BannerSize SimulatedMobileAds::customBannerSize(int width, int height) const {
  return {BannerSize::Kind::Custom, width, height};
}

// Only reports. An ad with an unset id is still created, and its failure comes when it is loaded,
// through the outcome scheduleLoad makes for it.
void SimulatedMobileAds::checkUnit(std::string_view kind, const std::string& unitId) const {
  if (Simulation::isSet(unitId)) {
    logInfo("AdMob (simulated): {} for unit {}", kind, unitId);
  } else {
    logError("AdMob (simulated): the {} unit id is not set (\"{}\"): its loads will fail", kind, unitId);
  }
}

std::shared_ptr<BannerView> SimulatedMobileAds::createBanner(const std::string& unitId, BannerSize size,
                                                             BannerPosition position) {
  sim_.record("AdMob.createBanner");
  checkUnit("banner", unitId);
  // Each banner takes a fresh id, by which the presenter matches a hideBanner to its showBanner.
  return std::make_shared<SimBanner>(sim_, unitId, size, position, nextBannerId_++);
}

std::shared_ptr<InterstitialAd> SimulatedMobileAds::createInterstitial(const std::string& unitId) {
  sim_.record("AdMob.createInterstitial");
  checkUnit("interstitial", unitId);
  return std::make_shared<SimInterstitial>(sim_, unitId);
}

std::shared_ptr<RewardedAd> SimulatedMobileAds::createRewarded(const std::string& unitId) {
  sim_.record("AdMob.createRewarded");
  checkUnit("rewarded", unitId);
  return std::make_shared<SimRewarded>(sim_, unitId);
}

std::shared_ptr<NativeAdLoader> SimulatedMobileAds::createNativeLoader(const std::string& unitId) {
  sim_.record("AdMob.createNativeLoader");
  checkUnit("native", unitId);
  // Like the other ads, it must be owned by a shared_ptr, because load calls shared_from_this.
  return std::make_shared<SimNativeLoader>(sim_, unitId);
}

}  // namespace platform::ads
