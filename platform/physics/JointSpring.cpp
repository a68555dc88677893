/*
 * Fills a spring's three floats from a JSON object by pairing each key with the address of its
 * field.
 */
#include "platform/physics/JointSpring.h"

#include "platform/physics/detail/FloatObjectField.h"

namespace platform::physics {

void loadField(JointSpring& out, const nlohmann::json& j, LoadContext& ctx) {
  detail::loadFloatObject(
      j, "spring",
      {{"spring", &out.spring}, {"damper", &out.damper}, {"targetPosition", &out.targetPosition}}, ctx);
}

}  // namespace platform::physics
