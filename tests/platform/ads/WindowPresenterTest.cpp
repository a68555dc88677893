#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdNetworks.h"
#include "platform/ads/AdScreen.h"
#include "platform/ads/HeadlessPresenter.h"
#include "platform/ads/WindowPresenter.h"
#include "platform/core/Log.h"
#include "platform/ui/UiTestSupport.h"

using namespace platform;
using namespace platform::ads;

namespace {

constexpr float kFrame = 1.0f / 60;

// Records the "ad" events of a world as "network kind outcome unit".
class AdTrace : public TraceSink {
 public:
  void event(std::string_view type, const std::vector<std::pair<std::string, std::string>>& fields) override {
    if (type != "ad") return;
    std::string line;
    for (const auto& [k, v] : fields) line += (line.empty() ? "" : " ") + v;
    lines.push_back(line);
  }
  std::vector<std::string> lines;
};

// The window's ads over a canvas whose one button covers the whole screen (the game beneath).
struct WindowAds : uitest::UiFixture {
  AdTrace trace;
  SceneObject& game = button("Game", {0, 0}, {1280, 720});
  int gameClicks = 0;
  std::vector<std::string> heard;

  WindowAds() {
    setLogToStderr(false);
    world.setTraceSink(&trace);
    WindowPresenter::install(world);
    SimulationSettings& s = sim().settings();
    s.initSeconds = 0;
    s.loadSeconds = 0;
    game.getComponent<ui::Button>()->addListener([this] { ++gameClicks; });
    frame();
  }
  ~WindowAds() override { setLogToStderr(true); }

  Simulation& sim() { return AdNetworks::of(world).simulation(); }
  AdScreen& screen() { return dynamic_cast<WindowPresenter&>(sim().presenter()).screen(); }
  AdScreen::Layout layout() { return AdScreen::layout(world.input().screenSize()); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }
  // A left click at `p`: down and up (spread over two frames by the input), then a frame more.
  void click(Vec2 p) {
    input().mouseMove(p);
    input().mouseDown();
    input().mouseUp();
    frames(3);
  }

  std::shared_ptr<InterstitialAd> loadedInterstitial(const std::string& unit = "inter") {
    auto ad = AdNetworks::of(world).mobileAds().createInterstitial(unit);
    ad->onOpening.add([this, unit] { heard.push_back(unit + " opened"); });
    ad->onClosed.add([this, unit] { heard.push_back(unit + " closed"); });
    ad->load(AdRequest());
    frames(2);
    EXPECT_TRUE(ad->isLoaded());
    return ad;
  }
  std::shared_ptr<RewardedAd> loadedRewarded() {
    auto ad = AdNetworks::of(world).mobileAds().createRewarded("rew");
    ad->onUserEarnedReward.add([this](const AdReward&) { heard.push_back("reward"); });
    ad->onClosed.add([this] { heard.push_back("closed"); });
    ad->load(AdRequest());
    frames(2);
    EXPECT_TRUE(ad->isLoaded());
    return ad;
  }
};

TEST(WindowPresenterInstall, TakesOverTheNetworksMadeBeforeOrAfterWithoutDrawingRandomNumbersEarly) {
  setLogToStderr(false);
  World plain, early, late;
  WindowPresenter::install(early);
  // Choosing the presenter does not make the networks (they draw their seed from the world).
  EXPECT_EQ(early.random().value(), plain.random().value());
  EXPECT_NE(dynamic_cast<WindowPresenter*>(&AdNetworks::of(early).simulation().presenter()), nullptr);
  Simulation& made = AdNetworks::of(late).simulation();
  EXPECT_NE(dynamic_cast<HeadlessPresenter*>(&made.presenter()), nullptr);
  WindowPresenter::install(late);
  EXPECT_NE(dynamic_cast<WindowPresenter*>(&made.presenter()), nullptr);
  AdNetworks::usePresenter(late, nullptr);
  EXPECT_NE(dynamic_cast<HeadlessPresenter*>(&made.presenter()), nullptr);
  setLogToStderr(true);
}

TEST_F(WindowAds, AnInterstitialClosesWithItsButtonOnceItShowsAndTheGameNeverSeesTheClicks) {
  auto ad = loadedInterstitial();
  ad->show();
  frames(2);
  EXPECT_EQ(heard, std::vector<std::string>{"inter opened"});
  std::optional<AdScreen::View> v = screen().showing();
  ASSERT_TRUE(v);
  EXPECT_EQ(v->ad.network, "AdMob");
  EXPECT_EQ(v->ad.kind, "interstitial");
  EXPECT_FALSE(v->closable);
  EXPECT_FALSE(v->skippable);

  // Before its moment the corner does nothing; the click does not reach the game either.
  Vec2 x = layout().close.center();
  click(x);
  EXPECT_TRUE(screen().showing());
  click({640, 360});
  EXPECT_EQ(gameClicks, 0);

  seconds(AdScreen::kCloseDelay);
  ASSERT_TRUE(screen().showing()->closable);
  EXPECT_EQ(screen().controlAt(x), AdScreen::Control::Close);
  click(x);
  EXPECT_FALSE(screen().showing());
  EXPECT_EQ(heard, (std::vector<std::string>{"inter opened", "inter closed"}));
  EXPECT_EQ(trace.lines, std::vector<std::string>{"AdMob interstitial closed inter"});
  EXPECT_EQ(gameClicks, 0);
  // Gone: the game has the pointer back.
  click({640, 360});
  EXPECT_EQ(gameClicks, 1);
}

TEST_F(WindowAds, ARewardedViewCountsDownInRealTimeThenSkipsOrCompletes) {
  struct Case {
    const char* name;
    double waitSeconds;  // before pressing
    bool skip;           // the skip button, else the close button
    const char* outcome;
    std::vector<std::string> heard;
  };
  const std::vector<Case> cases = {
      {"skipped early", 2, true, "skipped", {"closed"}},
      {"skipped with one second left", AdScreen::kCountdown - 1, true, "skipped", {"closed"}},
      {"watched to the end", AdScreen::kCountdown, false, "completed", {"reward", "closed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    heard.clear();
    trace.lines.clear();
    auto ad = loadedRewarded();
    // The game may stop its own time for the ad: the countdown goes on regardless.
    world.time().setTimeScale(0);
    ad->show();
    frames(1);
    ASSERT_TRUE(screen().showing());
    EXPECT_EQ(screen().showing()->secondsLeft, 5);
    EXPECT_TRUE(screen().showing()->skippable);
    seconds(2);
    EXPECT_EQ(screen().showing()->secondsLeft, 3);
    EXPECT_NEAR(screen().showing()->progress, 2 / AdScreen::kCountdown, 0.02);
    // No close button while it counts down, and no skip button after.
    EXPECT_EQ(screen().controlAt(layout().close.center()), AdScreen::Control::Skip);
    seconds(c.waitSeconds - 2 - 1.0 / 60);
    if (!c.skip) {
      frames(1);
      ASSERT_TRUE(screen().showing()->closable);
      EXPECT_FALSE(screen().showing()->skippable);
      EXPECT_EQ(screen().showing()->secondsLeft, 0);
    }
    click(c.skip ? layout().skip.min + Vec2{4, 4} : layout().close.center());
    EXPECT_FALSE(screen().showing());
    EXPECT_EQ(heard, c.heard);
    EXPECT_EQ(trace.lines, std::vector<std::string>{std::string("AdMob rewarded ") + c.outcome + " rew"});
    world.time().setTimeScale(1);
  }
  EXPECT_EQ(gameClicks, 0);
}

TEST_F(WindowAds, APressMustStartAndEndOnTheSameButtonOfTheSameShow) {
  auto ad = loadedInterstitial();
  ad->show();
  seconds(AdScreen::kCloseDelay + 0.1);
  Vec2 x = layout().close.center();
  // Down on the close button, up elsewhere: nothing.
  input().mouseMove(x);
  input().mouseDown();
  frames(1);
  input().mouseMove({640, 360});
  input().mouseUp();
  frames(2);
  EXPECT_TRUE(screen().showing());
  // Down elsewhere, up on it: nothing either.
  input().mouseDown();
  frames(1);
  input().mouseMove(x);
  input().mouseUp();
  frames(2);
  EXPECT_TRUE(screen().showing());
  // The right button does not press it; a finger does.
  input().mouseDown(1);
  input().mouseUp(1);
  frames(3);
  EXPECT_TRUE(screen().showing());
  input().touchDown(7, x);
  input().touchUp(7);
  frames(3);
  EXPECT_FALSE(screen().showing());
  EXPECT_EQ(gameClicks, 0);
}

TEST_F(WindowAds, WhileAnAdShowsPointersStayOffTheGameButOnesItHadBeforeStillEndThere) {
  input::Input& in = world.input();
  // A finger the game had before the ad came.
  input().touchDown(3, {100, 100});
  frames(1);
  auto ad = loadedInterstitial();
  ad->show();
  frames(1);
  // New fingers, the mouse and its wheel are the ad's: the game's input sees none of them.
  input().touchDown(4, {300, 300});
  input().mouseMove({500, 500});
  input().mouseDown();
  input().scroll(2);
  frames(1);
  EXPECT_FALSE(in.getMouseButton(0));
  EXPECT_EQ(in.getAxis("Mouse ScrollWheel"), 0);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.getTouch(0).fingerId, 3);
  input().touchMove(3, {120, 100});
  input().touchMove(4, {320, 300});
  frames(1);
  EXPECT_EQ(in.getTouch(0).position, (Vec2{120, 100}));
  // Its lift reaches the game, so nothing is left held there.
  input().touchUp(3);
  input().touchUp(4);
  input().mouseUp();
  frames(2);
  EXPECT_EQ(in.touchCount(), 0);
  EXPECT_FALSE(in.getMouseButton(0));
  // That finger's press began on the game's button: it ends there as a click.
  EXPECT_EQ(gameClicks, 1);
}

TEST_F(WindowAds, AShowWaitsForTheOneBeforeItAndGetsItsOwnCloseDelay) {
  auto first = loadedInterstitial("one");
  auto second = loadedInterstitial("two");
  first->show();
  second->show();
  frames(2);
  EXPECT_EQ(screen().showing()->ad.unitId, "one");
  EXPECT_EQ(screen().waiting(), 1u);
  EXPECT_EQ(heard, std::vector<std::string>{"one opened"});
  seconds(AdScreen::kCloseDelay);
  click(layout().close.center());
  ASSERT_TRUE(screen().showing());
  EXPECT_EQ(screen().showing()->ad.unitId, "two");
  EXPECT_FALSE(screen().showing()->closable);
  EXPECT_EQ(heard, (std::vector<std::string>{"one opened", "one closed", "two opened"}));
  seconds(AdScreen::kCloseDelay);
  click(layout().close.center());
  EXPECT_FALSE(screen().showing());
  EXPECT_EQ(trace.lines,
            (std::vector<std::string>{"AdMob interstitial closed one", "AdMob interstitial closed two"}));
}

TEST_F(WindowAds, TheBannerStripShowsAtTheTopAsTheNetworkSaysAndTakesItsOwnClicks) {
  MobileAdsSdk& sdk = AdNetworks::of(world).mobileAds();
  auto banner = sdk.createBanner("top", sdk.adaptiveBannerSize(BannerSize::kFullWidth), BannerPosition::Top);
  banner->load(AdRequest());
  EXPECT_TRUE(screen().banners().empty());  // until it has loaded
  frames(2);
  ASSERT_EQ(screen().banners().size(), 1u);
  ui::Rect r = AdScreen::bannerRect({1280, 720}, screen().banners().begin()->second);
  EXPECT_EQ(r, (ui::Rect{{276, 630}, {1004, 720}}));  // 728 x 90, centred at the top
  click({640, 680});
  EXPECT_EQ(gameClicks, 0);
  click({640, 400});
  EXPECT_EQ(gameClicks, 1);
  banner->hide();
  EXPECT_TRUE(screen().banners().empty());
  click({640, 680});
  EXPECT_EQ(gameClicks, 2);
  banner->show();
  EXPECT_EQ(screen().banners().size(), 1u);
  banner->destroy();
  EXPECT_TRUE(screen().banners().empty());
  // A small screen: the strip keeps to canvas units (half size on 640 x 360).
  BannerStrip custom{"AdMob", "top", sdk.customBannerSize(320, 50), BannerPosition::Bottom};
  EXPECT_EQ(AdScreen::bannerRect({640, 360}, custom), (ui::Rect{{240, 0}, {400, 25}}));
}

}  // namespace
