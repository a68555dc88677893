/*
 * Checks the house ad, which picks one of three pictures, reveals its main part after a delay and
 * reacts to taps, and then the test panel that forwards its buttons to the ads manager. The house
 * ad tests build a small object tree in a bare world and step it frame by frame, since the picture
 * is chosen in the first frame rather than at construction. The panel test needs the full ads rig
 * and reads the simulated networks' call counts and the ad trace.
 */
#include <gtest/gtest.h>

#include <array>

#include "game/ads/CustomAdScript.h"
#include "game/ads/TestScript.h"
#include "platform/device/LoggedLinks.h"
#include "platform/device/Services.h"
#include "tests/game/ads/AdsFixture.h"

using ads_test::AdsRig;
using game::ads::CustomAdScript;

namespace {

using HouseAdTest = ads_test::AdsTest;

// Builds a house ad whose main part and pictures all start inactive, so whatever is active later
// was switched on by the script. It keeps plain pointers to objects created in the world and must
// not outlive it.
struct HouseAd {
  explicit HouseAd(platform::World& w) {
    platform::SceneObject& root = w.createObject("HouseAd");
    ad = &root.addComponent<CustomAdScript>();
    platform::SceneObject& main = w.createObject("Ad", &root.transform());
    main.setActive(false);
    ad->Ad = main.ref();
    for (int i = 0; i < 3; ++i) {
      platform::SceneObject& p = w.createObject("Picture" + std::to_string(i), &root.transform());
      p.setActive(false);
      pictures[static_cast<size_t>(i)] = &p;
      ad->adImages.push_back(p.ref());
    }
  }
  // Returns the index of the active picture, -1 when none is active and -2 when several are, so a
  // caller's check for at least 0 means exactly one.
  int activePicture() const {
    int found = -1;
    for (int i = 0; i < 3; ++i) {
      if (!pictures[static_cast<size_t>(i)]->activeSelf()) continue;
      if (found >= 0) return -2;  // more than one
      found = i;
    }
    return found;
  }
  CustomAdScript* ad = nullptr;
  std::array<platform::SceneObject*, 3> pictures{};
};

void frames(platform::World& w, int n) {
  for (int i = 0; i < n; ++i) w.frame(1.0f / 60);
}

}  // namespace

TEST_F(HouseAdTest, ExactlyOnePictureShowsChosenEvenlyAmongThree) {
  std::array<int, 3> chosen{};
  // Each seed gives its own world and one choice. An even choice means about 100 per picture over
  // 300 seeds, and the bounds below accept 71 to 129.
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    platform::World w(platform::WorldOptions{seed});
    HouseAd house(w);
    EXPECT_EQ(house.activePicture(), -1);
    frames(w, 1);
    int i = house.activePicture();
    // Has to stop the test on failure, because a negative result would index outside the array.
    ASSERT_GE(i, 0) << "seed " << seed;
    ++chosen[static_cast<size_t>(i)];
  }
  for (int n : chosen) {
    EXPECT_GT(n, 70);
    EXPECT_LT(n, 130);
  }
}

TEST_F(HouseAdTest, TheMainPartShowsTwoSecondsAfterTheStart) {
  platform::World w;
  HouseAd house(w);
  frames(w, 1);
  // 118 frames are about 1.97 s after the starting frame, just short of the delay; two more make
  // 120 frames, or 2 s.
  frames(w, 118);
  EXPECT_FALSE(house.ad->Ad->activeSelf());
  frames(w, 2);
  EXPECT_TRUE(house.ad->Ad->activeSelf());
}

TEST_F(HouseAdTest, TappingClosesItAndOpensTheStorePageTheCrossOnlyCloses) {
  platform::World w;
  auto& services = platform::device::Services::of(w);
  auto links = std::make_unique<platform::device::LoggedLinks>(w);
  // Taken before the move, which leaves the unique pointer empty; the services then own the
  // object.
  platform::device::LoggedLinks* logged = links.get();
  services.setLinks(std::move(links));
  HouseAd first(w);
  first.ad->storeId = "com.example.limo";
  frames(w, 1);
  first.ad->AdClick();
  EXPECT_FALSE(first.ad->object().activeSelf());
  ASSERT_EQ(logged->opened().size(), 1u);
  EXPECT_EQ(logged->opened()[0], "market://details?id=com.example.limo");
  HouseAd second(w);
  frames(w, 1);
  second.ad->CrossClicked();
  EXPECT_FALSE(second.ad->object().activeSelf());
  EXPECT_EQ(logged->opened().size(), 1u);
}

TEST_F(HouseAdTest, TheTestPanelDrivesTheManager) {
  AdsRig rig;
  platform::SceneObject& panel = rig.world.createObject("TestPanel");
  auto& test = panel.addComponent<game::ads::TestScript>();
  // Assigned before the rig settles, because the panel requests its banner as it starts.
  test.adsManager = rig.manager;
  rig.settle();
  // Its own banner request came first and had loaded when the network's start-up asked.
  EXPECT_EQ(rig.sim().count("AdMob.createBanner"), 1);
  EXPECT_TRUE(rig.manager->isBannerLoaded);
  test.HideBanner();
  EXPECT_EQ(rig.trace.ads().back(), "AdMob banner hidden");
  test.ShowBanner();
  EXPECT_EQ(rig.trace.ads().back(), "AdMob banner shown");
  test.ShowInterstitial();
  EXPECT_EQ(rig.sim().count("AdMob.interstitial.show"), 1);
  test.LoadInterstitial();
  EXPECT_EQ(rig.sim().count("AdMob.createInterstitial"), 2);
  test.ShowVideAd();
  EXPECT_EQ(rig.manager->callSender.get(), &panel);
  EXPECT_EQ(rig.sim().count("VideoAds.show rewardedVideo"), 1);
  test.LoadBanner();  // one is loaded: nothing new
  EXPECT_EQ(rig.sim().count("AdMob.createBanner"), 1);
}
