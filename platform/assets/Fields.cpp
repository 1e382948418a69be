#include "platform/assets/Fields.h"

#include "platform/assets/ComponentRegistry.h"

std::string JsonKind(const json& v) {
  switch (v.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::string: return "a string";
    case json::value_t::array: return "a list";
    case json::value_t::object: return "an object";
    case json::value_t::number_float: return "a number";
    // A parsed 3 lands here, while 3.0 is a float and reads "a number".
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return "a whole number";
    default: return "an unexpected value";
  }
}

json FloatJson(float v) {
  // JSON has no notation for infinity or NaN.
  if (!std::isfinite(v)) return 0;
  // Whole values below a billion become integers, so 3.0f is written as 3 and not 3.0.
  if (v == std::floor(v) && std::fabs(v) < 1e9f) return static_cast<int64_t>(v);
  char buf[32];
  // Going through the short text matters: 0.1f gives "0.1" and then the double 0.1, while a direct
  // conversion would give about 0.10000000149.
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::stod(std::string(buf, res.ptr));
}

namespace {
// The out array needs room for max values. Entries past the end of a shorter list keep what the
// caller put there, which is how defaults work.
bool ReadFloats(const json& v, float* out, size_t min, size_t max, LoadContext& ctx, const char* what) {
  if (!v.is_array() || v.size() < min || v.size() > max)
    return ctx.Fail(std::string("expected ") + what + ", found " + (v.is_array() ? v.dump() : JsonKind(v)));
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_number()) return ctx.Fail(std::string("expected ") + what + ", found " + v.dump());
    out[i] = v[i].get<float>();
  }
  return true;
}
}  // namespace

bool FieldTraits<Vector2>::Read(const json& v, Vector2& out, LoadContext& ctx) {
  float f[2] = {0, 0};
  if (!ReadFloats(v, f, 2, 2, ctx, "[x, y]")) return false;
  out = {f[0], f[1]};
  return true;
}

bool FieldTraits<Vector3>::Read(const json& v, Vector3& out, LoadContext& ctx) {
  // Two numbers are enough: [1, 2] gives z = 0.
  float f[3] = {0, 0, 0};
  if (!ReadFloats(v, f, 2, 3, ctx, "[x, y, z]")) return false;
  out = {f[0], f[1], f[2]};
  return true;
}

bool FieldTraits<Color>::Read(const json& v, Color& out, LoadContext& ctx) {
  if (v.is_string()) {
    if (!Color::FromHex(v.get<std::string>(), &out))
      return ctx.Fail("expected a colour \"#RRGGBB\", found " + v.dump());
    return true;
  }
  float f[4] = {1, 1, 1, 1};
  if (!ReadFloats(v, f, 3, 4, ctx, "a colour [r, g, b, a]")) return false;
  out = {f[0], f[1], f[2], f[3]};
  return true;
}

// Nested records extend ctx.field, for example "level" and then "level.name". It is restored only
// on success, so after a failure it still names the offending key. Fields read before the failure
// keep their new values.
bool ReadFields(const std::vector<FieldInfo>& fields, void* obj, const json& value, LoadContext& ctx) {
  if (!value.is_object()) return ctx.Fail("expected an object, found " + JsonKind(value));
  std::string outer = ctx.field;
  for (auto& [key, v] : value.items()) {
    const FieldInfo* info = nullptr;
    // The loop runs to the end, so a name listed twice resolves to its last entry.
    for (auto& f : fields)
      if (f.name == key) info = &f;
    if (!info) {
      if (!ctx.strictKeys) continue;
      ctx.field = outer.empty() ? key : outer + "." + key;
      return ctx.Fail("unknown field");
    }
    ctx.field = outer.empty() ? key : outer + "." + key;
    if (!info->read(obj, v, ctx)) return false;
  }
  ctx.field = outer;
  return true;
}

ordered_json WriteFields(const std::vector<FieldInfo>& fields, const void* obj) {
  ordered_json out = ordered_json::object();
  for (auto& f : fields) out[f.name] = f.write(obj);
  return out;
}

// An empty path with a true result stands for a null reference.
bool ReadObjectPath(const json& v, std::string& path, LoadContext& ctx) {
  path.clear();
  if (v.is_null()) return true;
  if (v.is_object() && v.contains("object") && v["object"].is_string()) {
    path = v["object"].get<std::string>();
    return true;
  }
  return ctx.Fail("expected a reference {\"object\": \"path\"}, found " + JsonKind(v));
}

bool FieldTraits<GameObject*>::Read(const json& v, GameObject*& out, LoadContext& ctx) {
  std::string path;
  if (!ReadObjectPath(v, path, ctx)) return false;
  // The field stays null until the deferred step finds the object.
  out = nullptr;
  if (path.empty()) return true;
  ctx.Defer([&out, path](LoadContext& c) {
    // A context without a findObject function fails here just like a path that isn't found.
    out = c.findObject ? c.findObject(path) : nullptr;
    if (!out) return c.Fail("reference \"" + path + "\" does not resolve");
    return true;
  });
  return true;
}

bool FieldTraits<Template>::Read(const json& v, Template& out, LoadContext& ctx) {
  std::string name;
  if (v.is_null()) {
    out = Template();
    return true;
  }
  if (v.is_string()) name = v.get<std::string>();
  else if (v.is_object() && v.contains("template") && v["template"].is_string())
    name = v["template"].get<std::string>();
  else return ctx.Fail("expected a template name, found " + JsonKind(v));
  // Templates may name each other in any order, so resolve after the tree is built.
  ctx.Defer([&out, name](LoadContext& c) {
    if (!c.findTemplate) return c.Fail("template \"" + name + "\" does not resolve");
    out = c.findTemplate(name, c);
    if (!out) return c.Fail("template \"" + name + "\" does not resolve");
    return true;
  });
  return true;
}

void EventBinding::Invoke() const {
  // Copy: a call may rebind this very event.
  auto calls_ = calls;
  // Listeners are copied for the same reason: one added during the event first runs at the next
  // Invoke, and clearing the list doesn't cut this round short.
  auto listeners = _listeners;
  for (auto& c : calls_)
    if (Component* target = c.target.Get()) c.op(*target);
  for (auto& l : listeners) l();
}

bool FieldTraits<EventBinding>::Read(const json& v, EventBinding& out, LoadContext& ctx) {
  if (!v.is_array()) return ctx.Fail("expected a list of calls, found " + JsonKind(v));
  out.calls.clear();
  // Sized once before the loop, because the deferred steps keep references to the slots and
  // growing the list later would move them.
  out.calls.resize(v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    const json& call = v[i];
    if (!call.is_object() || !call.contains("object") || !call.contains("component") || !call.contains("method") ||
        !call["object"].is_string() || !call["component"].is_string() || !call["method"].is_string())
      return ctx.Fail("expected {\"object\", \"component\", \"method\"} in call " + std::to_string(i));
    std::string path = call["object"], type = call["component"], method = call["method"];
    // Type and method are checked at once, since they depend only on the registry; just the target
    // object has to wait.
    const ComponentTypeInfo* info = ComponentRegistry::Find(type);
    if (!info) return ctx.Fail("unknown component type \"" + type + "\" in call " + std::to_string(i));
    const OperationInfo* op = info->FindOperation(method);
    if (!op) return ctx.Fail("\"" + type + "\" has no bindable operation \"" + method + "\"");
    EventBinding::Call& slot = out.calls[i];
    slot.component = type;
    slot.method = method;
    slot.op = op->call;
    ctx.Defer([&slot, path, type](LoadContext& c) {
      GameObject* o = c.findObject ? c.findObject(path) : nullptr;
      if (!o) return c.Fail("reference \"" + path + "\" does not resolve");
      // The first component with exactly this type name wins; one of a derived type with its own
      // name doesn't match.
      for (auto& comp : o->components())
        if (type == comp->TypeName()) {
          slot.target = comp.get();
          return true;
        }
      return c.Fail("object \"" + path + "\" has no " + type);
    });
  }
  return true;
}

ordered_json FieldTraits<EventBinding>::Write(const EventBinding& v) {
  ordered_json out = ordered_json::array();
  for (auto& c : v.calls) {
    Component* t = c.target.Get();
    // A call whose target is gone is still written, with an empty object path.
    out.push_back({{"object", t && t->gameObject() ? t->gameObject()->Path() : ""},
                   {"component", c.component},
                   {"method", c.method}});
  }
  return out;
}

// Only the bound calls are copied; listeners added by code stay with the source, and those already
// on the destination remain.
void FieldTraits<EventBinding>::Copy(const EventBinding& s, EventBinding& d, const CloneMap& m) {
  d.calls = s.calls;
  // A button in a copied tree thus calls the component in its own copy, while a target outside the
  // tree is shared.
  for (auto& c : d.calls) c.target = m.Remap(c.target.Get());
}
