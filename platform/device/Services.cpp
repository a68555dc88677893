/*
 * Creates a world's device services with forms that need no window, and finds the standard folders
 * when they are first asked for. A folder that was set beforehand is not empty, so the lookup is
 * skipped.
 */
#include "platform/device/Services.h"

#include <typeindex>

#include "platform/core/Log.h"
#include "platform/device/AbsentPlugins.h"
#include "platform/device/LoggedLinks.h"
#include "platform/device/MemoryClipboard.h"
#include "platform/device/ReachabilityWeb.h"
#include "platform/device/TracedToasts.h"
#include "platform/headless/UserFolders.h"

namespace platform::device {

Services& Services::of(World& world) {
  WorldSystem& s =
      world.ownedSystem(typeid(Services), [&world] { return std::make_unique<Services>(world); });
  return static_cast<Services&>(s);
}

// The web form reads reachability_ at each request, so a later setReachability affects it. The
// display options keep a reference to display_, so later size changes show in the window sizes
// they offer.
Services::Services(World& world)
    : world_(world),
      toasts_(std::make_unique<TracedToasts>(world)),
      clipboard_(std::make_unique<MemoryClipboard>()),
      links_(std::make_unique<LoggedLinks>(world)),
      plugins_(std::make_unique<AbsentPlugins>()),
      web_(std::make_unique<ReachabilityWeb>(world, [this] { return reachability_; })),
      displayOptions_(std::make_unique<MemoryDisplayOptions>(display_, app::WindowSettings{})) {}

const std::filesystem::path& Services::streamingAssetsDir() {
  if (streamingAssetsDir_.empty()) streamingAssetsDir_ = std::filesystem::path(LIMO_ASSET_DIR) / "streaming";
  return streamingAssetsDir_;
}

const std::filesystem::path& Services::dataDir() {
  // When no standard folder is found the path stays empty, and the next call looks again.
  if (dataDir_.empty())
    if (auto d = headless::UserFolders::dataDir()) dataDir_ = *d;
  return dataDir_;
}

const std::filesystem::path& Services::galleryDir() {
  if (galleryDir_.empty())
    if (auto g = headless::UserFolders::galleryDir()) galleryDir_ = *g;
  return galleryDir_;
}

void Services::requestQuit() {
  // Repeated requests log once, but each is traced while tracing is on.
  if (!quitRequested_) logInfo("the game asked to quit");
  quitRequested_ = true;
  if (world_.tracing()) world_.trace("quit", {});
}

void Services::runOnUiThread(std::function<void()> fn) { world_.atEndOfFrame(std::move(fn)); }

}  // namespace platform::device
