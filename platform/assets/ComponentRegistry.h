// Component types by name. Each type registers once, next to its class, with its settable fields
// and its bindable operations (public, parameterless), so adding a component never means editing
// a central list:
//
//   class WordsGrid : public Component {
//     WH_COMPONENT(WordsGrid)
//    public:
//     float squareOffset = 0;
//     void Rebuild();
//   };
//   // WordsGrid.cpp
//   WH_REGISTER_COMPONENT(WordsGrid) {
//     type.Field("squareOffset", &WordsGrid::squareOffset).Operation("Rebuild", &WordsGrid::Rebuild);
//   }
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Fields.h"

struct OperationInfo {
  std::string name;
  std::function<void(Component&)> call;
};

struct ComponentTypeInfo {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  // The address of the concrete type inside a component, which field accessors expect.
  std::function<void*(Component*)> self;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;

  const FieldInfo* FindField(const std::string& field) const;
  const OperationInfo* FindOperation(const std::string& op) const;
};

class ComponentRegistry {
 public:
  // A second registration of the same name replaces the first and logs an error.
  static void Add(ComponentTypeInfo info);
  static const ComponentTypeInfo* Find(const std::string& name);
  // The registered type of a live component, or null when its type never registered.
  static const ComponentTypeInfo* FindFor(const Component& component);
  static std::vector<std::string> Names();
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(ComponentTypeInfo& info) : _info(info), _fields(info.fields) {}
  template <class V, class B>
  requires std::is_base_of_v<B, T> TypeBuilder& Field(const char* name, V B::*member) {
    _fields.Field(name, member);
    return *this;
  }
  template <class B>
  requires std::is_base_of_v<B, T> TypeBuilder& Operation(const char* name, void (B::*op)()) {
    _info.operations.push_back({name, [op](Component& c) { (static_cast<T&>(c).*op)(); }});
    return *this;
  }

 private:
  ComponentTypeInfo& _info;
  RecordBuilder<T> _fields;
};

template <class T>
struct ComponentRegistrar {
  ComponentRegistrar(const char* name, void (*describe)(TypeBuilder<T>&)) {
    ComponentTypeInfo info;
    info.name = name;
    info.create = [] { return std::make_unique<T>(); };
    info.self = [](Component* c) -> void* { return static_cast<T*>(c); };
    TypeBuilder<T> builder(info);
    describe(builder);
    ComponentRegistry::Add(std::move(info));
  }
};

// Inside the class, first: gives the type its registered name and lets the registration see
// private fields. Leaves the access at private, the class default.
#define WH_COMPONENT(T)                                \
 public:                                               \
  const char* TypeName() const override { return #T; } \
  static void DescribeType(TypeBuilder<T>& type);      \
                                                       \
 private:

// In the source file, followed by the body that lists fields and operations on `type`.
#define WH_REGISTER_COMPONENT(T)                                             \
  static const ComponentRegistrar<T> wh_registrar_##T(#T, &T::DescribeType); \
  void T::DescribeType([[maybe_unused]] TypeBuilder<T>& type)
