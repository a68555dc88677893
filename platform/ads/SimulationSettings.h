#pragma once
// How the simulated ad networks behave: how long starting, loading and a headless show take
// (real seconds, whatever the time scale), how often a load fills, how a show ends when no
// script says otherwise, and the demonstration native ad.

#include <string>

#include "platform/ads/ShowOutcome.h"

namespace platform::ads {

struct SimulationSettings {
  /// Seconds from initialise to "initialised" (>= 0).
  double initSeconds = 0.25;
  /// Seconds from a load request to its fill or failure (>= 0).
  double loadSeconds = 0.5;
  /// Share of unscripted loads that fill, 0 … 1.
  float fillRate = 1;
  /// Seconds a headless full-screen show lasts (>= 0).
  double showSeconds = 2;
  /// How an unscripted headless show ends.
  ShowOutcome showOutcome = ShowOutcome::Completed;
  /// The rewarded-video network works on this platform.
  bool videoSupported = true;
  /// Placement of the rewarded-video network's plain videos, also its default placement.
  std::string videoPlacement = "video";

  /// The demonstration native ad; an empty main image makes an ad without one.
  std::string nativeHeadline = "Wedding Planner Deluxe";
  std::string nativeBody = "Plan the perfect day: venues, flowers and cars in one place.";
  std::string nativeAdvertiser = "Limo Demo Ads";
  std::string nativeCallToAction = "Install";
  std::string nativeMainImage = "DemoAdImage";
  std::string nativeIcon = "DemoAdIcon";
  std::string nativeAdChoices = "DemoAdChoices";
};

}  // namespace platform::ads
