// Class-level fields (the `instance` references, static flags) shown by automation dumps and
// checked by `expect field class NAME VALUE`. A component registers a reader for each, next to
// its class, under "Type.field"; the reader returns the value as the dump shows it (an instance
// as the object path of its component, null when there is none).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

class Component;

namespace ClassFields {
using Reader = std::function<nlohmann::ordered_json()>;
// Returns true, so that a registration can initialise a static constant.
bool Add(const std::string& name, Reader read);
std::optional<nlohmann::ordered_json> Read(const std::string& name);
// Every registered field by name, in name order.
nlohmann::ordered_json DumpAll();
// "Root/Child/Object" of the component's object, or null for no component.
nlohmann::ordered_json PathOf(const Component* component);
}  // namespace ClassFields
