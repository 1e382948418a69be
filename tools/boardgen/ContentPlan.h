// Builds every board and catalogue of the game from the word lists (content/words/<Category>.txt)
// and a plan (tools/boardgen/plan.json) that fixes each board's size, word count, hiding
// directions and seed, and the rule for the time allowed. The same lists and plan always give the
// same files, byte for byte, so the content can be regenerated and checked against what is shipped.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace boardgen {

// The words of a list text: one word a line; blank lines and lines starting with '#' are skipped,
// spaces around a word are dropped. Words are kept as written (the checks judge them).
std::vector<std::string> ParseWordList(std::string_view text);

// True when `inner` reads inside `outer`, forwards or backwards, and the two differ: hidden in one
// board, the shorter word would read on the longer word's cells (ANT in ELEPHANT, TAR in RATS).
bool ReadsInside(std::string_view inner, std::string_view outer);

// Time allowed for a board, from the mode's rule: base + perWord × words + perCell × cells,
// rounded up to a whole multiple of roundTo seconds.
struct TimeRule {
  double base = 0;
  double perWord = 0;
  double perCell = 0;
  double roundTo = 5;
  double For(int words, int cells) const;
};

// One board as built, for reports and tests.
struct BuiltBoard {
  std::string mode;      // "Casual", "Daily", "Challenge"
  std::string category;  // the catalogue record the board belongs to
  int index = 0;         // position in the record's boardData
  std::string path;      // content-relative, "boards/Bird/Bird_0.json"
  int columns = 0;
  int rows = 0;
  uint32_t directions = 0;
  uint64_t seed = 0;  // the seed that hid every word
  double timeInSeconds = 0;
  std::vector<std::string> words;
  std::vector<std::string> sources;  // per word, the category list it came from
};

struct BuiltContent {
  std::map<std::string, std::string> files;  // content-relative path -> file text
  std::vector<BuiltBoard> boards;            // in catalogue order
  std::vector<std::string> errors;           // nothing is usable when this is not empty
};

// Builds every board and catalogue the plan names from the lists (category name -> words).
BuiltContent BuildContent(const nlohmann::json& plan, const std::map<std::string, std::vector<std::string>>& lists);

}  // namespace boardgen
