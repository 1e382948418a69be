// Identity for engine objects that may die while others still name them (game objects,
// components). A handle stores the id and looks it up, so a dead target reads as null
// instead of dangling.
#pragma once

#include <cstdint>

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint64_t instanceId() const { return _id; }
  // The live object with this id, or null once it is destroyed.
  static Object* FromId(uint64_t id);

 private:
  uint64_t _id;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(T* target) : _id(target ? target->instanceId() : 0) {}  // NOLINT: implicit by design
  T* Get() const { return _id ? static_cast<T*>(Object::FromId(_id)) : nullptr; }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  uint64_t id() const { return _id; }
  bool operator==(const Handle&) const = default;

 private:
  uint64_t _id = 0;
};
