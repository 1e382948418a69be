// Fuzz target: the automation script parser. Any text must parse into steps or be refused with
// "FILE:LINE: message"; every parsed wait and frame count is a sane number of frames.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/automation/Automation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  AutomationScript script;
  std::string error;
  if (!script.Parse(text, "fuzz.wh", error)) {
    if (error.rfind("fuzz.wh:", 0) != 0) std::abort();
    return 0;
  }
  for (const ScriptStep& step : script.steps()) {
    if (step.frames < 0) std::abort();
    if (step.line < 1) std::abort();
  }
  return 0;
}
