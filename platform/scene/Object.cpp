#include "platform/scene/Object.h"

#include <vector>

namespace {
// Live objects by slot. An id is (generation << 32 | slot): a slot is reused after its object
// dies, but with a new generation, so an old id never names the newcomer.
struct Slot {
  Object* object = nullptr;
  uint64_t id = 0;
};
struct Slots {
  std::vector<Slot> slots{1};  // slot 0 stays empty, so id 0 is never live
  std::vector<uint32_t> free;
  uint32_t generation = 0;
};
// Never destroyed: objects held by other statics (asset and template caches) die after
// every function-local static of this file would have.
Slots& Table() {
  static Slots* table = new Slots;
  return *table;
}

uint64_t Claim(Object* o) {
  Slots& t = Table();
  uint32_t slot;
  if (!t.free.empty()) {
    slot = t.free.back();
    t.free.pop_back();
  } else {
    slot = static_cast<uint32_t>(t.slots.size());
    t.slots.emplace_back();
  }
  uint64_t id = (static_cast<uint64_t>(++t.generation) << 32) | slot;
  t.slots[slot] = {o, id};
  return id;
}
}  // namespace

Object::Object() : _id(Claim(this)) {}

Object::~Object() {
  Slots& t = Table();
  uint32_t slot = static_cast<uint32_t>(_id);
  t.slots[slot] = {};
  t.free.push_back(slot);
}

Object* Object::FromId(uint64_t id) {
  const Slots& t = Table();
  uint32_t slot = static_cast<uint32_t>(id);
  if (slot >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[slot];
  return s.id == id ? s.object : nullptr;
}
