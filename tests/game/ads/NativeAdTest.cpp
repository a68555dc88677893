/*
 * Follows a native ad from the simulated load to the panel in the scene: filling, hiding, scaling,
 * dismissing and use on the loading screen. The manager's calls reach the rig's native ad object,
 * which holds the loaded ad and finds the scene's panel, and the panel component draws the ad in a
 * later frame. Tests therefore settle the rig to get an ad, call the manager, and run a frame
 * before looking at the visible part. Requests for another ad show up as new loaders in the
 * simulation's call counts.
 */
#include <gtest/gtest.h>

#include "game/ads/AdmobNativeAd.h"
#include "game/state/LoadingScript.h"
#include "platform/device/Services.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "support/FixtureScenes.h"
#include "tests/game/ads/AdsFixture.h"

using ads_test::AdsRig;
using game::ads::AdmobNativeAd;

namespace {

using NativeAdTest = ads_test::AdsTest;

// A native-ad panel like the loading screen's: the component on an active object, the
// visible part inactive until filled.
AdmobNativeAd& makePanel(platform::World& w) {
  platform::SceneObject& holder = w.createObject("NativeAd");
  AdmobNativeAd& a = holder.addComponent<AdmobNativeAd>();
  platform::SceneObject& panel = w.createObject("Panel", &holder.transform());
  // Starts hidden so that a test can tell a filled panel from an untouched one. The component sits
  // on the active parent, where it still gets its frames.
  panel.setActive(false);
  a.nativeAdPanel = panel.ref();
  auto raw = [&](const char* n) {
    return &w.createObject(n, &panel.transform()).addComponent<platform::ui::RawImage>();
  };
  auto text = [&](const char* n) {
    return &w.createObject(n, &panel.transform()).addComponent<platform::ui::Text>();
  };
  a.adImage = raw("Image");
  a.adIcon = raw("Icon");
  a.adChoices = raw("AdChoices");
  a.adHeadline = text("Headline");
  a.adBodyText = text("Body");
  a.adAdvertiser = text("Advertiser");
  a.adCallToAction = text("CallToAction");
  return a;
}

}  // namespace

TEST_F(NativeAdTest, ALoadedAdFillsThePanelOnceAndTheNextShowHidesItAndRequestsAnother) {
  AdsRig rig;
  rig.settle();
  ASSERT_TRUE(rig.native->isAdLoaded);
  AdmobNativeAd& panel = makePanel(rig.world);
  rig.manager->ShowNativeAd();
  // The loaded flag drops as soon as the ad is handed over, which is why the second show below
  // hides the panel instead of filling it again.
  EXPECT_FALSE(rig.native->isAdLoaded);
  EXPECT_TRUE(rig.native->canShow);
  EXPECT_FALSE(panel.nativeAdPanel->activeSelf());  // displayed in the next frame
  rig.frames(1);
  EXPECT_TRUE(panel.nativeAdPanel->activeSelf());
  EXPECT_EQ(panel.adHeadline->text, "Wedding Planner Deluxe");
  EXPECT_EQ(panel.adCallToAction->text, "Install");
  EXPECT_EQ(panel.adImage->texture, "DemoAdImage");
  EXPECT_EQ(panel.adIcon->texture, "DemoAdIcon");
  EXPECT_EQ(panel.adChoices->texture, "DemoAdChoices");
  EXPECT_EQ(rig.trace.ads().back(), "AdMob native shown");

  int loaders = rig.sim().count("AdMob.createNativeLoader");
  rig.manager->ShowNativeAd();
  // The whole holder is switched off here, not just the visible child that was switched on above.
  EXPECT_FALSE(panel.object().activeSelf());
  EXPECT_EQ(rig.sim().count("AdMob.createNativeLoader"), loaders + 1);
  // Two fields share this name: the one on the rig's native ad object refers to the panel
  // component, while the component's own refers to its visible child object.
  EXPECT_EQ(rig.native->nativeAdPanel.get(), &panel);
}

TEST_F(NativeAdTest, WithoutAPanelInTheSceneShowDoesNothing) {
  AdsRig rig;
  rig.settle();
  rig.manager->ShowNativeAd();
  // The ad is not used up by a show that found no panel, so it stays available for a later one.
  EXPECT_TRUE(rig.native->isAdLoaded);
  EXPECT_FALSE(rig.native->nativeAdPanel);
}

TEST_F(NativeAdTest, AnAdWithoutAMainPictureIsNotShown) {
  AdsRig rig;
  // Cleared before settling, because the ad is loaded during those frames and would otherwise
  // carry its picture.
  rig.sim().settings().nativeMainImage.clear();
  rig.settle();
  AdmobNativeAd& panel = makePanel(rig.world);
  rig.manager->ShowNativeAd();
  rig.frames(2);
  EXPECT_FALSE(panel.nativeAdPanel->activeSelf());
  EXPECT_TRUE(panel.adHeadline->text.empty());
  // The pending request is dropped along with the ad, and the headline stays empty, so the panel
  // is not left partly filled.
  EXPECT_FALSE(panel.canShow);
}

TEST_F(NativeAdTest, OnATabletThePanelIsScaledToThreeQuarters) {
  struct Case {
    int w, h;
    float dpi;
    float scale;
  };
  // The diagonals come to about 6.9, 6.4, 8.6 and 9.2 inches. The third is larger than the first
  // yet keeps full size, so diagonal alone does not decide: the two scaled screens are 16:9 and
  // the two others are longer.
  const Case cases[] = {
      {1920, 1080, 320, 0.75f}, {2340, 1080, 400, 1}, {2340, 1080, 300, 1}, {1280, 720, 160, 0.75f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " at " << c.dpi);
    AdsRig rig;
    platform::device::Display& d = platform::device::Services::of(rig.world).display();
    d = {c.w, c.h, c.dpi};
    AdmobNativeAd& panel = makePanel(rig.world);
    rig.settle();
    rig.manager->ShowNativeAd();
    // Read without running another frame, so the scale must already be in place when the show call
    // returns.
    platform::Vec3 s = panel.transform().localScale();
    EXPECT_FLOAT_EQ(s.x, c.scale);
    EXPECT_FLOAT_EQ(s.y, c.scale);
    EXPECT_FLOAT_EQ(s.z, c.scale);
  }
}

TEST_F(NativeAdTest, DismissForgetsTheAdHidesThePanelAndRequestsAnother) {
  AdsRig rig;
  rig.settle();
  AdmobNativeAd& panel = makePanel(rig.world);
  rig.manager->ShowNativeAd();
  rig.frames(1);
  // Counted after the ad is on screen, so that the one extra loader below can be put down to the
  // dismissal.
  int loaders = rig.sim().count("AdMob.createNativeLoader");
  rig.manager->DismissNativeAd();
  EXPECT_FALSE(panel.object().activeSelf());
  EXPECT_FALSE(rig.native->adNative);
  // Besides clearing its reference, the dismissal has to destroy the ad in the network, and do so
  // once.
  EXPECT_EQ(rig.sim().count("AdMob.native.destroy"), 1);
  EXPECT_EQ(rig.sim().count("AdMob.createNativeLoader"), loaders + 1);
}

TEST_F(NativeAdTest, TheLoadingScreenHidesTheBannerAndShowsTheNativeAd) {
  AdsRig rig;
  testing_support::FixtureScenes scenes;
  scenes.add("MainMenu", [](platform::World& w) { w.createObject("Menu"); })
      .add("LoadingScene", [](platform::World& w) {
        w.createObject("Loading").addComponent<game::state::LoadingScript>();
        makePanel(w);
      });
  rig.world.setSceneLoader(&scenes);
  rig.settle();
  ASSERT_EQ(rig.trace.ads().back(), "AdMob banner shown");
  // Names the scene the loading screen is to go on to, so it is set before that screen is loaded.
  game::state::Constansts::SceneToLoad = "MainMenu";
  rig.world.loadScene("LoadingScene");
  rig.frames(1);  // loads; the banner shows again after the load
  EXPECT_EQ(rig.trace.ads().back(), "AdMob banner shown");
  rig.frames(1);  // the loading screen starts
  auto* loading = rig.world.find("Loading")->getComponent<game::state::LoadingScript>();
  EXPECT_EQ(loading->adsManager.get(), rig.manager);
  rig.frames(1);
  std::vector<std::string> ads = rig.trace.ads();
  // Guards the index two from the end. The last two entries together prove the order: banner away
  // first, native ad after it.
  ASSERT_GE(ads.size(), 2u);
  EXPECT_EQ(ads[ads.size() - 2], "AdMob banner hidden");
  EXPECT_EQ(ads.back(), "AdMob native shown");
  EXPECT_TRUE(rig.world.find("NativeAd/Panel")->activeSelf());
}
