// Fuzz target: the scene description loader, building the input as a scene (with the real
// component registry, templates and assets of content/), without running it. Any text must build
// or fail with an error message.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/assets/SceneDescription.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::SetEcho(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Scene scene("Fuzz");
  std::string error;
  if (!SceneDescription::BuildFromText(text, "content/scenes/Fuzz.json", scene, error) && error.empty()) std::abort();
  (void)SceneDescription::Dump(scene).dump();
  return 0;
}
