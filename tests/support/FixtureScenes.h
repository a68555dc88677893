#pragma once
// A scene loader for tests whose scenes are built by code: each scene is a function that makes
// its objects. Loads replace the running scene like real scene files do (survivors stay, every
// field is set before anything wakes).

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/World.h"

namespace testing_support {

class FixtureScenes : public platform::SceneLoader {
 public:
  using Builder = std::function<void(platform::World&)>;

  /// Adds a scene at the next build index.
  FixtureScenes& add(std::string name, Builder build) {
    order_.push_back(name);
    scenes_[std::move(name)] = std::move(build);
    return *this;
  }
  std::vector<std::string> sceneNames() const override { return order_; }
  void loadScene(platform::World& world, const std::string& name) override {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) throw std::runtime_error("unknown scene \"" + name + "\"");
    world.unloadScene();
    platform::World::BuildScope build(world);
    it->second(world);
    loads.push_back(name);
  }
  platform::SceneObject& instantiate(platform::World& world, const std::string& name,
                                     platform::Transform* parent) override {
    auto it = templates.find(name);
    if (it == templates.end()) throw std::runtime_error("unknown template \"" + name + "\"");
    platform::World::BuildScope build(world);
    return it->second(world, parent);
  }

  /// Every scene loaded, in order.
  std::vector<std::string> loads;
  std::map<std::string, std::function<platform::SceneObject&(platform::World&, platform::Transform*)>>
      templates;

 private:
  std::vector<std::string> order_;
  std::map<std::string, Builder> scenes_;
};

}  // namespace testing_support
