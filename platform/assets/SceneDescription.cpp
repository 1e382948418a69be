#include "platform/assets/SceneDescription.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/Storage.h"

namespace {
const std::set<std::string> kObjectKeys = {"name",  "tag",      "active",     "position", "rotation",
                                           "scale", "template", "components", "children"};

// Deepest object tree a description may build (ours go four levels deep): building, copying,
// dumping and drawing a tree are recursive, so the bound keeps them far from the stack's end.
constexpr int kMaxObjectDepth = 64;
// Templates being built inside one another at once (one made from another that names a third ...).
constexpr size_t kMaxTemplateChain = 32;

// A lone object has height 1, the same counting as depth, which is 1 for a root.
int TreeHeight(const GameObject& object) {
  int height = 0;
  for (auto& child : object.children()) height = std::max(height, TreeHeight(*child));
  return height + 1;
}

// Shared by all builds until ClearTemplateCache. Templates defined inside a scene or base document
// go to TemplateSource::built instead, so they cannot leak into another scene under the same name.
std::map<std::string, Template>& FileTemplates() {
  static std::map<std::string, Template> cache;
  return cache;
}

// Descriptions as parsed, by file. A scene change reads its file again but parses it only when the
// text changed: parsing was most of the cost of building the game screen (the next board builds it
// again, and the coming screen is built once ahead to prepare its pictures).
struct KeptDocument {
  std::string text;
  std::shared_ptr<const json> doc;
};
std::mutex g_keptLock;
std::map<std::string, KeptDocument>& KeptDocuments() {
  static std::map<std::string, KeptDocument> kept;
  return kept;
}

// The document the text parses to, or null with the parse error.
std::shared_ptr<const json> ParseKept(const std::string& path, std::string text, std::string& error) {
  {
    std::lock_guard<std::mutex> hold(g_keptLock);
    auto it = KeptDocuments().find(path);
    if (it != KeptDocuments().end() && it->second.text == text) return it->second.doc;
  }
  json doc = ParseJson(text, error);
  if (doc.is_discarded()) return nullptr;
  auto kept = std::make_shared<const json>(std::move(doc));
  std::lock_guard<std::mutex> hold(g_keptLock);
  KeptDocuments()[path] = {std::move(text), kept};
  return kept;
}

struct Builder;
// depth: 1 for a root.
std::unique_ptr<GameObject> BuildObject(const json& desc, const std::string& parentPath, int depth, LoadContext& ctx);

// Adds components in list order and stops at the first fault, which is already recorded in ctx
// when this returns false.
bool ReadComponents(const json& list, GameObject& object, LoadContext& ctx) {
  if (!list.is_array()) return ctx.Fail("\"components\" must be a list");
  for (size_t i = 0; i < list.size(); ++i) {
    const json& c = list[i];
    // Cleared before the type is known, so a fault in this entry is not blamed on the previous
    // component.
    ctx.component.clear();
    ctx.field.clear();
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
      return ctx.Fail("component " + std::to_string(i) + " needs a \"type\"");
    std::string type = c["type"];
    ctx.component = type;
    const ComponentTypeInfo* info = ComponentRegistry::Find(type);
    if (!info) return ctx.Fail("unknown component type");
    for (auto& [key, v] : c.items())
      if (key != "type" && key != "enabled" && key != "fields") {
        ctx.field = key;
        return ctx.Fail("unknown key (field values go in \"fields\")");
      }
    std::unique_ptr<Component> comp = info->create();
    if (c.contains("enabled")) {
      if (!c["enabled"].is_boolean()) return ctx.Fail("\"enabled\" must be true or false");
      comp->SetEnabled(c["enabled"].get<bool>());
    }
    // The object takes ownership before the fields are read; raw stays behind to reach the
    // component afterwards.
    Component* raw = object.AddComponent(std::move(comp));
    if (!c.contains("fields")) continue;
    const json& fields = c["fields"];
    if (!fields.is_object()) return ctx.Fail("\"fields\" must be an object");
    // Field readers work on an untyped address, so it must come from the type's own self function
    // and not straight from the Component pointer.
    void* self = info->self(raw);
    for (auto& [key, v] : fields.items()) {
      ctx.field = key;
      const FieldInfo* f = info->FindField(key);
      if (!f) return ctx.Fail("unknown field");
      if (!f->read(self, v, ctx)) return false;
    }
  }
  ctx.component.clear();
  ctx.field.clear();
  return true;
}

// Builds one object and, recursively, its children. Null means the error is already in ctx, and
// the partly built tree is freed on the way out. The order matters: the template copy comes first,
// so that the object's own keys override it, and its components and children are added to what the
// template brought.
std::unique_ptr<GameObject> BuildObject(const json& desc, const std::string& parentPath, int depth, LoadContext& ctx) {
  ctx.component.clear();
  ctx.field.clear();
  if (!desc.is_object()) {
    ctx.objectPath = parentPath;
    ctx.Fail("an object description must be a JSON object");
    return nullptr;
  }
  if (depth > kMaxObjectDepth) {
    ctx.objectPath = parentPath;
    ctx.Fail("objects nest more than " + std::to_string(kMaxObjectDepth) + " levels deep");
    return nullptr;
  }
  // A name that is not a string counts as absent; the check for an empty name waits until a
  // template has had the chance to supply one.
  std::string name = desc.contains("name") && desc["name"].is_string() ? desc["name"].get<std::string>() : "";
  std::unique_ptr<GameObject> object;
  if (desc.contains("template")) {
    // Set before the template is looked up, so a failure there is reported against this object and
    // not the one built before it.
    ctx.objectPath = parentPath.empty() ? name : parentPath + "/" + name;
    if (!desc["template"].is_string()) {
      ctx.Fail("\"template\" must be a template name");
      return nullptr;
    }
    // An object made from a template is built now, not deferred: later keys override it.
    Template t = ctx.findTemplate ? ctx.findTemplate(desc["template"], ctx) : Template();
    if (!t) {
      ctx.Fail("template \"" + desc["template"].get<std::string>() + "\" does not resolve");
      return nullptr;
    }
    // The template's root takes this object's level, hence the minus one. At depth 60 a template
    // of height 5 ends at level 64 and passes; one of height 6 would reach 65 and fails.
    if (depth - 1 + TreeHeight(*t.prototype()) > kMaxObjectDepth) {
      ctx.Fail("objects nest more than " + std::to_string(kMaxObjectDepth) + " levels deep with template \"" +
               t.name() + "\"");
      return nullptr;
    }
    // A copy is taken because the prototype serves every later use of the template; the changes
    // below must not reach it.
    object = CloneObjectTree(*t.prototype());
    if (name.empty()) name = object->name;
  } else {
    object = std::make_unique<GameObject>(name);
  }
  object->name = name;
  std::string path = parentPath.empty() ? name : parentPath + "/" + name;
  ctx.objectPath = path;
  if (name.empty()) {
    ctx.Fail("an object needs a \"name\"");
    return nullptr;
  }
  for (auto& [key, v] : desc.items())
    if (!kObjectKeys.count(key)) {
      ctx.Fail("unknown key \"" + key + "\"");
      return nullptr;
    }
  ctx.field = "tag";
  if (desc.contains("tag") && !FieldTraits<std::string>::Read(desc["tag"], object->tag, ctx)) return nullptr;
  // Starts from the current value, so a template's setting survives when the key is absent.
  bool active = object->activeSelf();
  ctx.field = "active";
  if (desc.contains("active") && !FieldTraits<bool>::Read(desc["active"], active, ctx)) return nullptr;
  object->SetActive(active);
  Transform& t = object->transform();
  ctx.field = "position";
  if (desc.contains("position") && !FieldTraits<Vector3>::Read(desc["position"], t.localPosition, ctx)) return nullptr;
  ctx.field = "rotation";
  if (desc.contains("rotation") && !FieldTraits<Vector3>::Read(desc["rotation"], t.localEulerAngles, ctx))
    return nullptr;
  ctx.field = "scale";
  if (desc.contains("scale") && !FieldTraits<Vector3>::Read(desc["scale"], t.localScale, ctx)) return nullptr;
  ctx.field.clear();
  if (desc.contains("components") && !ReadComponents(desc["components"], *object, ctx)) return nullptr;
  if (desc.contains("children")) {
    const json& kids = desc["children"];
    if (!kids.is_array()) {
      ctx.objectPath = path;
      ctx.Fail("\"children\" must be a list");
      return nullptr;
    }
    // Each child moves ctx.objectPath to itself, so path is kept in a local and passed down for
    // the next one.
    for (auto& kid : kids) {
      auto child = BuildObject(kid, path, depth + 1, ctx);
      if (!child) return nullptr;
      object->AddChild(std::move(child));
    }
  }
  return object;
}

// Looks a path up inside a template's own tree; the first step names the template's root.
GameObject* FindInTree(GameObject* root, const std::string& path) {
  // For "Grid/Cell/Mark" the root must be named Grid, and "Cell/Mark" is looked up below it.
  // Without a slash the whole path is compared with the root's name.
  size_t slash = path.find('/');
  if (path.substr(0, slash) != root->name) return nullptr;
  if (slash == std::string::npos) return root;
  Transform* t = root->transform().Find(path.substr(slash + 1));
  return t ? t->gameObject() : nullptr;
}

// Builds templates on demand, so they may name each other in any order; a cycle is an error.
struct TemplateSource {
  // Borrowed from the parsed document, which must outlive this pointer.
  const json* local = nullptr;  // the scene file's "templates", if any
  std::string file;
  std::map<std::string, Template> built;
  // Names under construction right now, from the outermost template to the innermost. A finished
  // template leaves the set, so using it twice side by side is not a cycle.
  std::set<std::string> building;

  Template Get(const std::string& name, LoadContext& outer) {
    if (auto it = built.find(name); it != built.end()) return it->second;
    if (local && local->contains(name)) return BuildTemplate(name, (*local)[name], file, outer, &built);
    // Templates built under a scene's asset aliases stay with that build.
    std::map<std::string, Template>* cache = Assets::AliasesActive() ? &built : &FileTemplates();
    if (auto it = cache->find(name); it != cache->end()) return it->second;
    if (name.find('/') != std::string::npos || name.find("..") != std::string::npos || name.empty()) return {};
    std::string rel = "templates/" + name + ".json";
    LoadContext fileCtx;
    json doc = Assets::ReadContentJson(rel, fileCtx);
    if (fileCtx.failed()) {
      if (Storage::Exists(Storage::ContentPath(rel))) outer.Fail("template " + fileCtx.error());
      return {};
    }
    return BuildTemplate(name, doc, "content/" + rel, outer, cache);
  }

  // Builds with a fresh LoadContext, so faults are located in the template's own file and tree;
  // the finished message is then wrapped into outer. Only a template that built and resolved fully
  // is stored in into.
  Template BuildTemplate(const std::string& name, const json& desc, const std::string& srcFile, LoadContext& outer,
                         std::map<std::string, Template>* into) {
    // If A uses B and B uses A, the second request for A finds it still in building and fails
    // here, before the recursion can run on.
    if (building.count(name)) {
      outer.Fail("template \"" + name + "\" contains itself");
      return {};
    }
    if (building.size() >= kMaxTemplateChain) {
      outer.Fail("template \"" + name + "\" is built from more than " + std::to_string(kMaxTemplateChain) +
                 " templates inside one another");
      return {};
    }
    building.insert(name);
    LoadContext ctx;
    ctx.file = srcFile;
    std::shared_ptr<GameObject> root;
    ctx.findTemplate = [this](const std::string& n, LoadContext& c) { return Get(n, c); };
    std::unique_ptr<GameObject> built_ = BuildObject(desc, "", 1, ctx);
    if (built_) {
      root = std::move(built_);
      GameObject* r = root.get();
      // References inside a template are resolved within its own tree, before the template is
      // handed out, so their paths start at the template's root name.
      ctx.findObject = [r](const std::string& p) { return FindInTree(r, p); };
      ctx.RunDeferred();
    }
    // Removed on success and failure alike, otherwise a later request for this name would look
    // like a cycle.
    building.erase(name);
    if (ctx.failed() || !root) {
      outer.Fail("template \"" + name + "\": " + ctx.error());
      return {};
    }
    Template t(name, root);
    (*into)[name] = t;
    return t;
  }
};

// Builds the roots of one document (a scene or the base it names) into the scene; references
// are resolved later, once every root of the scene and its base exists.
bool BuildRoots(const json& doc, const std::string& file, TemplateSource& templates, Scene& scene, LoadContext& ctx,
                std::string& error) {
  templates.file = file;
  if (doc.contains("templates")) {
    if (!doc["templates"].is_object()) {
      error = file + ": \"templates\" must be an object of named templates";
      return false;
    }
    // Points into doc, so the caller keeps doc alive for as long as templates may be asked.
    templates.local = &doc["templates"];
  }
  if (!doc.contains("objects") || !doc["objects"].is_array()) {
    error = file + ": a scene needs an \"objects\" list";
    return false;
  }
  ctx.file = file;
  // Set anew for each document, so a base's objects see the base's templates and the scene's
  // objects see the scene's.
  ctx.findTemplate = [&templates](const std::string& n, LoadContext& c) { return templates.Get(n, c); };
  for (auto& desc : doc["objects"]) {
    // A failed object ends the loop but not with false: its error is in ctx, which the caller must
    // check. False is returned only for faults written directly to error.
    auto object = BuildObject(desc, "", 1, ctx);
    if (!object) break;
    // Roots enter the scene as they are finished, so a later failure leaves the earlier ones in
    // it.
    scene.AddRoot(std::move(object));
  }
  return true;
}

bool BuildDocument(const json& doc, const std::string& file, Scene& scene, std::string& error) {
  LoadContext ctx;
  ctx.file = file;
  if (!doc.is_object()) {
    error = file + ": a scene description must be a JSON object";
    return false;
  }
  for (auto& [key, v] : doc.items())
    if (key != "objects" && key != "templates" && key != "base" && key != "assets") {
      error = file + ": unknown key \"" + key + "\"";
      return false;
    }
  std::map<std::string, std::string> aliases;
  if (doc.contains("assets")) {
    const json& a = doc["assets"];
    bool ok = a.is_object();
    for (auto it = a.begin(); ok && it != a.end(); ++it) ok = it.value().is_string() && !it.key().empty();
    if (!ok) {
      error = file + ": \"assets\" must map asset paths to asset paths";
      return false;
    }
    for (auto it = a.begin(); it != a.end(); ++it) aliases[it.key()] = it.value().get<std::string>();
  }
  Assets::ScopedAliases scoped(std::move(aliases));
  ctx.findObject = [&scene](const std::string& p) { return scene.FindPath(p); };
  // A base shared by several scenes (the three game scenes) comes first; the scene's own roots
  // follow and may refer to the base's objects and the base to theirs.
  std::shared_ptr<const json> baseDoc;
  TemplateSource baseTemplates;
  if (doc.contains("base")) {
    const json& base = doc["base"];
    if (!base.is_string() || base.get<std::string>().empty() ||
        base.get<std::string>().find('/') != std::string::npos ||
        base.get<std::string>().find("..") != std::string::npos) {
      error = file + ": \"base\" must name a file of content/scenes/base";
      return false;
    }
    const std::string rel = "scenes/base/" + base.get<std::string>() + ".json";
    std::string why;
    auto text = Storage::ReadText(Storage::ContentPath(rel), &why);
    if (!text) {
      error = file + ": base " + rel + ": cannot read the file (" + why + ")";
      return false;
    }
    baseDoc = ParseKept(Storage::ContentPath(rel), std::move(*text), why);
    if (!baseDoc) {
      error = file + ": base " + rel + ": " + why;
      return false;
    }
    if (!baseDoc->is_object() || baseDoc->contains("base")) {
      error = "content/" + rel + ": a base must be a scene description without a base of its own";
      return false;
    }
    if (!BuildRoots(*baseDoc, "content/" + rel, baseTemplates, scene, ctx, error)) return false;
  }
  TemplateSource templates;
  if (!ctx.failed() && !BuildRoots(doc, file, templates, scene, ctx, error)) return false;
  if (!ctx.failed()) ctx.RunDeferred();
  if (ctx.failed()) {
    error = ctx.error();
    return false;
  }
  return true;
}
}  // namespace

namespace SceneDescription {
bool Exists(const std::string& sceneName) {
  if (sceneName.empty() || sceneName.find('/') != std::string::npos || sceneName.find("..") != std::string::npos)
    return false;
  return Storage::Exists(Storage::ContentPath("scenes/" + sceneName + ".json"));
}

bool Build(const std::string& sceneName, Scene& scene, std::string& error) {
  std::string file = "content/scenes/" + sceneName + ".json";
  if (!Exists(sceneName)) {
    error = file + ": no such scene description";
    return false;
  }
  std::string why;
  const std::string path = Storage::ContentPath("scenes/" + sceneName + ".json");
  auto text = Storage::ReadText(path, &why);
  if (!text) {
    error = file + ": cannot read the file (" + why + ")";
    return false;
  }
  auto doc = ParseKept(path, std::move(*text), why);
  if (!doc) {
    error = file + ": " + why;
    return false;
  }
  return BuildDocument(*doc, file, scene, error);
}

bool BuildFromText(const std::string& text, const std::string& file, Scene& scene, std::string& error) {
  std::string parseError;
  json doc = ParseJson(text, parseError);
  if (doc.is_discarded()) {
    error = file + ": " + parseError;
    return false;
  }
  return BuildDocument(doc, file, scene, error);
}

// Scenes by name come from their descriptions. The scene layer sits below this one and cannot
// name it, so this layer hands itself over; platform is an object library, so this initialiser is
// kept.
[[maybe_unused]] const bool kSceneSource = [] {
  SceneManager::SetSource({&Exists, &Build});
  return true;
}();

// Keys come out in the order they are assigned here. A component whose type is not found in the
// registry still appears with its type and enabled state, but without "fields".
ordered_json DumpObject(const GameObject& o) {
  ordered_json out;
  out["name"] = o.name;
  out["tag"] = o.tag;
  out["active"] = o.activeSelf();
  out["activeInHierarchy"] = o.activeInHierarchy();
  out["position"] = FieldTraits<Vector3>::Write(o.transform().localPosition);
  out["rotation"] = FieldTraits<Vector3>::Write(o.transform().localEulerAngles);
  out["scale"] = FieldTraits<Vector3>::Write(o.transform().localScale);
  out["world"] = FieldTraits<Vector3>::Write(o.transform().position());
  ordered_json comps = ordered_json::array();
  for (auto& c : o.components()) {
    ordered_json entry;
    entry["type"] = c->TypeName();
    entry["enabled"] = c->enabled();
    if (const ComponentTypeInfo* info = ComponentRegistry::FindFor(*c))
      entry["fields"] = WriteFields(info->fields, info->self(c.get()));
    comps.push_back(std::move(entry));
  }
  out["components"] = std::move(comps);
  ordered_json kids = ordered_json::array();
  for (auto& child : o.children()) kids.push_back(DumpObject(*child));
  out["children"] = std::move(kids);
  return out;
}

ordered_json Dump(const Scene& scene) {
  ordered_json out;
  out["scene"] = scene.name();
  ordered_json roots = ordered_json::array();
  for (auto& r : scene.roots()) roots.push_back(DumpObject(*r));
  out["objects"] = std::move(roots);
  return out;
}

void ClearTemplateCache() { FileTemplates().clear(); }
}  // namespace SceneDescription
