#pragma once
// Dresses the limousine with what the player chose in the garage: one balloon set, one ribbon
// set, one bouquet and one garland (child k-1 of each group for stored choice k, the rest
// hidden) and the body paint (entry k-1 of `carTex` on `carMaterial`). A stored choice outside
// its group, as a damaged settings file could hold, shows the first choice with a warning.

#include <string_view>
#include <vector>

#include "platform/core/AssetRefs.h"
#include "platform/core/Component.h"

namespace game::vehicle {

class CarScript : public platform::Component {
 public:
  /// Parent of the balloon sets (child 0 is "None").
  platform::ObjectRef balloons;
  /// Parent of the ribbon and bow sets.
  platform::ObjectRef ribbons;
  /// Parent of the bouquets.
  platform::ObjectRef bouqets;
  /// Parent of the flower garlands.
  platform::ObjectRef flowers;
  /// The body's paint material, repainted for every renderer that uses it.
  platform::MaterialRef carMaterial;
  /// The paint choices, choice k is entry k-1.
  std::vector<platform::SpriteRef> carTex;

  void start() override;
  /// Shows the stored choices again (the garage calls it after a pick).
  void Dress();

 private:
  void showChoice(platform::SceneObject* group, std::string_view key);
  void paint();
};

}  // namespace game::vehicle
