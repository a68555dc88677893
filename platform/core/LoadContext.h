#pragma once
// What a field needs while a scene file or template is read: references resolved by path
// within the file being loaded, and asset names checked against the catalogue.

#include <string>
#include <string_view>

#include "platform/core/Ref.h"

namespace platform {

class LoadContext {
 public:
  virtual ~LoadContext() = default;
  /// The object at `path` (names from the file's root objects, "Canvas/Dialog"); throws
  /// FieldError when there is none.
  virtual ObjectRef object(std::string_view path) = 0;
  /// Throws FieldError when the asset catalogue has no such sprite / sound / material /
  /// template.
  virtual void checkSprite(std::string_view name) = 0;
  virtual void checkSound(std::string_view name) = 0;
  virtual void checkMaterial(std::string_view name) = 0;
  virtual void checkTemplate(std::string_view name) = 0;
};

}  // namespace platform
