#pragma once
// What a screenshot of the game must never show, checked on the picture and on the interface
// that drew it: a blank or one-colour screen, a world drawn upside down (ground above the sky),
// and interface elements cut off by the window's edge. The scenario's `shot` step runs them; each
// returns an empty text when the shot is sound, else what is wrong.

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Picture.h"
#include "platform/ui/Rect.h"

namespace platform {
class World;
}

namespace platform::headless {

/// Empty when `picture` shows something; else why it is blank (one colour over nearly all of
/// it, or a handful of colours in all).
std::string blankPicture(const render::Picture& picture);

/// Empty when `picture` shows sky (light blue) over a hundredth of its upper half at least,
/// and less than half as much of it in the lower half; else how much each half showed. For views
/// of the world from a car, whose horizon lies across the middle of the screen.
std::string groundAboveSky(const render::Picture& picture);

/// Drawn widgets (an enabled graphic with something to show, on an active object of a drawn
/// canvas) that the window's edge cuts: partly outside the screen of `screen` pixels along an axis
/// they do not span. A widget wholly outside is parked off screen and passes, and so does one that
/// covers the screen along the axis it overflows (a background scaled to cover). One line each:
/// the object's path and its rectangle in pixels; a widget cut along with a parent that is cut
/// is left to the parent's line.
std::vector<std::string> widgetsCutOff(const World& world, Vec2 screen);

/// Drawn texts that lie partly under one of `covers` (screen pixels: the banners an ad network
/// draws over the game), so that the player cannot read them whole: one line each, the object's
/// path and the share of it covered.
std::vector<std::string> textsCovered(const World& world, Vec2 screen, const std::vector<ui::Rect>& covers);

/// Paths of the active Text objects on a drawn canvas, on the screen, that show exactly `words`.
std::vector<std::string> textsShowing(const World& world, Vec2 screen, const std::string& words);

}  // namespace platform::headless
