#pragma once
// What the menu screens share: the click rule, usage events through the ads manager (skipped
// with a warning where a screen runs without one), and the two objects that outlive every
// scene, "AdsManager" and "Music", made from their templates and kept across loads.

#include <string>
#include <string_view>

#include "platform/core/Ref.h"

namespace platform {
class World;
class SceneObject;
}  // namespace platform
namespace platform::audio {
class AudioSource;
}
namespace game::ads {
class AdsManager;
}

namespace game::menus {

struct MenuSupport {
  /// Template of the background music, and the name and tag its object carries.
  static constexpr std::string_view kMusicTemplate = "Prefabs/Music";
  static constexpr std::string_view kMusicName = "Music";
  /// Template and name of the ads manager's object.
  static constexpr std::string_view kAdsTemplate = "Prefabs/AdsManager";
  static constexpr std::string_view kAdsName = "AdsManager";

  /// Plays `sound` if sound effects are on ("Sfx" 0); silent otherwise or without a sound.
  static void click(platform::World& world, const platform::Ref<platform::audio::AudioSource>& sound);
  /// The ads manager of the object "AdsManager", or null.
  static ads::AdsManager* findAdsManager(platform::World& world);
  /// A usage event through `ads`; `screen` names the caller in the warning when it is missing.
  static void logEvent(const platform::Ref<ads::AdsManager>& ads, const std::string& text,
                       std::string_view screen);
  /// Makes the ads manager's object from its template, kept across loads; null when the
  /// template cannot be made.
  static ads::AdsManager* createAdsManager(platform::World& world);
  /// Makes the music object from its template, kept across loads and named "Music"; its
  /// source starts by itself. Null when the template cannot be made.
  static platform::SceneObject* createMusic(platform::World& world);
  /// Makes the music object when music is on ("Mfx" 0) and no object tagged "Music" exists.
  static void ensureMusic(platform::World& world);
  /// The audio source of the object tagged "Music", or null.
  static platform::audio::AudioSource* musicSource(platform::World& world);
};

}  // namespace game::menus
