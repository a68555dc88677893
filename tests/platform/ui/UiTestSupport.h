#pragma once
// A canvas on a world and helpers to put widgets on it, for the user-interface tests.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace uitest {

using namespace platform;
using namespace platform::ui;

struct UiFixture : ::testing::Test {
  World world;
  SceneObject& canvas = world.createObject("Canvas");
  UiFixture() { canvas.addComponent<Canvas>(); }

  /// A widget with an image, centred at `pos` (canvas units from the parent's centre).
  SceneObject& widget(const std::string& name, Vec2 pos, Vec2 size, SceneObject* parent = nullptr) {
    SceneObject& o = world.createObject(name, &(parent ? *parent : canvas).transform());
    o.addComponent<RectTransform>().size = size;
    o.transform().setLocalPosition({pos.x, pos.y, 0});
    o.addComponent<Image>();
    return o;
  }
  SceneObject& button(const std::string& name, Vec2 pos, Vec2 size, SceneObject* parent = nullptr) {
    SceneObject& o = widget(name, pos, size, parent);
    o.addComponent<Button>();
    return o;
  }
  /// Runs one frame of 1/60 s (touches queued before it are delivered in it).
  void frame() { world.frame(1.0f / 60); }
  platform::input::ScriptedInput& input() { return world.input().scripted(); }
};

}  // namespace uitest
