/*
 * Turns the text of a scene or template file into a tree of object specs, refusing wrong input
 * with an exception that names the place. Control starts in SceneDoc::parse: JsonReader builds a
 * JSON tree from the library's parse events, then Parser walks that tree, checks its shape and
 * fills the specs, looking up component types and fields through the Registry. The specs point at
 * field values inside the tree instead of copying them, so the document owns both and the tree
 * must stay unchanged while the specs are in use.
 */
#include "platform/scene/SceneDoc.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/core/Registry.h"

namespace platform::scene {

using nlohmann::json;

bool isValidAssetName(std::string_view name) {
  if (name.empty()) return false;
  size_t at = 0;
  // The bound is inclusive so that a trailing slash still yields a last, empty segment: for "a/"
  // the second pass starts at 2, the size, finds "" there and refuses the name.
  while (at <= name.size()) {
    size_t slash = name.find('/', at);
    std::string_view seg = name.substr(at, slash == std::string_view::npos ? name.size() - at : slash - at);
    if (seg.empty() || seg == "." || seg == ".." || seg.find('\\') != std::string_view::npos) return false;
    if (slash == std::string_view::npos) break;
    at = slash + 1;
  }
  return true;
}

namespace {

// Line and column (1-based) of the byte at `offset` (0-based).
std::pair<size_t, size_t> lineColumn(std::string_view text, size_t offset) {
  size_t line = 1, col = 1;
  // Columns count bytes, so a multi-byte UTF-8 character moves the column by more than one.
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      col = 1;
    } else {
      ++col;
    }
  }
  return {line, col};
}

std::string joinFields(const TypeInfo& t) {
  std::string s;
  for (const FieldInfo& f : t.fields) s += (s.empty() ? "" : ", ") + f.name;
  return s.empty() ? "none" : s;
}

// Checks JSON values against the expected shape and fills specs from them, throwing at the first
// mismatch. It holds the file name by reference, so that string must outlive it; parse passes the
// document's own.
class Parser {
 public:
  explicit Parser(const std::string& file) : file_(file) {}

  [[noreturn]] void fail(const std::string& where, const std::string& what) const {
    throw std::runtime_error(file_ + ": " + (where.empty() ? "" : where + ": ") + what);
  }

  static std::string objectWhere(const std::string& path) { return "object \"" + path + "\""; }

  // Makes a misspelt optional key an error; otherwise it would be ignored and the default used.
  void checkKeys(const json& j, std::initializer_list<std::string_view> allowed,
                 const std::string& where) const {
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool ok = false;
      for (std::string_view a : allowed) ok = ok || it.key() == a;
      if (ok) continue;
      std::string list;
      for (std::string_view a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
      fail(where, "unknown key \"" + it.key() + "\" (expected " + list + ")");
    }
  }

  Vec3 vec3(const json& j, const std::string& where, const char* key) const {
    // The size is tested before the elements are read, since the library does not allow indexing a
    // const array past its end. Integers pass too and become floats.
    if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
      fail(where, std::string("\"") + key + "\" must be [x, y, z], found " + j.dump());
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
  }

  bool boolean(const json& j, const std::string& where, const char* key) const {
    if (!j.is_boolean()) fail(where, std::string("\"") + key + "\" must be true or false, found " + j.dump());
    return j.get<bool>();
  }

  std::string text(const json& j, const std::string& where, const char* key) const {
    if (!j.is_string()) fail(where, std::string("\"") + key + "\" must be text, found " + j.dump());
    return j.get<std::string>();
  }

  // Field values of `type` from the JSON object `j` (component "fields" or an override).
  void fields(const json& j, const TypeInfo& type, std::vector<FieldValue>& out,
              const std::string& where) const {
    if (!j.is_object()) fail(where, "\"fields\" must be an object of field names, found " + j.dump());
    out.reserve(j.size());
    for (auto it = j.begin(); it != j.end(); ++it) {
      const FieldInfo* f = type.findField(it.key());
      if (!f)
        fail(where + ", field \"" + it.key() + "\"",
             type.name + " has no such field (fields: " + joinFields(type) + ")");
      // Keeps the address of the value inside the document's tree. Whether the value suits the
      // field is not checked here.
      out.push_back({f, &it.value()});
    }
  }

  const TypeInfo& componentType(const json& j, const std::string& where) const {
    const std::string name = text(j, where, "type");
    const TypeInfo* t = Registry::instance().find(name);
    if (!t) fail(where, "unknown component type \"" + name + "\"");
    return *t;
  }

  void component(const json& j, ComponentSpec& out, const std::string& objWhere, size_t index) const {
    // Until the type is known the component is named by position, counted from 1: index 0 gives
    // "component #1".
    std::string where = objWhere + ", component #" + std::to_string(index + 1);
    if (!j.is_object()) fail(where, "a component must be an object {\"type\", \"enabled\", \"fields\"}");
    if (!j.contains("type")) fail(where, "missing \"type\"");
    out.type = &componentType(j["type"], where);
    where = objWhere + ", component " + out.type->name;
    checkKeys(j, {"type", "enabled", "fields"}, where);
    // An absent optional key leaves the spec's default in place.
    if (auto it = j.find("enabled"); it != j.end()) out.enabled = boolean(*it, where, "enabled");
    if (auto it = j.find("fields"); it != j.end()) fields(*it, *out.type, out.fields, where);
  }

  void overrides(const json& j, ObjectSpec& out, const std::string& where) const {
    if (!j.is_object()) fail(where, "\"overrides\" must be an object of component types, found " + j.dump());
    for (auto it = j.begin(); it != j.end(); ++it) {
      std::string w = where + ", overrides of " + it.key();
      const TypeInfo* t = Registry::instance().find(it.key());
      if (!t) fail(w, "unknown component type \"" + it.key() + "\"");
      ComponentOverride o;
      o.type = t;
      // An override's value is the field object itself, without the "fields" level that a
      // component has.
      fields(it.value(), *t, o.fields, w);
      out.overrides.push_back(std::move(o));
    }
  }

  // Reads one object and, by recursion, its children. Template and name come first because the
  // path in later messages is made from them. `index` is the position among siblings; `root` is
  // true for the objects parse passes in, a template's single one included.
  void object(const json& j, ObjectSpec& out, const std::string& parentPath, bool root, size_t index) const {
    std::string where = (parentPath.empty() ? "object #" : "object \"" + parentPath + "/#") +
                        std::to_string(index + 1) + (parentPath.empty() ? "" : "\"");
    if (!j.is_object()) fail(where, "an object must be a JSON object, found " + j.dump());
    if (auto it = j.find("template"); it != j.end()) {
      out.templateName = text(*it, where, "template");
      if (!isValidAssetName(out.templateName)) fail(where, "bad template name \"" + out.templateName + "\"");
    }
    if (auto it = j.find("name"); it != j.end()) {
      out.name = text(*it, where, "name");
      // A slash separates the names in an object path, so a name holding one would make paths
      // ambiguous.
      if (out.name.empty() || out.name.find('/') != std::string::npos)
        fail(where, "\"name\" must be non-empty and hold no '/', found " + it->dump());
    } else if (out.templateName.empty()) {
      fail(where, "missing \"name\"");
    }
    // An unnamed instance is shown by its template's last name segment until it is built.
    std::string shown =
        out.name.empty() ? out.templateName.substr(out.templateName.rfind('/') + 1) : out.name;
    // For an unnamed "Prefabs/Coin" under "Level/Door", rfind gives 7, the text from 8 is "Coin"
    // and the path is "Level/Door/Coin". Without a slash, npos + 1 wraps to 0 and the whole name
    // is shown.
    std::string path = parentPath.empty() ? shown : parentPath + "/" + shown;
    where = objectWhere(path);
    checkKeys(j,
              {"name", "tag", "active", "position", "rotation", "scale", "survivesLoads", "components",
               "children", "template", "overrides"},
              where);
    if (auto it = j.find("tag"); it != j.end()) out.tag = text(*it, where, "tag");
    if (auto it = j.find("active"); it != j.end()) out.active = boolean(*it, where, "active");
    if (auto it = j.find("position"); it != j.end()) out.position = vec3(*it, where, "position");
    if (auto it = j.find("rotation"); it != j.end()) out.rotation = vec3(*it, where, "rotation");
    if (auto it = j.find("scale"); it != j.end()) out.scale = vec3(*it, where, "scale");
    if (auto it = j.find("survivesLoads"); it != j.end()) {
      out.survivesLoads = boolean(*it, where, "survivesLoads");
      if (out.survivesLoads && !root) fail(where, "\"survivesLoads\" is for root objects only");
    }
    if (auto it = j.find("overrides"); it != j.end()) {
      if (out.templateName.empty()) fail(where, "\"overrides\" needs \"template\"");
      overrides(*it, out, where);
    }
    if (auto it = j.find("components"); it != j.end()) {
      if (!it->is_array()) fail(where, "\"components\" must be a list, found " + it->dump());
      // Sized up front, so each spec is filled in place and does not move while it is being read.
      out.components.resize(it->size());
      for (size_t i = 0; i < it->size(); ++i) component((*it)[i], out.components[i], where, i);
    }
    if (auto it = j.find("children"); it != j.end()) {
      if (!it->is_array()) fail(where, "\"children\" must be a list, found " + it->dump());
      out.children.resize(it->size());
      // Children get this object's path as their prefix, and root = false, which is what refuses
      // "survivesLoads" below the top level.
      for (size_t i = 0; i < it->size(); ++i) object((*it)[i], out.children[i], path, false, i);
    }
  }

 private:
  const std::string& file_;
};

// Builds the JSON value from the parser's events, refusing a key given twice in one object
// (the library would keep the last silently, and a field set twice is a slip worth showing).
class JsonReader {
 public:
  json root;
  std::string duplicate;  ///< first key given twice, and the key of the object holding it
  std::string enclosing;
  size_t errorAt = 0;
  std::string error;

  bool null() { return put(nullptr), true; }
  bool boolean(bool v) { return put(v), true; }
  bool number_integer(json::number_integer_t v) { return put(v), true; }
  bool number_unsigned(json::number_unsigned_t v) { return put(v), true; }
  bool number_float(json::number_float_t v, const json::string_t&) { return put(v), true; }
  bool string(json::string_t& v) { return put(std::move(v)), true; }
  bool binary(json::binary_t& v) { return put(std::move(v)), true; }
  bool start_object(std::size_t) {
    // The container is attached to its parent before its members arrive, and they are added
    // through the pushed pointer. An array grows only while it is on top of the stack, when
    // pointers to its earlier elements have been popped, so the stacked pointers stay valid.
    stack_.push_back(put(json::value_t::object));
    keyStart_.push_back(keys_.size());
    return true;
  }
  bool key(json::string_t& k) {
    // Searches the innermost open object only, so a parent or sibling may use the same key. For
    // {"a": {"x": 1, "x": 2}}, at the second x keys_ is [a, x] and keyStart_ is [0, 1]: the search
    // starts at 1 and finds x, and the entry before it, "a", becomes `enclosing`.
    for (size_t i = keyStart_.back(); i < keys_.size() && duplicate.empty(); ++i) {
      if (keys_[i] != k) continue;
      duplicate = k;
      if (keyStart_.size() > 1 && keyStart_.back() > 0) enclosing = keys_[keyStart_.back() - 1];
    }
    keys_.push_back(k);
    // Creates a null member for a new key; the value event that follows fills it through put.
    slot_ = &(*stack_.back())[k];
    return true;
  }
  bool end_object() {
    stack_.pop_back();
    // Drops the closed object's keys, so the parent's are last again, as key() expects.
    keys_.resize(keyStart_.back());
    keyStart_.pop_back();
    return true;
  }
  bool start_array(std::size_t) {
    stack_.push_back(put(json::value_t::array));
    return true;
  }
  bool end_array() {
    stack_.pop_back();
    return true;
  }
  bool parse_error(std::size_t at, const std::string&, const json::exception& e) {
    errorAt = at;
    error = e.what();
    // Stops the parse and makes sax_parse return false, which sends parseJson to the stored
    // position and message.
    return false;
  }

 private:
  // Places a value by context: the first becomes the root, one inside an array is appended, one
  // inside an object goes to the last key's slot. Returns where it landed, so an opened container
  // can be pushed.
  template <typename V>
  json* put(V&& v) {
    if (stack_.empty()) {
      root = json(std::forward<V>(v));
      return &root;
    }
    json& top = *stack_.back();
    if (top.is_array()) {
      auto& a = top.get_ref<json::array_t&>();
      a.emplace_back(std::forward<V>(v));
      return &a.back();
    }
    *slot_ = json(std::forward<V>(v));
    return slot_;
  }
  std::vector<json*> stack_;       // open objects and arrays
  std::vector<std::string> keys_;  // keys of every open object, outermost first
  std::vector<size_t> keyStart_;   // where each open object's keys begin in keys_
  json* slot_ = nullptr;           // value slot of the last key
};

// The reason part of the JSON library's message, without its own prefix and position.
std::string syntaxReason(const std::string& w) {
  size_t col = w.find("column ");
  size_t colon = col == std::string::npos ? w.find(": ") : w.find(": ", col);
  return colon == std::string::npos ? w : w.substr(colon + 2);
}

json parseJson(std::string_view text, const std::string& file) {
  JsonReader r;
  if (!json::sax_parse(text.begin(), text.end(), &r)) {
    // errorAt counts bytes up to and including the bad one, so its offset is one less. For "{", a
    // newline, two spaces and "x", the x is byte 5, offset 4, shown as 2:3.
    auto [line, col] = lineColumn(text, r.errorAt > 0 ? r.errorAt - 1 : 0);
    throw std::runtime_error(file + ":" + std::to_string(line) + ":" + std::to_string(col) +
                             ": JSON syntax error: " + syntaxReason(r.error));
  }
  // Tested after the parse, so a syntax error later in the text is reported instead of the
  // duplicate.
  if (!r.duplicate.empty())
    throw std::runtime_error(file + ": key \"" + r.duplicate + "\" given twice" +
                             (r.enclosing.empty() ? "" : " (in \"" + r.enclosing + "\")"));
  return std::move(r.root);
}

}  // namespace

// Defined here because the header only forward-declares json, and unique_ptr needs the full type
// to delete it.
SceneDoc::~SceneDoc() = default;

std::unique_ptr<SceneDoc> SceneDoc::parse(std::string_view text, std::string file, std::string name,
                                          Kind kind) {
  std::unique_ptr<SceneDoc> doc(new SceneDoc());
  doc->file_ = std::move(file);
  doc->name_ = std::move(name);
  doc->kind_ = kind;
  doc->json_ = std::make_unique<json>(parseJson(text, doc->file_));
  const json& j = *doc->json_;
  Parser p(doc->file_);
  const char* head = kind == Kind::Scene ? "scene" : "template";
  const char* body = kind == Kind::Scene ? "objects" : "object";
  if (!j.is_object() || !j.contains(head) || !j.contains(body))
    p.fail("", std::string("expected {\"") + head + "\": name, \"" + body +
                   "\": " + (kind == Kind::Scene ? "[objects]}" : "object}"));
  p.checkKeys(j, {head, body}, "");
  std::string said = p.text(j[head], "", head);
  // Refuses a file that was copied or renamed but still carries its old name inside.
  if (said != doc->name_)
    p.fail("",
           std::string("\"") + head + "\" says \"" + said + "\" but the file is for \"" + doc->name_ + "\"");
  if (kind == Kind::Scene) {
    const json& objects = j["objects"];
    if (!objects.is_array()) p.fail("", "\"objects\" must be a list");
    doc->roots_.resize(objects.size());
    for (size_t i = 0; i < objects.size(); ++i) p.object(objects[i], doc->roots_[i], "", true, i);
  } else {
    doc->roots_.resize(1);
    p.object(j["object"], doc->roots_[0], "", true, 0);
  }
  return doc;
}

}  // namespace platform::scene
