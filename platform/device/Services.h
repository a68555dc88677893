#pragma once
// The device services of one world: toasts, clipboard, links, the display's size and density,
// the display options the player changes at run time, internet reachability, blocking web
// requests, native plug-ins, the private data and gallery folders, the request to quit, and a
// "user-interface thread" where posted work runs at the end of the frame. Made on first use with
// the forms of a run without a window (traced toasts, an in-memory clipboard, logged links, web
// requests answered from the reachability without a network, no plug-ins, 1280 x 720 at 160 dpi,
// display options kept in memory without a settings file, the user's standard folders); the apps
// and tests swap in their own.
//
//   platform::device::Services::of(world()).toasts().post("Saved");

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/core/World.h"
#include "platform/device/Clipboard.h"
#include "platform/device/Display.h"
#include "platform/device/DisplayOptions.h"
#include "platform/device/Links.h"
#include "platform/device/NativePlugins.h"
#include "platform/device/Reachability.h"
#include "platform/device/Toasts.h"
#include "platform/device/WebRequests.h"

namespace platform::device {

class Services : public WorldSystem {
 public:
  /// The services of `world`, made on the first call; they live as long as the world.
  static Services& of(World& world);
  explicit Services(World& world);

  /// The services, each replaceable (null is not allowed).
  Toasts& toasts() { return *toasts_; }
  void setToasts(std::unique_ptr<Toasts> toasts) { toasts_ = std::move(toasts); }
  Clipboard& clipboard() { return *clipboard_; }
  void setClipboard(std::unique_ptr<Clipboard> clipboard) { clipboard_ = std::move(clipboard); }
  Links& links() { return *links_; }
  void setLinks(std::unique_ptr<Links> links) { links_ = std::move(links); }
  NativePlugins& plugins() { return *plugins_; }
  void setPlugins(std::unique_ptr<NativePlugins> plugins) { plugins_ = std::move(plugins); }
  /// The screen's size and density (settable).
  Display& display() { return display_; }
  /// Fullscreen, window size, vsync, frame cap and interface scale, changed while the game runs
  /// (default: kept in memory, no window, no file).
  DisplayOptions& displayOptions() { return *displayOptions_; }
  void setDisplayOptions(std::unique_ptr<DisplayOptions> options) { displayOptions_ = std::move(options); }
  /// How the internet can be reached (default: by local network).
  Reachability reachability() const { return reachability_; }
  void setReachability(Reachability r) { reachability_ = r; }
  /// Blocking web requests (default: answered from the reachability, without a network).
  WebRequests& web() { return *web_; }
  void setWeb(std::unique_ptr<WebRequests> web) { web_ = std::move(web); }

  /// Folder of the game's private files; until set, the user's standard data folder (empty
  /// when there is none).
  const std::filesystem::path& dataDir();
  void setDataDir(std::filesystem::path dir) { dataDir_ = std::move(dir); }
  /// Folder where saved pictures go, the one the gallery shows; until set, the user's standard
  /// pictures folder for the game (empty when there is none).
  const std::filesystem::path& galleryDir();
  void setGalleryDir(std::filesystem::path dir) { galleryDir_ = std::move(dir); }

  /// Read-only folder of pictures and frame sequences shipped beside the scenes (the
  /// streaming assets); until set, "streaming" in the assets folder the program was built with.
  const std::filesystem::path& streamingAssetsDir();
  void setStreamingAssetsDir(std::filesystem::path dir) { streamingAssetsDir_ = std::move(dir); }
  /// Asks the application to end after this frame (logged and traced as "quit").
  void requestQuit();
  /// True once requestQuit has been called; the app's frame loop stops on it.
  bool quitRequested() const { return quitRequested_; }

  /// Runs `fn` on the user-interface side: at the end of the current frame (or of the next
  /// one, outside a frame), after everything the frame loop does. Work posted while it runs
  /// waits for the next frame.
  void runOnUiThread(std::function<void()> fn);

 private:
  World& world_;
  std::unique_ptr<Toasts> toasts_;
  std::unique_ptr<Clipboard> clipboard_;
  std::unique_ptr<Links> links_;
  std::unique_ptr<NativePlugins> plugins_;
  std::unique_ptr<WebRequests> web_;
  Display display_;
  std::unique_ptr<DisplayOptions> displayOptions_;
  Reachability reachability_ = Reachability::ViaLocalNetwork;
  std::filesystem::path dataDir_;
  std::filesystem::path galleryDir_;
  std::filesystem::path streamingAssetsDir_;
  bool quitRequested_ = false;
};

}  // namespace platform::device
