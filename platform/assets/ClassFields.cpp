/*
 * Keeps a table of reader functions for class-level values. Readers run on each Read or DumpAll,
 * so results show the values at that moment.
 */
#include "platform/assets/ClassFields.h"

#include <map>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace {
// Built on first use, so static initialisers in other source files can register in any order.
std::map<std::string, ClassFields::Reader>& Readers() {
  static std::map<std::string, ClassFields::Reader> readers;
  return readers;
}
}  // namespace

namespace ClassFields {
bool Add(const std::string& name, Reader read) {
  Readers()[name] = std::move(read);
  return true;
}

// No value means the name is unknown; a JSON null comes from a registered reader.
std::optional<nlohmann::ordered_json> Read(const std::string& name) {
  auto it = Readers().find(name);
  if (it == Readers().end()) return std::nullopt;
  return it->second();
}

nlohmann::ordered_json DumpAll() {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (auto& [name, read] : Readers()) out[name] = read();
  return out;
}

nlohmann::ordered_json PathOf(const Component* component) {
  if (!component || !component->gameObject()) return nullptr;
  return component->gameObject()->Path();
}
}  // namespace ClassFields
