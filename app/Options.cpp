#include "app/Options.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Storage.h"

namespace {
bool ParseNumber(const std::string& text, long long min, long long& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  long long v = std::strtoll(text.c_str(), &end, 10);
  if (*end != '\0' || v < min) return false;
  out = v;
  return true;
}
}  // namespace

std::string HelpText() {
  return "Usage: wordhunt [options]\n"
         "  --scene NAME        start at another scene (default Loader)\n"
         "  --headless          no window, no sound device; fixed 1/60 s frames\n"
         "  --frames N          stop after N frames\n"
         "  --data-dir DIR      keep progress and preferences in DIR\n"
         "  --settings FILE     build settings to use instead of content/settings.json\n"
         "  --set KEY=VALUE     override one build setting\n"
         "  --seed N            seed the random generator, so a run can be replayed\n"
         "  --help              this text\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = "option " + a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--scene") {
      if (!value(o.scene)) return std::nullopt;
    } else if (a == "--data-dir") {
      if (!value(v)) return std::nullopt;
      o.dataDir = v;
    } else if (a == "--settings") {
      if (!value(v)) return std::nullopt;
      o.settingsFile = v;
    } else if (a == "--set") {
      if (!value(v)) return std::nullopt;
      size_t eq = v.find('=');
      if (eq == std::string::npos || eq == 0) {
        error = "--set needs KEY=VALUE, got '" + v + "'";
        return std::nullopt;
      }
      o.sets.emplace_back(v.substr(0, eq), v.substr(eq + 1));
    } else if (a == "--seed") {
      long long n = 0;
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, 0, n)) {
        error = "--seed needs a whole number, got '" + v + "'";
        return std::nullopt;
      }
      o.seed = static_cast<unsigned long long>(n);
    } else if (a == "--frames") {
      long long n = 0;
      if (!value(v)) return std::nullopt;
      if (!ParseNumber(v, 0, n)) {
        error = "--frames needs a whole number, got '" + v + "'";
        return std::nullopt;
      }
      o.frames = static_cast<long>(n);
    } else {
      error = "unknown option '" + a + "' (see --help)";
      return std::nullopt;
    }
  }
  return o;
}

int RunWordHunt(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = ParseOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "wordhunt: %s\n", error.c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(HelpText().c_str(), stdout);
    return 0;
  }
  if (options->dataDir) Storage::SetDataDirectory(*options->dataDir);
  if (options->seed) Random::Seed(*options->seed);

  if (SceneManager::Exists(options->scene)) SceneManager::LoadSceneNow(options->scene);
  else Log::Warning("No scene named '" + options->scene + "'; running an empty scene");

  long frames = options->frames.value_or(options->headless ? 600 : -1);
  for (long i = 0; frames < 0 || i < frames; ++i) Runtime::Step(Runtime::kHeadlessDt);
  PlayerPrefs::Save();
  Runtime::Shutdown();
  return 0;
}
