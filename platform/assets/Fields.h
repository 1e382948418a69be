// Field types that scene descriptions, assets and save records can carry, and how each is read
// from JSON, written back, and copied when a template is instantiated.
//
// A record is a plain struct that lists its fields once:
//   struct Level_Data {
//     std::string categoryName; int currentBoardIndex = -1;
//     static void Fields(RecordBuilder<Level_Data>& r) {
//       r.Field("categoryName", &Level_Data::categoryName).Field("currentBoardIndex", ...);
//     }
//   };
// Values in JSON: numbers, booleans, strings, [x, y(, z)] vectors, "#RRGGBB(AA)" or [r, g, b, a]
// colours, arrays for lists, objects for records, {"object": "A/B"} for a scene object or a
// component on it, an asset path (or {"asset": path}), a template name (or {"template": name}).
#pragma once

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/LoadContext.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Template.h"

using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;

// Source object → copy, for redirecting references when a template tree is copied.
struct CloneMap {
  std::unordered_map<const Object*, Object*> map;
  template <class T>
  T* Remap(T* p) const {
    if (!p) return p;
    auto it = map.find(p);
    return it == map.end() ? p : static_cast<T*>(it->second);
  }
};

template <class V, class Enable = void>
struct FieldTraits;

// Enumerations read integers, or member names when a game type specialises EnumNames.
template <class E>
struct EnumNames {
  static const std::vector<std::pair<const char*, E>>* Get() { return nullptr; }
};

std::string JsonKind(const json& v);
// Shortest text that reads back as the same float, so 0.1f is saved as 0.1.
json FloatJson(float v);

template <>
struct FieldTraits<bool> {
  static const char* Name() { return "bool"; }
  static bool Read(const json& v, bool& out, LoadContext& ctx) {
    if (!v.is_boolean()) return ctx.Fail("expected a boolean, found " + JsonKind(v));
    out = v.get<bool>();
    return true;
  }
  static ordered_json Write(const bool& v) { return v; }
  static void Copy(const bool& s, bool& d, const CloneMap&) { d = s; }
};

template <>
struct FieldTraits<int> {
  static const char* Name() { return "int"; }
  static bool Read(const json& v, int& out, LoadContext& ctx) {
    if (v.is_number_float()) {
      double d = v.get<double>();
      if (d != std::floor(d)) return ctx.Fail("expected a whole number, found " + v.dump());
    } else if (!v.is_number_integer()) {
      return ctx.Fail("expected a whole number, found " + JsonKind(v));
    }
    double d = v.get<double>();
    if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
      return ctx.Fail("number " + v.dump() + " is out of range");
    out = static_cast<int>(d);
    return true;
  }
  static ordered_json Write(const int& v) { return v; }
  static void Copy(const int& s, int& d, const CloneMap&) { d = s; }
};

template <>
struct FieldTraits<float> {
  static const char* Name() { return "float"; }
  static bool Read(const json& v, float& out, LoadContext& ctx) {
    if (!v.is_number()) return ctx.Fail("expected a number, found " + JsonKind(v));
    out = v.get<float>();
    return true;
  }
  static ordered_json Write(const float& v) { return FloatJson(v); }
  static void Copy(const float& s, float& d, const CloneMap&) { d = s; }
};

template <>
struct FieldTraits<std::string> {
  static const char* Name() { return "string"; }
  static bool Read(const json& v, std::string& out, LoadContext& ctx) {
    if (!v.is_string()) return ctx.Fail("expected a string, found " + JsonKind(v));
    out = v.get<std::string>();
    return true;
  }
  static ordered_json Write(const std::string& v) { return v; }
  static void Copy(const std::string& s, std::string& d, const CloneMap&) { d = s; }
};

template <>
struct FieldTraits<Vector2> {
  static const char* Name() { return "Vector2"; }
  static bool Read(const json& v, Vector2& out, LoadContext& ctx);
  static ordered_json Write(const Vector2& v) { return ordered_json::array({FloatJson(v.x), FloatJson(v.y)}); }
  static void Copy(const Vector2& s, Vector2& d, const CloneMap&) { d = s; }
};

template <>
struct FieldTraits<Vector3> {
  static const char* Name() { return "Vector3"; }
  static bool Read(const json& v, Vector3& out, LoadContext& ctx);
  static ordered_json Write(const Vector3& v) {
    return ordered_json::array({FloatJson(v.x), FloatJson(v.y), FloatJson(v.z)});
  }
  static void Copy(const Vector3& s, Vector3& d, const CloneMap&) { d = s; }
};

template <>
struct FieldTraits<Color> {
  static const char* Name() { return "Color"; }
  static bool Read(const json& v, Color& out, LoadContext& ctx);
  static ordered_json Write(const Color& v) { return v.ToHex(); }
  static void Copy(const Color& s, Color& d, const CloneMap&) { d = s; }
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static const char* Name() { return "enum"; }
  static bool Read(const json& v, E& out, LoadContext& ctx) {
    if (v.is_string()) {
      if (auto* names = EnumNames<E>::Get())
        for (auto& [name, value] : *names)
          if (v.get<std::string>() == name) {
            out = value;
            return true;
          }
      return ctx.Fail("unknown value \"" + v.get<std::string>() + "\"");
    }
    int i = 0;
    if (!FieldTraits<int>::Read(v, i, ctx)) return false;
    out = static_cast<E>(i);
    return true;
  }
  static ordered_json Write(const E& v) { return static_cast<int>(v); }
  static void Copy(const E& s, E& d, const CloneMap&) { d = s; }
};

template <class V>
struct FieldTraits<std::vector<V>> {
  static std::string Name() { return std::string("list of ") + FieldTraits<V>::Name(); }
  static bool Read(const json& v, std::vector<V>& out, LoadContext& ctx) {
    if (!v.is_array()) return ctx.Fail("expected a list, found " + JsonKind(v));
    out.clear();
    out.resize(v.size());
    std::string field = ctx.field;
    for (size_t i = 0; i < v.size(); ++i) {
      ctx.field = field + "[" + std::to_string(i) + "]";
      if (!FieldTraits<V>::Read(v[i], out[i], ctx)) return false;
    }
    ctx.field = field;
    return true;
  }
  static ordered_json Write(const std::vector<V>& v) {
    ordered_json out = ordered_json::array();
    for (auto& e : v) out.push_back(FieldTraits<V>::Write(e));
    return out;
  }
  static void Copy(const std::vector<V>& s, std::vector<V>& d, const CloneMap& m) {
    d.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i) FieldTraits<V>::Copy(s[i], d[i], m);
  }
};

// Type-erased access to one field of a record or component; obj points at the owning type.
struct FieldInfo {
  std::string name;
  std::string typeName;
  std::function<bool(void* obj, const json& value, LoadContext& ctx)> read;
  std::function<ordered_json(const void* obj)> write;
  std::function<void(const void* src, void* dst, const CloneMap& map)> copy;
};

template <class T>
class RecordBuilder {
 public:
  explicit RecordBuilder(std::vector<FieldInfo>& fields) : _fields(fields) {}
  // Members of a base class of T count as T's own.
  template <class V, class B>
  requires std::is_base_of_v<B, T> RecordBuilder& Field(const char* name, V B::*member) {
    FieldInfo f;
    f.name = name;
    f.typeName = FieldTraits<V>::Name();
    f.read = [member](void* obj, const json& value, LoadContext& ctx) {
      return FieldTraits<V>::Read(value, static_cast<T*>(obj)->*member, ctx);
    };
    f.write = [member](const void* obj) { return FieldTraits<V>::Write(static_cast<const T*>(obj)->*member); };
    f.copy = [member](const void* src, void* dst, const CloneMap& m) {
      FieldTraits<V>::Copy(static_cast<const T*>(src)->*member, static_cast<T*>(dst)->*member, m);
    };
    _fields.push_back(std::move(f));
    return *this;
  }

 private:
  std::vector<FieldInfo>& _fields;
};

template <class T>
concept RecordType = requires(RecordBuilder<T>& b) {
  T::Fields(b);
};

template <RecordType T>
const std::vector<FieldInfo>& RecordFields() {
  static const std::vector<FieldInfo> fields = [] {
    std::vector<FieldInfo> out;
    RecordBuilder<T> b(out);
    T::Fields(b);
    return out;
  }();
  return fields;
}

// Reads the keys of an object into the listed fields, by name; absent keys keep their value.
bool ReadFields(const std::vector<FieldInfo>& fields, void* obj, const json& value, LoadContext& ctx);
ordered_json WriteFields(const std::vector<FieldInfo>& fields, const void* obj);

template <RecordType T>
struct FieldTraits<T> {
  static const char* Name() { return "record"; }
  static bool Read(const json& v, T& out, LoadContext& ctx) { return ReadFields(RecordFields<T>(), &out, v, ctx); }
  static ordered_json Write(const T& v) { return WriteFields(RecordFields<T>(), &v); }
  static void Copy(const T& s, T& d, const CloneMap& m) {
    for (auto& f : RecordFields<T>()) f.copy(&s, &d, m);
  }
};

// A reference to a scene object: {"object": "Canvas/Grid"} or null.
bool ReadObjectPath(const json& v, std::string& path, LoadContext& ctx);

template <>
struct FieldTraits<GameObject*> {
  static const char* Name() { return "object"; }
  static bool Read(const json& v, GameObject*& out, LoadContext& ctx);
  static ordered_json Write(GameObject* const& v) { return v ? ordered_json{{"object", v->Path()}} : ordered_json(); }
  static void Copy(GameObject* const& s, GameObject*& d, const CloneMap& m) { d = m.Remap(s); }
};

// A component on a referenced object: the first one of type T there.
template <class T>
struct FieldTraits<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static const char* Name() { return "component"; }
  static bool Read(const json& v, T*& out, LoadContext& ctx) {
    std::string path;
    if (!ReadObjectPath(v, path, ctx)) return false;
    out = nullptr;
    if (path.empty()) return true;
    ctx.Defer([&out, path](LoadContext& c) {
      GameObject* o = c.findObject ? c.findObject(path) : nullptr;
      if (!o) return c.Fail("reference \"" + path + "\" does not resolve");
      out = o->GetComponent<T>();
      if (!out) return c.Fail("object \"" + path + "\" has no component of the referenced type");
      return true;
    });
    return true;
  }
  static ordered_json Write(T* const& v) {
    return v && v->gameObject() ? ordered_json{{"object", v->gameObject()->Path()}} : ordered_json();
  }
  static void Copy(T* const& s, T*& d, const CloneMap& m) { d = m.Remap(s); }
};

template <>
struct FieldTraits<Template> {
  static const char* Name() { return "template"; }
  static bool Read(const json& v, Template& out, LoadContext& ctx);
  static ordered_json Write(const Template& v) { return v ? ordered_json{{"template", v.name()}} : ordered_json(); }
  static void Copy(const Template& s, Template& d, const CloneMap&) { d = s; }
};

// Button clicks and other bindable events: calls to public parameterless operations of
// components, bound in scene data as [{"object": "Canvas/UI", "component": "GameUIHandler",
// "method": "Btn_Menu"}], plus listeners added by code.
class EventBinding {
 public:
  struct Call {
    Handle<Component> target;
    std::string component;
    std::string method;
    std::function<void(Component&)> op;
  };
  std::vector<Call> calls;

  // Calls every bound operation whose target still lives, then every listener, in order.
  void Invoke() const;
  void AddListener(std::function<void()> listener) { _listeners.push_back(std::move(listener)); }
  void RemoveAllListeners() { _listeners.clear(); }
  size_t listenerCount() const { return _listeners.size(); }

 private:
  std::vector<std::function<void()>> _listeners;
};

template <>
struct FieldTraits<EventBinding> {
  static const char* Name() { return "event"; }
  static bool Read(const json& v, EventBinding& out, LoadContext& ctx);
  static ordered_json Write(const EventBinding& v);
  static void Copy(const EventBinding& s, EventBinding& d, const CloneMap& m);
};

// Assets are loaded by the database (AssetDatabase.h); fields hold the shared instance.
template <class A>
std::shared_ptr<A> LoadAssetForField(const std::string& path, LoadContext& ctx);
std::string AssetPathOf(const void* asset);

template <class A>
struct FieldTraits<std::shared_ptr<A>> {
  static const char* Name() { return "asset"; }
  static bool Read(const json& v, std::shared_ptr<A>& out, LoadContext& ctx) {
    if (v.is_null()) {
      out.reset();
      return true;
    }
    std::string path;
    if (v.is_string()) path = v.get<std::string>();
    else if (v.is_object() && v.contains("asset") && v["asset"].is_string()) path = v["asset"].get<std::string>();
    else if (!ReadInlineAsset(v, out, ctx)) return ctx.Fail("expected an asset path, found " + JsonKind(v));
    else return true;
    out = LoadAssetForField<A>(path, ctx);
    return out != nullptr;
  }
  static ordered_json Write(const std::shared_ptr<A>& v) {
    if (!v) return ordered_json();
    return AssetPathOf(v.get());
  }
  static void Copy(const std::shared_ptr<A>& s, std::shared_ptr<A>& d, const CloneMap&) { d = s; }

 private:
  // Some asset kinds (sprites) may also be written inline as an object.
  static bool ReadInlineAsset(const json& v, std::shared_ptr<A>& out, LoadContext& ctx) {
    if constexpr (requires { A::FromInline(v, ctx); }) {
      if (!v.is_object()) return false;
      out = A::FromInline(v, ctx);
      return out != nullptr;
    }
    return false;
  }
};

// Asset fields need the database's loader wherever a field list is instantiated.
#include "platform/assets/AssetDatabase.h"  // IWYU pragma: export
