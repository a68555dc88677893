#pragma once
// Builds parsed scene and template files into a world, inside a build scope the caller holds:
// first every object and component (so references may point forward and bound calls find
// their operations), then every field in file order, the template's own values before an
// instance's overrides. On any error what was made is destroyed (it never woke) and a
// std::runtime_error names the file, the object path and the field.

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/LoadContext.h"
#include "platform/scene/ObjectSpec.h"

namespace platform {
class Component;
class SceneObject;
class Transform;
class World;
}  // namespace platform

namespace platform::scene {

class SceneDoc;
class SceneFiles;

class SceneBuilder : public LoadContext {
 public:
  /// Builds into `world` (a World::BuildScope must be open), templates and assets from `files`.
  SceneBuilder(World& world, const SceneFiles& files);

  /// Makes every root object of scene `doc`, dormant; returns them in order.
  std::vector<SceneObject*> buildScene(const SceneDoc& doc);
  /// Makes an instance of template `doc` under `parent` (null: a root), dormant.
  SceneObject& buildTemplate(const SceneDoc& doc, Transform* parent);

  /// The object at `path` in the file whose field is being read (this build's objects only).
  ObjectRef object(std::string_view path) override;
  /// Catalogue checks; a template must have a file that parses.
  void checkSprite(std::string_view name) override;
  void checkSound(std::string_view name) override;
  void checkMaterial(std::string_view name) override;
  void checkTemplate(std::string_view name) override;

 private:
  // One file being built: references in it resolve against its own objects.
  struct Frame {
    const SceneDoc* doc = nullptr;
    SceneObject* root = nullptr;  ///< a template's root object (null for a scene)
    std::string rootName;         ///< that root's name as the template file gives it
    std::string instancedAt;      ///< where this template instance sits, for messages
  };
  // Field values waiting for every object to exist.
  struct Pending {
    Component* component = nullptr;
    const std::vector<FieldValue>* fields = nullptr;
    Frame* frame = nullptr;
    bool isOverride = false;
  };
  struct ChildKey {
    const SceneObject* parent;
    std::string_view name;
    bool operator==(const ChildKey&) const = default;
  };
  struct ChildKeyHash {
    size_t operator()(const ChildKey& k) const;
  };
  struct ChildHit {
    SceneObject* object = nullptr;
    int count = 0;
  };

  SceneObject& make(const ObjectSpec& desc, Transform* parent, Frame& frame, bool frameRoot);
  SceneObject& makeInstance(const ObjectSpec& desc, Transform* parent, Frame& frame, bool frameRoot);
  void addComponents(SceneObject& o, const ObjectSpec& desc, Frame& frame);
  void applyOwn(SceneObject& o, const ObjectSpec& desc);
  void setFields();
  void discard();
  void indexChildren();
  std::string pathIn(const Frame& frame, const SceneObject& o) const;
  std::string where(const Frame& frame, const std::string& path) const;
  std::string suffix(const Frame& frame) const;

  World& world_;
  const SceneFiles& files_;
  std::deque<Frame> frames_;
  std::vector<std::shared_ptr<const SceneDoc>> held_;
  std::vector<Pending> pending_;
  /// Every component made, with its frame, for the types' whole-component checks.
  std::vector<std::pair<Component*, Frame*>> made_;
  std::vector<ObjectRef> created_;
  std::vector<SceneObject*> sceneRoots_;
  std::vector<std::string> templateStack_;
  Frame* current_ = nullptr;
  bool indexed_ = false;
  std::unordered_map<ChildKey, ChildHit, ChildKeyHash> children_;
};

}  // namespace platform::scene
