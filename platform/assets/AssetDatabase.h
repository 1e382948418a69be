// Typed assets loaded from content/ on first use and shared for the whole run: every reference
// to the same path gets the same instance, so run-time changes (a GameData selection, a board's
// found flags) are seen by every holder, across scene loads.
//
// A type loads either through its own `static std::shared_ptr<A> LoadAsset(path, LoadContext&)`,
// or, for a record type (Fields.h), from a JSON file whose keys are its fields.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "platform/assets/Fields.h"
#include "platform/core/Log.h"
#include "platform/storage/Storage.h"

namespace Assets {
std::shared_ptr<void> Find(std::type_index type, const std::string& path);
void Remember(std::type_index type, const std::string& path, std::shared_ptr<void> asset, const void* raw);
// The path an asset was loaded from, or "" for one made in code.
std::string PathOf(const void* asset);
// Forgets every asset (tests); holders keep theirs.
void Clear();
// Reads and parses a content file; a discarded value and an error naming the file otherwise.
json ReadContentJson(const std::string& path, LoadContext& ctx);

// While one lives, an asset reference read from a description to a path in the map loads the
// path it maps to instead (a scene giving the shared screen it is built on its own assets).
// They do not nest; code that loads by path directly is not affected.
class ScopedAliases {
 public:
  explicit ScopedAliases(std::map<std::string, std::string> aliases);
  ~ScopedAliases();
  ScopedAliases(const ScopedAliases&) = delete;
  ScopedAliases& operator=(const ScopedAliases&) = delete;
};
// The path a description's reference to path loads now.
const std::string& Aliased(const std::string& path);
bool AliasesActive();

template <class A>
std::shared_ptr<A> Load(const std::string& path, LoadContext& ctx) {
  if (auto found = Find(typeid(A), path)) return std::static_pointer_cast<A>(found);
  std::shared_ptr<A> asset;
  LoadContext inner;
  inner.file = path;
  if constexpr (requires { A::LoadAsset(path, inner); }) {
    asset = A::LoadAsset(path, inner);
  } else {
    static_assert(RecordType<A>, "an asset type needs LoadAsset or a field list");
    json doc = ReadContentJson(path, inner);
    if (!inner.failed()) {
      asset = std::make_shared<A>();
      if (!ReadFields(RecordFields<A>(), asset.get(), doc, inner) || !inner.RunDeferred()) asset.reset();
    }
  }
  if (!asset || inner.failed()) {
    ctx.Fail(inner.failed() ? "asset " + inner.error() : "asset \"" + path + "\" could not be loaded");
    return nullptr;
  }
  Remember(typeid(A), path, asset, asset.get());
  return asset;
}

// Convenience for code: logs the error and returns null.
template <class A>
std::shared_ptr<A> Load(const std::string& path) {
  LoadContext ctx;
  auto asset = Load<A>(path, ctx);
  if (!asset) Log::Error(ctx.error());
  return asset;
}
}  // namespace Assets

template <class A>
std::shared_ptr<A> LoadAssetForField(const std::string& path, LoadContext& ctx) {
  return Assets::Load<A>(Assets::Aliased(path), ctx);
}
