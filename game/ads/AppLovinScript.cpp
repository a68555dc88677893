/*
 * Runs on notifications from the network rather than on return values. start subscribes to the
 * initialisation notice, whose handler subscribes to the ad notifications and makes the first
 * loads; after that, a failed load starts a delayed retry, and an ad that was closed or could not
 * be displayed is replaced at once. ShowRewardedAd stores the sender and raises awaitingAnswer_,
 * and the first outcome that reaches answer lowers it again. Subscribing and unsubscribing are
 * tied together by the position of each listener id in its array.
 */
#include "game/ads/AppLovinScript.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/AdNetworks.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace game::ads {

using platform::logInfo;

namespace {
// A listener that does nothing once the wrapper has gone.
template <typename... Args>
auto bound(AppLovinScript* self, void (AppLovinScript::*fn)(Args...)) {
  // The closure holds a handle and resolves it at every call, because the network may keep the
  // closure longer than the component lives.
  platform::Ref<AppLovinScript> ref(self);
  return [ref, fn](Args... args) {
    if (AppLovinScript* s = ref.get()) (s->*fn)(args...);
  };
}
}  // namespace

platform::ads::MediationSdk& AppLovinScript::sdk() {
  return platform::ads::AdNetworks::of(world()).mediation();
}

float AppLovinScript::retryDelaySeconds(int attempt) {
  // The exponent stops at 6: attempt 1 gives 2 s, attempt 3 gives 8 s, and attempts 6 and 9 both
  // give 64 s.
  return static_cast<float>(std::pow(2.0, std::min(6, attempt)));
}

void AppLovinScript::start() {
  // Subscribed before initializeSdk, so that a notice sent during that call is not missed.
  initListener_ = sdk().onSdkInitialized.add(bound(this, &AppLovinScript::OnSdkInitialized),
                                             platform::Ref<platform::Component>(this));
  sdk().setSdkKey(SdkKey);
  sdk().initializeSdk();
}

void AppLovinScript::onDestroy() {
  // The network outlives this component: leave none of its listeners behind.
  if (initListener_) sdk().onSdkInitialized.remove(initListener_);
  unsubscribe(true, true);
}

void AppLovinScript::OnSdkInitialized() {
  logInfo("Mediation SDK initialised");
  InitializeInterstitialAds();
  InitializeRewardedAds();
}

// Removes the listeners of the chosen kinds. Each index must match the position of the
// corresponding add call in InitializeInterstitialAds or InitializeRewardedAds, so a notification
// added or moved there has to be changed here too. Before the first subscription the ids are 0,
// and remove is called with 0.
void AppLovinScript::unsubscribe(bool interstitial, bool rewarded) {
  platform::ads::MediationSdk& s = sdk();
  if (interstitial) {
    auto& id = interstitialListeners_;
    s.onInterstitialLoaded.remove(id[0]);
    s.onInterstitialLoadFailed.remove(id[1]);
    s.onInterstitialDisplayFailed.remove(id[2]);
    s.onInterstitialHidden.remove(id[3]);
    id.fill(0);
  }
  if (rewarded) {
    auto& id = rewardedListeners_;
    s.onRewardedLoaded.remove(id[0]);
    s.onRewardedLoadFailed.remove(id[1]);
    s.onRewardedDisplayFailed.remove(id[2]);
    s.onRewardedDisplayed.remove(id[3]);
    s.onRewardedClicked.remove(id[4]);
    s.onRewardedHidden.remove(id[5]);
    s.onRewardedReceivedReward.remove(id[6]);
    id.fill(0);
  }
}

void AppLovinScript::InitializeInterstitialAds() {
  // Called again, it must not leave each notification handled twice.
  unsubscribe(true, false);
  platform::ads::MediationSdk& s = sdk();
  platform::Ref<platform::Component> owner(this);
  // A braced list is evaluated from left to right, which gives the ids the order that unsubscribe
  // relies on.
  interstitialListeners_ = {
      s.onInterstitialLoaded.add(bound(this, &AppLovinScript::OnInterstitialLoadedEvent), owner),
      s.onInterstitialLoadFailed.add(bound(this, &AppLovinScript::OnInterstitialFailedEvent), owner),
      s.onInterstitialDisplayFailed.add(bound(this, &AppLovinScript::InterstitialFailedToDisplayEvent),
                                        owner),
      s.onInterstitialHidden.add(bound(this, &AppLovinScript::OnInterstitialDismissedEvent), owner)};
  // Loads only after subscribing, so that the outcome of this first load finds its handlers.
  LoadInterstitial();
}

void AppLovinScript::InitializeRewardedAds() {
  unsubscribe(false, true);
  platform::ads::MediationSdk& s = sdk();
  platform::Ref<platform::Component> owner(this);
  rewardedListeners_ = {
      s.onRewardedLoaded.add(bound(this, &AppLovinScript::OnRewardedAdLoadedEvent), owner),
      s.onRewardedLoadFailed.add(bound(this, &AppLovinScript::OnRewardedAdFailedEvent), owner),
      s.onRewardedDisplayFailed.add(bound(this, &AppLovinScript::OnRewardedAdFailedToDisplayEvent), owner),
      s.onRewardedDisplayed.add(bound(this, &AppLovinScript::OnRewardedAdDisplayedEvent), owner),
      s.onRewardedClicked.add(bound(this, &AppLovinScript::OnRewardedAdClickedEvent), owner),
      s.onRewardedHidden.add(bound(this, &AppLovinScript::OnRewardedAdDismissedEvent), owner),
      s.onRewardedReceivedReward.add(bound(this, &AppLovinScript::OnRewardedAdReceivedRewardEvent), owner)};
  LoadRewardedAd();
}

void AppLovinScript::LoadInterstitial() { sdk().loadInterstitial(InterstitialAdUnitId); }

void AppLovinScript::LoadRewardedAd() { sdk().loadRewarded(RewardedAdUnitId); }

void AppLovinScript::ShowInterstitial() {
  // A request made while nothing is ready is not remembered: when the load started here completes,
  // only the retry counter is reset, and the caller has to ask again.
  if (sdk().isInterstitialReady(InterstitialAdUnitId)) {
    sdk().showInterstitial(InterstitialAdUnitId);
  } else {
    LoadInterstitial();
  }
}

bool AppLovinScript::IsVideoAdLoaded() { return sdk().isRewardedReady(RewardedAdUnitId); }

void AppLovinScript::ShowRewardedAd(platform::ObjectRef sender) {
  // This branch leaves callSender and awaitingAnswer_ alone, so an earlier view still waiting for
  // its outcome keeps its own sender.
  if (!sdk().isRewardedReady(RewardedAdUnitId)) {
    LoadRewardedAd();
    // Nothing to show: answer this sender at once, so that its cancel operation runs.
    if (platform::SceneObject* to = sender.get()) platform::sendMessage(*to, "CallBackMethod", false);
    return;
  }
  // The sender and the flag are set before showRewarded, so that a notification sent from inside
  // that call can already be answered.
  callSender = sender;
  awaitingAnswer_ = true;
  sdk().showRewarded(RewardedAdUnitId);
}

// Lets the first outcome win. A reward sends true and clears the flag; the hidden notice that
// follows calls answer(false), finds the flag clear and sends nothing.
void AppLovinScript::answer(bool success) {
  if (!awaitingAnswer_) return;
  // Cleared before the message goes out, because the receiver may start another rewarded view
  // while handling it; clearing afterwards would wipe out the flag of that new view.
  awaitingAnswer_ = false;
  if (platform::SceneObject* to = callSender.get()) platform::sendMessage(*to, "CallBackMethod", success);
}

// Waits once and loads once. No loop is needed: if this load fails too, the failure handler starts
// the next, longer wait.
platform::Sequence AppLovinScript::retryLater(float seconds, void (AppLovinScript::*load)()) {
  co_await platform::waitRealSeconds(seconds);
  (this->*load)();
}

// ---------------------------------------------------------------- interstitial

void AppLovinScript::OnInterstitialLoadedEvent(const std::string&) {
  // The next failure starts from the shortest delay again: after four failures (last wait 16 s)
  // and one success, it waits 2 s.
  interstitialRetryAttempt = 0;
  logInfo("Interstitial loaded");
}

void AppLovinScript::OnInterstitialFailedEvent(const std::string&, int errorCode) {
  // Counted before the delay is computed, so the first failure waits 2 s and not 1 s.
  ++interstitialRetryAttempt;
  float delay = retryDelaySeconds(interstitialRetryAttempt);
  logInfo("Interstitial failed to load with error code: {}", errorCode);
  startSequence(retryLater(delay, &AppLovinScript::LoadInterstitial));
}

void AppLovinScript::InterstitialFailedToDisplayEvent(const std::string&, int errorCode) {
  logInfo("Interstitial failed to display with error code: {}", errorCode);
  // Reloads without a delay and without touching interstitialRetryAttempt, which counts load
  // failures only.
  LoadInterstitial();
}

void AppLovinScript::OnInterstitialDismissedEvent(const std::string&) {
  logInfo("Interstitial dismissed");
  LoadInterstitial();
}

// ---------------------------------------------------------------- rewarded

void AppLovinScript::OnRewardedAdLoadedEvent(const std::string&) {
  rewardedRetryAttempt = 0;
  logInfo("Rewarded ad loaded");
}

void AppLovinScript::OnRewardedAdFailedEvent(const std::string&, int errorCode) {
  ++rewardedRetryAttempt;
  float delay = retryDelaySeconds(rewardedRetryAttempt);
  logInfo("Rewarded ad failed to load with error code: {}", errorCode);
  startSequence(retryLater(delay, &AppLovinScript::LoadRewardedAd));
}

void AppLovinScript::OnRewardedAdFailedToDisplayEvent(const std::string&, int errorCode) {
  logInfo("Rewarded ad failed to display with error code: {}", errorCode);
  // The next ad is requested before the sender is told, so its load is already under way when the
  // sender's operation runs.
  LoadRewardedAd();
  answer(false);
}

void AppLovinScript::OnRewardedAdDisplayedEvent(const std::string&) { logInfo("Rewarded ad displayed"); }

void AppLovinScript::OnRewardedAdClickedEvent(const std::string&) { logInfo("Rewarded ad clicked"); }

void AppLovinScript::OnRewardedAdDismissedEvent(const std::string&) {
  logInfo("Rewarded ad dismissed");
  LoadRewardedAd();
  // Hidden without a reward first: the view was left early.
  answer(false);
}

void AppLovinScript::OnRewardedAdReceivedRewardEvent(const std::string&, const platform::ads::AdReward&) {
  logInfo("Rewarded ad received reward");
  LoadRewardedAd();
  // Answers on the reward itself, without waiting for the ad to be hidden.
  answer(true);
}

// ShowInterstitial and IsVideoAdLoaded are not registered: the first network's wrapper on the
// same object has operations of those names, and the manager reaches both directly.
LIMO_COMPONENT(AppLovinScript) {
  type.field("SdkKey", &AppLovinScript::SdkKey)
      .field("InterstitialAdUnitId", &AppLovinScript::InterstitialAdUnitId)
      .field("RewardedAdUnitId", &AppLovinScript::RewardedAdUnitId)
      .field("interstitialRetryAttempt", &AppLovinScript::interstitialRetryAttempt)
      .field("rewardedRetryAttempt", &AppLovinScript::rewardedRetryAttempt)
      .field("rewardedInterstitialRetryAttempt", &AppLovinScript::rewardedInterstitialRetryAttempt)
      .field("callSender", &AppLovinScript::callSender)
      .op("ShowRewardedAd", &AppLovinScript::ShowRewardedAd)
      .op("LoadInterstitial", &AppLovinScript::LoadInterstitial)
      .op("LoadRewardedAd", &AppLovinScript::LoadRewardedAd)
      .op("InitializeInterstitialAds", &AppLovinScript::InitializeInterstitialAds)
      .op("InitializeRewardedAds", &AppLovinScript::InitializeRewardedAds);
}

}  // namespace game::ads
