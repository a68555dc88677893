/*
 * Builds the live objects of a scene or template in passes. make walks the specs, creating objects
 * and components and queueing their field values. setFields then loads those values, checks each
 * component and reads asset files, so a field can refer to an object created after its own. While
 * a value loads, its loader can call back into object and the check methods, which resolve names
 * for the file in current_. If a pass throws, discard destroys what was created and the error goes
 * on to the caller.
 */
#include "platform/scene/SceneBuilder.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/scene/ReadsAssetFiles.h"
#include "platform/scene/SceneDoc.h"
#include "platform/scene/SceneFiles.h"

namespace platform::scene {

namespace {
// Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is returned:
// "trees/Oak" and "Oak" both give "Oak".
std::string lastSegment(const std::string& name) { return name.substr(name.rfind('/') + 1); }
}  // namespace

// A null parent is a valid key: it stands for objects at the top level.
size_t SceneBuilder::ChildKeyHash::operator()(const ChildKey& k) const {
  return std::hash<const void*>{}(k.parent) * 31 + std::hash<std::string_view>{}(k.name);
}

SceneBuilder::SceneBuilder(World& world, const SceneFiles& files) : world_(world), files_(files) {}

// The frame's root stays null here, which is how object and pathIn tell a scene file from a
// template. Queued entries keep pointers to frames, so a frame must not move in memory while
// nested templates add more.
std::vector<SceneObject*> SceneBuilder::buildScene(const SceneDoc& doc) {
  Frame& f = frames_.emplace_back();
  f.doc = &doc;
  try {
    sceneRoots_.reserve(doc.roots().size());
    for (const ObjectSpec& s : doc.roots()) sceneRoots_.push_back(&make(s, nullptr, f, false));
    setFields();
  } catch (...) {
    discard();
    throw;
  }
  return sceneRoots_;
}

// Puts the template's own name on the stack first, so that a template which instances itself,
// directly or through others, is caught as a cycle. Only the document's first root is built.
SceneObject& SceneBuilder::buildTemplate(const SceneDoc& doc, Transform* parent) {
  templateStack_.push_back(doc.name());
  Frame& f = frames_.emplace_back();
  f.doc = &doc;
  try {
    SceneObject& o = make(doc.roots().front(), parent, f, true);
    setFields();
    return o;
  } catch (...) {
    discard();
    throw;
  }
}

// ---------------------------------------------------------------- objects

SceneObject& SceneBuilder::make(const ObjectSpec& desc, Transform* parent, Frame& frame, bool frameRoot) {
  SceneObject* made;
  if (!desc.templateName.empty()) {
    made = &makeInstance(desc, parent, frame, frameRoot);
    // The template's root is itself an instance of another template. Its name is read after
    // makeInstance has applied any renaming, so paths in this file start with the name the file
    // gives it.
    if (frameRoot) {
      frame.root = made;
      frame.rootName = made->name();
    }
  } else {
    made = &world_.createObject(desc.name, parent);
    // Recorded before anything else can throw, so that discard also finds a half-finished object.
    created_.push_back(made->ref());
    // Must be set before the children are made, as their error paths stop at this root. The name
    // is stored separately because an instance may rename the object later, while paths inside the
    // template go on using the file's name.
    if (frameRoot) {
      frame.root = made;
      frame.rootName = desc.name;
    }
    applyOwn(*made, desc);
    addComponents(*made, desc, frame);
  }
  for (const ObjectSpec& c : desc.children) make(c, &made->transform(), frame, false);
  return *made;
}

SceneObject& SceneBuilder::makeInstance(const ObjectSpec& desc, Transform* parent, Frame& frame,
                                        bool frameRoot) {
  const std::string& name = desc.templateName;
  // Names the instance for messages before it exists, for example "Park/Tree" for a Tree under
  // Park. A frame's root is shown alone, since its parent belongs to the file outside.
  auto here = [&] {
    std::string shown = desc.name.empty() ? lastSegment(name) : desc.name;
    return where(frame, frameRoot || !parent ? shown : pathIn(frame, parent->object()) + "/" + shown);
  };
  // The stack holds the templates now being built. With A, B, C on it and B asked for again, the
  // message reads "B -> C -> B".
  if (std::find(templateStack_.begin(), templateStack_.end(), name) != templateStack_.end()) {
    std::string chain;
    for (auto it = std::find(templateStack_.begin(), templateStack_.end(), name); it != templateStack_.end();
         ++it)
      chain += *it + " -> ";
    throw std::runtime_error(here() + ": template cycle " + chain + name + suffix(frame));
  }
  if (!files_.hasTemplate(name))
    throw std::runtime_error(here() + ": unknown template \"" + name + "\" (no file " +
                             files_.shown("templates/" + name + ".json") + ")" + suffix(frame));
  // Each nesting level puts its own place before the outer ones, so an error deep inside lists the
  // instances from the innermost outward.
  std::string at = "instanced at " + here() + (frame.instancedAt.empty() ? "" : ", " + frame.instancedAt);
  std::shared_ptr<const SceneDoc> doc;
  try {
    doc = files_.templateDoc(name);
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string(e.what()) + " (" + at + ")");
  }
  // Frames and queued field values point into this document, so it has to outlive setFields.
  held_.push_back(doc);
  Frame& inner = frames_.emplace_back();
  inner.doc = doc.get();
  inner.instancedAt = std::move(at);
  // On the stack only while its own objects are made, so two siblings may instance the same
  // template without being taken for a cycle.
  templateStack_.push_back(name);
  SceneObject& o = make(doc->roots().front(), parent, inner, true);
  templateStack_.pop_back();

  // Happens after the inner frame has stored the template's own root name, so the template's
  // internal paths survive the renaming.
  if (!desc.name.empty()) o.setName(desc.name);
  applyOwn(o, desc);
  // Runs before addComponents below, so an override can only hit a component that came with the
  // template, not one this instance adds. With several of the same type the first is taken.
  for (const ComponentOverride& ov : desc.overrides) {
    Component* target = nullptr;
    for (const auto& c : o.components()) {
      if (c->type() == ov.type) {
        target = c.get();
        break;
      }
    }
    if (!target)
      throw std::runtime_error(here() + ", overrides of " + ov.type->name + ": template \"" + name +
                               "\" has no " + ov.type->name + " on its root" + suffix(frame));
    // Queued behind the template's own values for the same component, so it is loaded later and
    // wins. It carries the outer frame, so object paths in an override are resolved in the
    // instancing file.
    pending_.push_back({target, &ov.fields, &frame, true});
  }
  addComponents(o, desc, frame);
  return o;
}

// Values absent from the spec leave the object as it is, which lets an instance keep its
// template's settings. survivesLoads can only be switched on here: false does not undo a
// template's true.
void SceneBuilder::applyOwn(SceneObject& o, const ObjectSpec& desc) {
  if (desc.tag) o.setTag(*desc.tag);
  if (desc.active) o.setActive(*desc.active);
  if (desc.position) o.transform().setLocalPosition(*desc.position);
  if (desc.rotation) o.transform().setLocalEulerAngles(*desc.rotation);
  if (desc.scale) o.transform().setLocalScale(*desc.scale);
  if (desc.survivesLoads) o.setSurvivesLoads(true);
}

void SceneBuilder::addComponents(SceneObject& o, const ObjectSpec& desc, Frame& frame) {
  for (const ComponentSpec& c : desc.components) {
    Component* comp = o.addComponent(c.type->name);
    if (!c.enabled) comp->setEnabled(false);
    // Components without field values are listed too, because the later check and asset file
    // passes go over made_, not pending_.
    made_.push_back({comp, &frame});
    if (!c.fields.empty()) pending_.push_back({comp, &c.fields, &frame, false});
  }
}

// Needs every object of the build to exist and have its final name, since the first path lookup
// indexes them all. The entries run in queue order, which is what puts overrides after the values
// they replace.
void SceneBuilder::setFields() {
  for (const Pending& p : pending_) {
    // Tells object which file's paths it is resolving; it reads current_ without testing for null.
    current_ = p.frame;
    for (const FieldValue& fv : *p.fields) {
      try {
        fv.field->load(*p.component, *fv.value, *this);
      } catch (const std::exception& e) {
        // The loader's message holds just the reason. The file, object path, component and field
        // are added here, where they are known.
        throw std::runtime_error(where(*p.frame, pathIn(*p.frame, p.component->object())) + ", component " +
                                 p.component->type()->name + (p.isOverride ? " (override)" : "") +
                                 ", field \"" + fv.field->name + "\": " + e.what() + suffix(*p.frame));
      }
    }
  }
  // Then each component as a whole, with every value (and override) in place.
  for (const auto& [comp, frame] : made_) {
    const TypeInfo* type = comp->type();
    if (!type || !type->check) continue;
    std::string wrong = type->check(*comp);
    if (!wrong.empty())
      throw std::runtime_error(where(*frame, pathIn(*frame, comp->object())) + ", component " + type->name +
                               ", " + wrong + suffix(*frame));
  }
  // Last the files that fields name (models), once every value is in place: a missing or damaged
  // one refuses the build as a wrong value does.
  for (const auto& [comp, frame] : made_) {
    auto* reader = dynamic_cast<ReadsAssetFiles*>(comp);
    if (!reader) continue;
    try {
      reader->readAssetFiles(files_);
    } catch (const AssetFileError& e) {
      // Other exception types are not caught here and reach the caller's handler without the
      // object path; that handler still discards the build.
      const std::string type = comp->type() ? comp->type()->name : "?";
      throw std::runtime_error(where(*frame, pathIn(*frame, comp->object())) + ", component " + type +
                               ", field \"" + e.field + "\": " + e.what() + suffix(*frame));
    }
  }
  current_ = nullptr;
}

// Undoes a failed build across all its templates. The references are tested because an object may
// already be gone by its turn, and the root list is emptied so it keeps no pointers to destroyed
// objects.
void SceneBuilder::discard() {
  // Newest first, so that children go before their parents; none of them ever woke.
  for (auto it = created_.rbegin(); it != created_.rend(); ++it)
    if (SceneObject* o = it->get()) world_.destroyImmediate(*o);
  created_.clear();
  sceneRoots_.clear();
}

// ---------------------------------------------------------------- messages

std::string SceneBuilder::pathIn(const Frame& frame, const SceneObject& o) const {
  // Walks up from the object, putting each name in front. In a template it stops at the frame's
  // root and uses the stored name: a wheel under Body in template Car, instanced as Taxi, is
  // "Car/Body/Wheel". In a scene it runs up to the object without a parent.
  std::string p;
  for (const SceneObject* at = &o;;) {
    const bool top = at == frame.root;
    const std::string& n = top ? frame.rootName : at->name();
    p = p.empty() ? n : n + "/" + p;
    const Transform* parent = at->transform().parent();
    if (top || !parent) break;
    at = &parent->object();
  }
  return p;
}

std::string SceneBuilder::where(const Frame& frame, const std::string& path) const {
  return frame.doc->file() + ": object \"" + path + "\"";
}

std::string SceneBuilder::suffix(const Frame& frame) const {
  return frame.instancedAt.empty() ? "" : " (" + frame.instancedAt + ")";
}

// ---------------------------------------------------------------- LoadContext

void SceneBuilder::indexChildren() {
  // Done once, on the first path lookup. Objects created or renamed afterwards would not be found
  // under their new names.
  indexed_ = true;
  children_.reserve(created_.size());
  for (const ObjectRef& r : created_) {
    SceneObject* o = r.get();
    const Transform* parent = o->transform().parent();
    ChildHit& hit = children_[{parent ? &parent->object() : nullptr, o->name()}];
    // Keeps the first object and counts the rest: two children named Lamp under one parent leave a
    // count of 2, which object reports as ambiguous only if a path uses that name.
    if (hit.count++ == 0) hit.object = o;
  }
}

// Follows a path one segment at a time, each looked up among the children of the object found
// before it. In a scene the first segment is looked up with a null parent, among the top-level
// objects.
ObjectRef SceneBuilder::object(std::string_view path) {
  if (!indexed_) indexChildren();
  const bool inTemplate = current_->root != nullptr;
  SceneObject* at = nullptr;
  size_t start = 0;
  while (true) {
    size_t slash = path.find('/', start);
    std::string_view seg =
        path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    std::string sofar(path.substr(0, slash));
    // Catches an empty path as well as a leading, doubled or trailing slash: "A/" leaves an empty
    // second segment.
    if (seg.empty()) throw FieldError("bad object path \"" + std::string(path) + "\"");
    if (!at && inTemplate) {
      // Compared with the stored name instead of looked up, because the live root may have been
      // renamed by its instance and may have a parent outside the template.
      if (seg != current_->rootName)
        throw FieldError("no object \"" + std::string(path) +
                         "\" in this template (paths start at its root \"" + current_->rootName + "\")");
      at = current_->root;
    } else {
      // Only this build's objects are indexed: a scene path never reaches a survivor.
      auto it = children_.find({at, seg});
      // Once an object has been found, start lies just past a slash, so start - 1 cuts the path to
      // the part that did resolve: for "A/B" with B unknown, start is 2 and "A" is named as the
      // parent.
      if (it == children_.end())
        throw FieldError("no object \"" + std::string(path) + "\" in this file" +
                         (at ? " (\"" + std::string(path.substr(0, start - 1)) + "\" has no child \"" +
                                   std::string(seg) + "\")"
                             : ""));
      if (it->second.count > 1)
        throw FieldError("object path \"" + sofar + "\" is ambiguous: " + std::to_string(it->second.count) +
                         " objects are named \"" + std::string(seg) + "\" there");
      at = it->second.object;
    }
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return ObjectRef(at);
}

// As in the sound and material checks below, the error gives only the reason; setFields adds the
// object and field when a loader made the call.
void SceneBuilder::checkSprite(std::string_view name) {
  if (!files_.catalogue().sprite(name))
    throw FieldError("unknown sprite \"" + std::string(name) + "\" (not in " +
                     files_.shown("catalogue.json") + ")");
}

void SceneBuilder::checkSound(std::string_view name) {
  if (!files_.catalogue().sound(name))
    throw FieldError("unknown sound \"" + std::string(name) + "\" (not in " + files_.shown("catalogue.json") +
                     ")");
}

void SceneBuilder::checkMaterial(std::string_view name) {
  if (!files_.catalogue().material(name))
    throw FieldError("unknown material \"" + std::string(name) + "\" (not in " +
                     files_.shown("catalogue.json") + ")");
}

void SceneBuilder::checkTemplate(std::string_view name) {
  std::string n(name);
  if (!files_.hasTemplate(n))
    throw FieldError("unknown template \"" + n + "\" (no file " + files_.shown("templates/" + n + ".json") +
                     ")");
  try {
    // The document is requested only to see whether it loads. A broken template thus refuses the
    // build that names it, even though nothing is instanced from it here.
    files_.templateDoc(n);
  } catch (const std::exception& e) {
    throw FieldError("template \"" + n + "\" is wrong: " + e.what());
  }
}

}  // namespace platform::scene
