#include "app/Options.h"

#include <charconv>
#include <limits>

#include "platform/automation/Automation.h"

namespace {
// A decimal whole number from min to max, all of the text; one past the type's range is refused,
// never clamped.
template <class N>
bool ParseNumber(const std::string& text, N min, N& out, N max = std::numeric_limits<N>::max()) {
  N v{};
  const char* end = text.data() + text.size();
  // from_chars skips no blanks and takes no plus sign, and stops at the first character that is
  // not a digit. So "60x" leaves at short of end and is refused, as is "-1" for an unsigned type.
  auto [at, err] = std::from_chars(text.data(), end, v, 10);
  if (text.empty() || err != std::errc() || at != end || v < min || v > max) return false;
  // Written only once every check has passed, so a refused text leaves the caller's value as it
  // was.
  out = v;
  return true;
}

bool ParseSize(const std::string& text, std::pair<int, int>& out) {
  // Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" leaves "960x2" as the
  // height, which ParseNumber refuses. A missing side is an empty text and is refused too.
  size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  int w = 0, h = 0;
  if (!ParseNumber(text.substr(0, x), 1, w, 8192) || !ParseNumber(text.substr(x + 1), 1, h, 8192)) return false;
  out = {w, h};
  return true;
}
}  // namespace

std::string HelpText() {
  return "Usage: wordhunt [options]\n"
         "The game in a window, from the build's start scene, unless told otherwise.\n"
         "  --scene NAME        start at another scene (default: the setting startScene)\n"
         "  --headless          no window, no sound device; fixed 1/60 s frames as fast as possible\n"
         "                      (600 frames unless --frames, --script or --autoplay says otherwise)\n"
         "  --frames N          stop after N frames (with --script: fail if the script needs more)\n"
         "  --size WxH          window size (default 540x960) or headless picture size (1080x1920)\n"
         "  --screenshot FILE   write the last frame as PNG (headless too, drawn offscreen)\n"
         "  --renderer KIND     software or accelerated drawing in the window (default: software\n"
         "                      where the only OpenGL is a software rasteriser)\n"
         "  --script FILE       run an automation script; exit 0 only if every step held\n"
         "  --autoplay          a built-in player that plays the whole game as a person would: menus,\n"
         "                      categories, every board by dragging, the popups' buttons, to the end\n"
         "  --autoplay-categories N   the same, stopping after N categories (implies --autoplay)\n"
         "  --data-dir DIR      keep progress and preferences in DIR\n"
         "  --content DIR       read the game's content from DIR (default: share/wordhunt beside\n"
         "                      the program's bin/ folder, else the source tree's content/)\n"
         "  --settings FILE     build settings to use instead of content/settings.json\n"
         "  --set KEY=VALUE     override one build setting (repeatable)\n"
         "  --seed N            seed the random generator, so a run can be replayed\n"
         "  --check-content     check every content file the game loads (boards, catalogues, alphabet,\n"
         "                      scenes and their tags, templates, pictures, sounds, settings); exit 1\n"
         "                      on errors\n"
         "  --help              this text\n"
         "  --version           the version of the game\n"
         "\n"
         "Script steps, one a line (# starts a comment):\n" +
         Automation::StepHelp() +
         "A target T is an object path (Canvas/WinPopup/Next, WordsGrid/#12 for the child at index 12)\n"
         "or canvas coordinates X Y (1080 x 1920, origin top-left).\n"
         "Exit status: 0 success, 1 a failed run, script step or content check, 2 a bad command line.\n";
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
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--check-content") {
      o.checkContent = true;
    } else if (a == "--scene") {
      if (!value(o.scene)) return std::nullopt;
      if (o.scene.empty()) {
        error = "--scene needs a name";
        return std::nullopt;
      }
    } else if (a == "--data-dir" || a == "--content" || a == "--settings" || a == "--script" || a == "--screenshot") {
      if (!value(v)) return std::nullopt;
      if (v.empty()) {
        error = a + " needs a file or directory name";
        return std::nullopt;
      }
      (a == "--data-dir"   ? o.dataDir
       : a == "--content"  ? o.contentDir
       : a == "--settings" ? o.settingsFile
       : a == "--script"   ? o.script
                           : o.screenshot) = v;
    } else if (a == "--set") {
      if (!value(v)) return std::nullopt;
      size_t eq = v.find('=');
      if (eq == std::string::npos || eq == 0) {
        error = "--set needs KEY=VALUE, got '" + v + "'";
        return std::nullopt;
      }
      o.sets.emplace_back(v.substr(0, eq), v.substr(eq + 1));
    } else if (a == "--seed") {
      if (!value(v)) return std::nullopt;
      unsigned long long seed = 0;
      if (!ParseNumber(v, 0ULL, seed)) {
        error = "--seed needs a whole number, got '" + v + "' (0 to " +
                std::to_string(std::numeric_limits<unsigned long long>::max()) + ")";
        return std::nullopt;
      }
      o.seed = seed;
    } else if (a == "--autoplay-categories") {
      if (!value(v)) return std::nullopt;
      int categories = 0;
      if (!ParseNumber(v, 1, categories, 1000)) {
        error = "--autoplay-categories needs a whole number from 1 to 1000, got '" + v + "'";
        return std::nullopt;
      }
      o.autoplay = true;
      o.autoplayCategories = categories;
    } else if (a == "--frames") {
      if (!value(v)) return std::nullopt;
      long frames = 0;
      if (!ParseNumber(v, 0L, frames)) {
        error = "--frames needs a whole number, got '" + v + "' (0 to " +
                std::to_string(std::numeric_limits<long>::max()) + ")";
        return std::nullopt;
      }
      o.frames = frames;
    } else if (a == "--renderer") {
      if (!value(o.renderer)) return std::nullopt;
      if (o.renderer != "software" && o.renderer != "accelerated") {
        error = "--renderer needs software or accelerated, got '" + o.renderer + "'";
        return std::nullopt;
      }
    } else if (a == "--size") {
      std::pair<int, int> size;
      if (!value(v)) return std::nullopt;
      if (!ParseSize(v, size)) {
        error = "--size needs WIDTHxHEIGHT in pixels (1 to 8192), got '" + v + "'";
        return std::nullopt;
      }
      o.size = size;
    } else {
      error = "unknown option '" + a + "' (see --help)";
      return std::nullopt;
    }
  }
  return o;
}
