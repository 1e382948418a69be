// wordhunt-makecontent: builds every board and catalogue from the word lists and the plan.
//   wordhunt-makecontent [--check] [--report] PLAN CONTENT_DIR
// Without --check it writes the files into CONTENT_DIR (and removes board files no catalogue
// names any more); with --check it writes nothing and exits 1 when any shipped file differs from
// what the lists and the plan give. --report prints a table of the boards. Either way it says,
// per category, how many words each board holds and how many repeat a word shown before.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "tools/boardgen/ContentPlan.h"

namespace fs = std::filesystem;

namespace {

// Turns one plan and its word lists into the full set of content files, then either writes them or
// compares them with what is on disk. Control runs straight through main: ListsNamed finds which
// lists the plan needs, each is read from CONTENT_DIR/words, and BuildContent returns all file
// texts in memory, keyed by path relative to CONTENT_DIR. Nothing on disk changes until every
// input has been read and the build has reported no errors. Usage mistakes exit with 64, all other
// failures with 1.
constexpr const char* kUsage = "usage: wordhunt-makecontent [--check] [--report] PLAN CONTENT_DIR\n";

// Binary mode keeps line endings as stored, which the byte-for-byte comparison in main depends on.
// An empty file counts as read and gives an empty text; when the file cannot be opened, text keeps
// its old value.
bool Read(const fs::path& path, std::string& text) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream buffer;
  buffer << file.rdbuf();
  text = buffer.str();
  return true;
}

// The categories whose lists the plan draws from.
std::set<std::string> ListsNamed(const nlohmann::json& plan) {
  // A set, so a list used by several modes or boards is loaded once.
  std::set<std::string> names;
  // Entries of an unexpected shape are passed over here without a message; BuildContent still
  // receives the whole plan and its errors decide whether the run goes on.
  if (!plan.is_object() || !plan.contains("modes") || !plan["modes"].is_array()) return names;
  for (const auto& mode : plan["modes"]) {
    if (!mode.is_object()) continue;
    for (const auto& category : mode.value("categories", nlohmann::json::array())) {
      if (category.is_object() && category.contains("name") && category["name"].is_string()) {
        names.insert(category["name"].get<std::string>());
      }
    }
    // A board can draw words from lists other than its own category, so its "from" names must be
    // loaded too.
    for (const auto& board : mode.value("boards", nlohmann::json::array())) {
      if (!board.is_object() || !board.contains("from") || !board["from"].is_array()) continue;
      for (const auto& from : board["from"]) {
        if (from.is_string()) names.insert(from.get<std::string>());
      }
    }
  }
  return names;
}

void Report(const boardgen::BuiltContent& built, const std::map<std::string, std::vector<std::string>>& lists) {
  std::string lastRecord;
  for (const boardgen::BuiltBoard& board : built.boards) {
    const std::string record = board.mode + "/" + board.category;
    // A heading is printed whenever mode or category changes from the previous board, so boards of
    // one record share a heading only while they are adjacent in built.boards.
    if (record != lastRecord) {
      auto list = lists.find(board.category);
      std::printf("\n%s %s", board.mode.c_str(), board.category.c_str());
      if (list != lists.end()) std::printf(" (%zu words in the list)", list->second.size());
      std::printf("\n");
      lastRecord = record;
    }
    int directions = 0;
    // Counts the set bits of the mask, one bit per direction: a mask of 5 (binary 101) prints as 2
    // directions.
    for (int d = 0; d < 8; ++d) directions += (board.directions >> d) & 1;
    std::printf("  %2d  %2d x %-2d  %2zu words  %d directions  %5.0f s  seed %llu :", board.index, board.columns,
                board.rows, board.words.size(), directions, board.timeInSeconds,
                static_cast<unsigned long long>(board.seed));
    for (size_t i = 0; i < board.words.size(); ++i) {
      std::printf(" %s", board.words[i].c_str());
      // sources runs parallel to words; a word's origin is shown only when it was borrowed from
      // another list.
      if (board.sources[i] != board.category) std::printf("(%s)", board.sources[i].c_str());
    }
    std::printf("\n");
  }
}

// Per category: how many words each board holds and how many of them a board before already
// showed (0 unless the list is shorter than the boards need).
void Summary(const boardgen::BuiltContent& built, const std::map<std::string, std::vector<std::string>>& lists) {
  std::string key;     // mode and category of the boards being counted
  std::string record;  // what the line names
  std::set<std::string> seen;
  std::string perBoard;
  int repeats = 0;
  auto flush = [&] {
    if (record.empty()) return;
    std::printf("%-22s words a board:%s; %d repeated\n", record.c_str(), perBoard.c_str(), repeats);
  };
  for (const boardgen::BuiltBoard& board : built.boards) {
    const std::string name = board.mode + " " + board.category;
    if (name != key) {
      flush();
      key = name;
      record = name;
      seen.clear();
      perBoard.clear();
      repeats = 0;
      auto list = lists.find(board.category);
      if (board.mode != board.category && list != lists.end())
        record.append(" (").append(std::to_string(list->second.size())).append(")");
    }
    // Appended piece by piece: " " + to_string(...) trips a false -Wrestrict of g++ 12 at -O3.
    perBoard.append(" ").append(std::to_string(board.words.size()));
    for (const std::string& word : board.words) repeats += seen.insert(word).second ? 0 : 1;
  }
  flush();
}

}  // namespace

int main(int argc, char** argv) {
  bool check = false;
  bool report = false;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--check") {
      check = true;
    } else if (arg == "--report") {
      report = true;
    } else if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (!arg.empty() && arg[0] == '-') {
      std::fprintf(stderr, "wordhunt-makecontent: unknown option %s\n%s", arg.c_str(), kUsage);
      return 64;
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() != 2) {
    std::fputs(kUsage, stderr);
    return 64;
  }
  const fs::path planPath = positional[0];
  const fs::path root = positional[1];
  std::string planText;
  if (!Read(planPath, planText)) {
    std::fprintf(stderr, "wordhunt-makecontent: cannot read %s\n", planPath.string().c_str());
    return 1;
  }
  nlohmann::json plan = nlohmann::json::parse(planText, nullptr, false);
  if (plan.is_discarded()) {
    std::fprintf(stderr, "wordhunt-makecontent: %s is not JSON\n", planPath.string().c_str());
    return 1;
  }
  std::map<std::string, std::vector<std::string>> lists;
  for (const std::string& name : ListsNamed(plan)) {
    std::string text;
    const fs::path path = root / "words" / (name + ".txt");
    if (!Read(path, text)) {
      std::fprintf(stderr, "wordhunt-makecontent: cannot read %s\n", path.string().c_str());
      return 1;
    }
    lists[name] = boardgen::ParseWordList(text);
  }

  const boardgen::BuiltContent built = boardgen::BuildContent(plan, lists);
  for (const std::string& error : built.errors) std::fprintf(stderr, "wordhunt-makecontent: %s\n", error.c_str());
  if (!built.errors.empty()) return 1;
  if (report) Report(built, lists);
  Summary(built, lists);

  // Board files on disk that the plan no longer makes.
  std::vector<fs::path> stale;
  std::error_code error;
  if (fs::is_directory(root / "boards", error)) {
    for (const auto& entry : fs::recursive_directory_iterator(root / "boards")) {
      if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
      if (built.files.count(entry.path().lexically_relative(root).generic_string()) == 0) stale.push_back(entry.path());
    }
  }

  int differences = 0;
  for (const auto& [relative, text] : built.files) {
    const fs::path path = root / relative;
    std::string old;
    const bool same = Read(path, old) && old == text;
    if (check) {
      if (!same) {
        std::printf("differs: %s\n", relative.c_str());
        ++differences;
      }
      continue;
    }
    if (same) continue;
    fs::create_directories(path.parent_path(), error);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (!file) {
      std::fprintf(stderr, "wordhunt-makecontent: cannot write %s\n", path.string().c_str());
      return 1;
    }
  }
  for (const fs::path& path : stale) {
    if (check) {
      std::printf("not made by the plan: %s\n", path.lexically_relative(root).generic_string().c_str());
      ++differences;
    } else {
      fs::remove(path, error);
    }
  }
  std::printf(
      "%zu files from %zu word lists: %s\n", built.files.size(), lists.size(),
      check ? (differences == 0 ? "all as shipped" : (std::to_string(differences) + " differ").c_str()) : "written");
  return differences == 0 ? 0 : 1;
}
