#include "game/progress/PlayerFile.h"

#include <limits>

#include "platform/core/Log.h"
#include "platform/storage/Storage.h"

namespace PlayerFile {

std::string Path(const std::string& name) { return Storage::DataDirectory() + "/" + name; }

Read Load(const std::string& name, ordered_json& out) {
  out = ordered_json::object();
  const std::string path = Path(name);
  if (!Storage::Occupied(path)) return Read::Missing;
  std::string why;
  std::optional<std::string> text = Storage::ReadText(path, &why, Storage::kMaxDataBytes);
  ordered_json value;
  if (text) value = ordered_json::parse(*text, nullptr, false);
  if (!text || value.is_discarded() || !value.is_object()) {
    Log::Warning(name + " is damaged" + (why.empty() ? "" : " (" + why + ")") + "; starting it afresh");
    return Read::Damaged;
  }
  out = std::move(value);
  return Read::Ok;
}

bool Save(const std::string& name, const ordered_json& value) {
  return Storage::WriteTextAtomic(Path(name), value.dump());
}

bool SaveBehind(const std::string& name, const ordered_json& value) {
  return Storage::WriteTextBehind(Path(name), value.dump());
}

int Count(const ordered_json& object, const char* field, int fallback) {
  auto it = object.find(field);
  if (it == object.end() || !it->is_number_integer()) return fallback;
  long long v = it->get<long long>();
  if (v < 0 || v > std::numeric_limits<int>::max()) return fallback;
  return static_cast<int>(v);
}

}  // namespace PlayerFile
