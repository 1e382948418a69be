// Fuzz target: the record reader that turns save files (and record assets such as boards) into
// records. Any text must give a record or a clean refusal; a record read back from its own JSON
// must write the same JSON again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/progress/Audio_Data.h"
#include "game/progress/Level_Data.h"
#include "game/puzzle/BoardData.h"
#include "platform/assets/JsonRecord.h"

namespace {
template <class R>
void RoundTrip(const std::string& text) {
  R record;
  std::string error;
  if (!JsonUtility::FromJsonOverwrite(text, record, &error)) {
    if (error.empty()) std::abort();  // a refusal always says why
    return;
  }
  const std::string once = JsonUtility::ToJson(record);
  R again;
  if (!JsonUtility::FromJsonOverwrite(once, again, &error)) std::abort();
  if (JsonUtility::ToJson(again) != once) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  RoundTrip<Level_Data>(text);
  RoundTrip<Audio_Data>(text);
  RoundTrip<BoardData>(text);
  return 0;
}
