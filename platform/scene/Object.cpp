#include "platform/scene/Object.h"

#include <unordered_map>

namespace {
std::unordered_map<uint64_t, Object*>& Live() {
  static std::unordered_map<uint64_t, Object*> live;
  return live;
}
uint64_t g_nextId = 1;
}  // namespace

Object::Object() : _id(g_nextId++) { Live().emplace(_id, this); }
Object::~Object() { Live().erase(_id); }

Object* Object::FromId(uint64_t id) {
  auto it = Live().find(id);
  return it == Live().end() ? nullptr : it->second;
}
