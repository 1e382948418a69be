#include "platform/assets/AssetDatabase.h"

#include <map>
#include <unordered_map>

namespace {
struct Cache {
  // The type is part of the key because Load casts the stored void pointer straight to its own
  // asset type.
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> byPath;
  std::unordered_map<const void*, std::string> paths;
};
Cache& TheCache() {
  static Cache cache;
  return cache;
}
}  // namespace

namespace Assets {
std::shared_ptr<void> Find(std::type_index type, const std::string& path) {
  auto& c = TheCache();
  auto it = c.byPath.find({type, path});
  return it == c.byPath.end() ? nullptr : it->second;
}

void Remember(std::type_index type, const std::string& path, std::shared_ptr<void> asset, const void* raw) {
  auto& c = TheCache();
  c.byPath[{type, path}] = std::move(asset);
  c.paths[raw] = path;
}

std::string PathOf(const void* asset) {
  auto& c = TheCache();
  auto it = c.paths.find(asset);
  return it == c.paths.end() ? "" : it->second;
}

void Clear() {
  TheCache().byPath.clear();
  TheCache().paths.clear();
}

json ReadContentJson(const std::string& path, LoadContext& ctx) {
  std::string saved = ctx.file;
  ctx.file = path;
  if (path.find("..") != std::string::npos || (!path.empty() && path[0] == '/')) {
    ctx.Fail("asset paths stay inside the content folder");
    ctx.file = saved;
    return json(json::value_t::discarded);
  }
  std::string why;
  auto text = Storage::ReadText(Storage::ContentPath(path), &why);
  if (!text) {
    ctx.Fail("cannot read the file (" + why + ")");
    ctx.file = saved;
    return json(json::value_t::discarded);
  }
  std::string error;
  json doc = ParseJson(*text, error);
  if (doc.is_discarded()) ctx.Fail(error);
  ctx.file = saved;
  return doc;
}

namespace {
std::map<std::string, std::string>& Aliases() {
  static std::map<std::string, std::string> aliases;
  return aliases;
}
}  // namespace

ScopedAliases::ScopedAliases(std::map<std::string, std::string> aliases) { Aliases() = std::move(aliases); }
ScopedAliases::~ScopedAliases() { Aliases().clear(); }

const std::string& Aliased(const std::string& path) {
  auto it = Aliases().find(path);
  return it == Aliases().end() ? path : it->second;
}

bool AliasesActive() { return !Aliases().empty(); }
}  // namespace Assets

std::string AssetPathOf(const void* asset) { return Assets::PathOf(asset); }
