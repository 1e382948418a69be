#include "platform/assets/ComponentRegistry.h"

#include <map>

#include "platform/core/Log.h"

namespace {
// Being local to the function, the table exists before the first registrar uses it, whatever the
// order of source files. Map entries don't move, so pointers from Find survive later additions.
std::map<std::string, ComponentTypeInfo>& Types() {
  static std::map<std::string, ComponentTypeInfo> types;
  return types;
}
}  // namespace

const FieldInfo* ComponentTypeInfo::FindField(const std::string& field) const {
  for (auto& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

const OperationInfo* ComponentTypeInfo::FindOperation(const std::string& op) const {
  for (auto& o : operations)
    if (o.name == op) return &o;
  return nullptr;
}

void ComponentRegistry::Add(ComponentTypeInfo info) {
  if (Types().count(info.name)) Log::Error("Component type " + info.name + " is registered twice");
  std::string name = info.name;
  Types()[name] = std::move(info);
}

const ComponentTypeInfo* ComponentRegistry::Find(const std::string& name) {
  auto it = Types().find(name);
  return it == Types().end() ? nullptr : &it->second;
}

const ComponentTypeInfo* ComponentRegistry::FindFor(const Component& component) {
  const char* name = component.TypeName();
  return name && *name ? Find(name) : nullptr;
}

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> out;
  for (auto& [name, info] : Types()) out.push_back(name);
  return out;
}

namespace {
// A component whose fields still wait to be copied; info supplies both the field list and the
// conversion to the concrete type's address.
struct ClonePair {
  const Component* source;
  Component* copy;
  const ComponentTypeInfo* info;
};

std::unique_ptr<GameObject> CopyTree(const GameObject& src, CloneMap& map, std::vector<ClonePair>& pairs) {
  auto dst = std::make_unique<GameObject>(src.name);
  dst->tag = src.tag;
  dst->SetActive(src.activeSelf());
  dst->transform().localPosition = src.transform().localPosition;
  dst->transform().localEulerAngles = src.transform().localEulerAngles;
  dst->transform().localScale = src.transform().localScale;
  map.map[&src] = dst.get();
  for (auto& c : src.components()) {
    const ComponentTypeInfo* info = ComponentRegistry::FindFor(*c);
    if (!info) {
      // The skipped component gets no map entry either, so copied references to it keep pointing
      // at the original.
      Log::Error("Cannot copy a component of unregistered type on " + src.Path());
      continue;
    }
    std::unique_ptr<Component> copy = info->create();
    copy->SetEnabled(c->enabled());
    Component* raw = dst->AddComponent(std::move(copy));
    map.map[c.get()] = raw;
    pairs.push_back({c.get(), raw, info});
  }
  for (auto& child : src.children()) dst->AddChild(CopyTree(*child, map, pairs));
  return dst;
}
}  // namespace

std::unique_ptr<GameObject> CloneObjectTree(const GameObject& original) {
  CloneMap map;
  std::vector<ClonePair> pairs;
  auto copy = CopyTree(original, map, pairs);
  // Fields are copied once every object of the copy exists, so references can be redirected.
  for (auto& p : pairs)
    for (auto& f : p.info->fields) f.copy(p.info->self(const_cast<Component*>(p.source)), p.info->self(p.copy), map);
  return copy;
}
