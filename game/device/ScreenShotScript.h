#pragma once
// Snapshots of the level on "SnapShot": the in-level snapshot (the camera button freezes the
// car, captures the screen without the driving controls and shows the picture in the snapshot
// panel, whose buttons close it, share it or save it to the gallery), and the captures that the
// crash handling and the level-complete camera put into their dialogs' pictures. The banner is
// hidden for every capture. A capture refused (nothing draws the run) leaves no picture.
//
// The gallery file is JPEG under a ".png" name, see GalleryFile; a write that fails is logged
// with its reason and toasted. The connectivity test before sharing is one blocking request to
// `connectivityUrl`, given up after `connectivityTimeout` seconds (at most 3).

#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/level/SnapshotTaker.h"
#include "platform/core/Component.h"
#include "platform/render/Picture.h"

namespace platform::audio {
class AudioSource;
}
namespace platform::render {
class Camera;
}
namespace platform::ui {
class RawImage;
}
namespace game::ads {
class AdsManager;
}

namespace game::device {

class ScreenShotScript : public platform::Component, public level::SnapshotTaker {
 public:
  /// Shows the in-level snapshot (scene).
  platform::Ref<platform::ui::RawImage> snapShot;
  /// The in-level user interface: driving controls and buttons (scene).
  platform::ObjectRef gamePlay;
  /// The snapshot panel, with a child "Menu" holding its buttons (scene).
  platform::ObjectRef snapshotStuff;
  /// Click of the panel's buttons (scene).
  platform::Ref<platform::audio::AudioSource> buttonSound;
  /// Shutter of the snapshot button (scene).
  platform::Ref<platform::audio::AudioSource> cameraSound;
  /// Not used (scene).
  platform::ObjectRef frame;
  /// The ads manager, found by name at start when it exists.
  platform::Ref<ads::AdsManager> adsManager;
  /// Address of the connectivity test: a plain web page that answers quickly.
  std::string connectivityUrl = "http://connectivitycheck.gstatic.com/generate_204";
  /// Longest wait of the connectivity test, seconds (0 … 3; above 3 counts as 3).
  float connectivityTimeout = 3;
  /// Local date and time for gallery file names (tests set their own).
  std::function<std::tm()> localTime;

  ScreenShotScript();
  /// Finds the main camera and the ads manager.
  void start() override;
  /// Frees the pictures this component made.
  void onDestroy() override;

  // Buttons of the level scene.
  /// Camera button: shutter (sound on), controls hidden, car frozen and silent, then the
  /// in-level capture at the end of the frame.
  void SnapshotButtonClicked();
  /// Close button of the panel: panel hidden, picture dropped, car released (its sounds back
  /// when sound effects are on), controls shown.
  void CrossClicked();
  /// Share button: runs the connectivity test; with the internet, a usage event only; without,
  /// the toast "Error! Internet not Connected" (after the test's own). `messagge` is not used.
  void FBShareClicked(const std::string& messagge);
  /// Save button: click, usage event, then the gallery save at the end of the frame.
  void SaveToGalleryClicked();

  // Timed sequences; the caller starts them on an active component of its own.
  /// In-level capture of `width` × `height` pixels into the snapshot panel; `name` not used.
  platform::Sequence TakeSnapshotAndUse(int width, int height, std::string name);
  /// Dialog capture: at the end of the frame the screen's `width` × `height` pixels replace
  /// the last picture and show in `image` (may be null); `name` is not used, nothing is written.
  platform::Sequence TakeSnapshotAndUse(int width, int height, platform::ui::RawImage* image,
                                        std::string name) override;
  /// Saves the last picture to the gallery folder at the end of the frame (the sizes are not
  /// used); without a picture nothing is written.
  platform::Sequence TakeSnapshotAndSaveToGallery(int width, int height);
  /// A capture shown in `image` and kept apart from the last picture; `name` not used.
  platform::Sequence TakeSnapshotAndUseOld(int width, int height, platform::ui::RawImage* image,
                                           std::string name);
  /// A capture the size of `image`'s rectangle plus one pixel each way, shown in it.
  platform::Sequence TakeSnapshotAndUse(platform::ui::RawImage* image, std::string name);
  /// A capture written as PNG to the private data folder + `name`.
  platform::Sequence TakeSnapshot(int width, int height, std::string name);
  /// Writes a capture to the private data folder + "/Level<N>Fail.png" and reads it back a
  /// frame later; the result is not used.
  platform::Sequence SaveNUse();
  /// A whole-screen capture into the last picture.
  platform::Sequence TakeScreenShot();

  /// One blocking request to `connectivityUrl`; false (and the toast "Error! Internet not
  /// Connected") when no answer, or an error status, comes within the timeout.
  bool CheckForInternetConnection();
  /// The first 80 characters of the page at `resource` (unfilled ones as NUL) when it answers
  /// with a status of 200 to 298; otherwise the empty text.
  std::string GetHtmlFromUri(const std::string& resource);
  /// The picture file at the private data folder + `name` as a run-time texture (id), 0 when
  /// it cannot be read or nothing draws the run. `height` and `width` are not used.
  int GetSprite(int height, int width, const std::string& name);

  /// The last picture (empty when none was captured or it was dropped).
  const std::optional<platform::render::Picture>& screenShot() const { return _screenShot; }
  /// Its run-time texture, 0 without one.
  int screenShotTexture() const { return _screenShotTexture; }
  /// Keeps `picture` as the last picture (the one before is freed); its texture id, 0 when
  /// nothing draws the run.
  int keepPicture(platform::render::Picture picture);
  /// Drops the last picture and frees its texture.
  void dropPicture();

 private:
  static platform::Sequence inLevelCapture(platform::Ref<ScreenShotScript> self, int width, int height);
  static platform::Sequence dialogCapture(platform::Ref<ScreenShotScript> self, int width, int height,
                                          platform::Ref<platform::ui::RawImage> image);
  static platform::Sequence gallerySave(platform::Ref<ScreenShotScript> self);
  static platform::Sequence extraCapture(platform::Ref<ScreenShotScript> self, int width, int height,
                                         platform::Ref<platform::ui::RawImage> image);
  static platform::Sequence fileCapture(platform::Ref<ScreenShotScript> self, int width, int height,
                                        std::string name, bool readBack);
  static platform::Sequence screenCapture(platform::Ref<ScreenShotScript> self);

  std::optional<platform::render::Picture> capture(int width, int height);
  void saveToGallery();
  void click(platform::audio::AudioSource* sound);
  void usage(const std::string& text, bool warnWhenMissing);
  void toast(const std::string& text);
  void setBanner(bool shown);
  void show(platform::ui::RawImage* image, int textureId);
  std::filesystem::path privateFile(const std::string& name);

  platform::Ref<platform::render::Camera> _camera;
  std::optional<platform::render::Picture> _screenShot;
  int _screenShotTexture = 0;
  std::vector<int> otherTextures_;
};

}  // namespace game::device
