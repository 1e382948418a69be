// wordhunt-boardgen: writes one board asset from a category and its words. Exits non-zero, and
// writes nothing, when a word could not be hidden so that it reads exactly once.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tools/boardgen/BoardGen.h"

namespace {

// Turns the command line into a boardgen::Request, has Generator fill a Board from it and sends
// the formatted JSON to a file or standard output. Options and words may be mixed in any order,
// and a repeated option takes its last value, while words add up. The output is opened only after
// Generate succeeds, so a failed run leaves an existing file as it was. Bad usage exits with 64; a
// board that cannot be made or written exits with 1.
constexpr const char* kUsage =
    "usage: wordhunt-boardgen --category NAME --columns N --rows N [--seed N] [--time SECONDS]\n"
    "                         [--directions D,D,...] [--out FILE] WORD...\n"
    "  Hides every WORD (letters A-Z, case is ignored) in a COLUMNS x ROWS board so that it reads\n"
    "  exactly once in one of the eight straight directions, fills the other cells with random\n"
    "  letters and writes the board JSON to FILE (standard output without --out).\n"
    "  --seed picks the board (default 1); --time is the time allowed (default 60 + 10 per word);\n"
    "  --directions limits where words are hidden (right, left, down, up, down-right, up-left,\n"
    "  up-right, down-left; default all eight).\n";

// The whole text must be a number: end == text rejects "" and "abc", and a leftover character
// rejects "12x". The sign is left to the caller, and strtoll caps values beyond the range of long
// long at its limits.
bool ParseInt(const char* text, long long& value) {
  char* end = nullptr;
  value = std::strtoll(text, &end, 10);
  return end != text && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
  boardgen::Request request;
  request.seed = 1;
  double timeInSeconds = -1;
  std::string out;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "wordhunt-boardgen: %s needs a value\n%s", arg.c_str(), kUsage);
        std::exit(64);
      }
      return argv[++i];
    };
    long long number = 0;
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg == "--category") {
      request.category = value();
    } else if (arg == "--columns" || arg == "--rows" || arg == "--seed") {
      const char* text = value();
      if (!ParseInt(text, number) || number < 0) {
        std::fprintf(stderr, "wordhunt-boardgen: %s wants a whole number, not \"%s\"\n", arg.c_str(), text);
        return 64;
      }
      if (arg == "--columns") request.columns = static_cast<int>(std::min<long long>(number, 1 << 20));
      if (arg == "--rows") request.rows = static_cast<int>(std::min<long long>(number, 1 << 20));
      if (arg == "--seed") request.seed = static_cast<uint64_t>(number);
    } else if (arg == "--time") {
      const char* text = value();
      char* end = nullptr;
      timeInSeconds = std::strtod(text, &end);
      if (end == text || *end != '\0' || !(timeInSeconds > 0)) {
        std::fprintf(stderr, "wordhunt-boardgen: --time wants a positive number of seconds, not \"%s\"\n", text);
        return 64;
      }
    } else if (arg == "--directions") {
      const std::string text = value();
      std::vector<std::string> names;
      for (size_t start = 0; start <= text.size();) {
        const size_t comma = std::min(text.find(',', start), text.size());
        names.push_back(text.substr(start, comma - start));
        start = comma + 1;
      }
      if (!boardgen::DirectionMask(names, request.directions)) {
        std::fprintf(stderr, "wordhunt-boardgen: --directions wants names of directions, not \"%s\"\n%s", text.c_str(),
                     kUsage);
        return 64;
      }
    } else if (arg == "--out") {
      out = value();
    } else if (arg.size() > 1 && arg[0] == '-') {
      std::fprintf(stderr, "wordhunt-boardgen: unknown option %s\n%s", arg.c_str(), kUsage);
      return 64;
    } else {
      std::string word = arg;
      for (char& ch : word) {
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
      }
      request.words.push_back(word);
    }
  }
  if (request.category.empty() || request.columns <= 0 || request.rows <= 0 || request.words.empty()) {
    std::fprintf(stderr, "wordhunt-boardgen: --category, --columns, --rows and at least one word are needed\n%s",
                 kUsage);
    return 64;
  }
  if (timeInSeconds < 0) timeInSeconds = 60.0 + 10.0 * static_cast<double>(request.words.size());

  boardgen::Generator generator;
  boardgen::Board board;
  if (!generator.Generate(request, board)) {
    for (const boardgen::Unplaced& word : board.unplaced) {
      std::fprintf(stderr, "wordhunt-boardgen: %s: %s: not hidden: %s\n", request.category.c_str(), word.word.c_str(),
                   word.reason.c_str());
    }
    return 1;
  }
  const std::string text = boardgen::FormatBoardJson(boardgen::ToJson(board, timeInSeconds));
  if (out.empty()) {
    std::fputs(text.c_str(), stdout);
    return 0;
  }
  std::error_code error;
  const std::filesystem::path path(out);
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  file.close();
  if (!file) {
    std::fprintf(stderr, "wordhunt-boardgen: cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}
