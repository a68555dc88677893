#pragma once
// The two scene objects that outlive every scene load once made: the ads manager "AdsManager"
// (made once, found by name by everyone) and the music object "Music" (tag "Music", made while
// music is on and none exists). The main menu makes them, and so does `limo --level N`, which
// skips the menus.

namespace platform {
class SceneObject;
class World;
}  // namespace platform

namespace game::state {

/// The scene object "AdsManager", made from "Prefabs/AdsManager" (kept across loads) when there
/// is none; `created` tells which. Null, with an error line, when the template cannot be made.
platform::SceneObject* ensureAdsManager(platform::World& world, bool& created);

/// Makes the music object from "Prefabs/Music", kept across loads and named "Music"; its sound
/// starts by itself. Null, with an error line, when the template cannot be made.
platform::SceneObject* createMusic(platform::World& world);

/// Makes the music object when music is on ("Mfx" 0) and no object tagged "Music" exists;
/// returns the music object, or null when music is off.
platform::SceneObject* ensureMusic(platform::World& world);

}  // namespace game::state
