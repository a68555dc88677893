/*
 * Finds the object a scenario step names and, when there is none, explains why. find() does the
 * search, whyMissing() walks the path again by hand to name the first part that fails, and
 * resolve() uses both to turn a step's value into an object reference.
 */
#include "platform/headless/ObjectLookup.h"

#include <fmt/format.h>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace platform::headless {

SceneObject* ObjectLookup::find(const World& world, std::string_view path) {
  if (SceneObject* o = world.findByPath(path)) return o;
  // A path with a slash must match as written; only a bare name falls back to a search of the
  // whole scene.
  if (path.find('/') != std::string_view::npos) return nullptr;
  if (SceneObject* o = world.find(path)) return o;
  std::vector<SceneObject*> all = world.findAllByName(path, true);
  return all.empty() ? nullptr : all.front();
}

std::string ObjectLookup::whyMissing(const World& world, std::string_view path) {
  std::string_view rest = path;
  while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
  size_t slash = rest.find('/');
  std::string_view head = rest.substr(0, slash);
  if (slash == std::string_view::npos)
    return fmt::format("no object \"{}\" in scene \"{}\"", path, world.currentScene());
  const Transform* at = nullptr;
  for (const Transform* r : world.rootTransforms())
    if (r->object().name() == head) {
      at = r;
      break;
    }
  if (!at) return fmt::format("no object \"{}\": no root object \"{}\"", path, head);
  std::string walked(head);
  rest.remove_prefix(slash + 1);
  // Each pass takes one name off the front. A trailing slash, as in "A/B/", leaves rest empty
  // after "B" and ends the walk here.
  while (!rest.empty()) {
    slash = rest.find('/');
    std::string_view name = rest.substr(0, slash);
    const Transform* child = nullptr;
    for (const Transform* c : at->children())
      if (c->object().name() == name) {
        // The first child of that name is followed; later siblings with the same name are not
        // tried.
        child = c;
        break;
      }
    if (!child) return fmt::format("no object \"{}\": \"{}\" has no child \"{}\"", path, walked, name);
    at = child;
    walked += "/";
    walked += name;
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  // Reached when this walk met every name, so there is no missing part to report.
  return fmt::format("no object \"{}\"", path);
}

std::optional<Value> ObjectLookup::resolve(const World& world, const StepValue& value, std::string& why) {
  // Without an object path the step's literal is the value, and the world is not consulted.
  if (value.objectPath.empty()) return value.literal;
  SceneObject* o = find(world, value.objectPath);
  if (!o) {
    why = whyMissing(world, value.objectPath);
    return std::nullopt;
  }
  return Value(ObjectRef(o));
}

}  // namespace platform::headless
