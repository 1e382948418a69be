#include "ContentChecker.h"

#include "BoardLimits.h"
#include "platform/assets/JsonFaultPlace.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

using Json = nlohmann::json;

constexpr const char* kLetterLists[4] = {"AlphabetPlain", "AlphabetNormal", "AlphabetHighlighted", "AlphabetIncorrect"};

// Column and row steps of the eight directions a word can be traced in; rows grow downwards.
struct Direction {
  int dx;
  int dy;
  const char* name;
};
// Reading::direction is an index into this table, and Readings loops over exactly eight entries.
constexpr Direction kDirections[8] = {
    {1, 0, "right"},      {-1, 0, "left"},     {0, 1, "down"},      {0, -1, "up"},
    {1, 1, "down-right"}, {-1, -1, "up-left"}, {1, -1, "up-right"}, {-1, 1, "down-left"},
};

class Report {
 public:
  Report(std::vector<ContentFinding>& findings, std::string file) : _findings(findings), _file(std::move(file)) {}

  void Error(std::string where, std::string message) {
    Add(ContentSeverity::Error, std::move(where), std::move(message));
  }
  void Warning(std::string where, std::string message) {
    Add(ContentSeverity::Warning, std::move(where), std::move(message));
  }

 private:
  void Add(ContentSeverity severity, std::string where, std::string message) {
    _findings.push_back({severity, _file, std::move(where), std::move(message)});
  }

  std::vector<ContentFinding>& _findings;
  std::string _file;
};

// Dumping as JSON adds the quotes and escapes control characters, so a word with a line break in
// it still prints on one line.
std::string Quoted(std::string_view text) { return Json(std::string(text)).dump(); }

std::string CellName(int column, int row) { return "column " + std::to_string(column) + " row " + std::to_string(row); }

std::string Indexed(std::string_view list, size_t index) {
  return std::string(list) + "[" + std::to_string(index) + "]";
}

const char* TypeName(const Json& value) {
  if (value.is_string()) return "a string";
  if (value.is_boolean()) return "true or false";
  if (value.is_number()) return "a number";
  if (value.is_array()) return "an array";
  if (value.is_object()) return "an object";
  return "null";
}

// Parses the text; on failure reports where it broke, counting lines from the byte offset the
// parser gives, and returns false.
// "line L column C" of the parser's offset, which counts from 1 and points at the last
// character it read.
std::string LineAndColumn(std::string_view text, size_t parserByte) {
  const size_t offset = std::min<size_t>(parserByte == 0 ? 0 : parserByte - 1, text.size());
  const size_t line =
      1 + static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
  const size_t lineEnd = text.substr(0, offset).rfind('\n');
  const size_t column = lineEnd == std::string_view::npos ? offset + 1 : offset - lineEnd;
  return "line " + std::to_string(line) + " column " + std::to_string(column);
}

bool Parse(std::string_view text, Json& json, Report& report) {
  try {
    json = Json::parse(text.begin(), text.end());
    return true;
  } catch (const Json::parse_error& error) {
    std::string what = error.what();
    // Keep the parser's own explanation, without its exception tag and position.
    const size_t colon = what.find(": ");
    if (colon != std::string::npos) what = what.substr(colon + 2);
    report.Error(LineAndColumn(text, error.byte), "malformed JSON: " + what);
    return false;
  } catch (const Json::exception& error) {
    // A number too large for a double ("1e400") is an out_of_range error with no position; a
    // second pass finds where it is.
    std::string what = error.what();
    const size_t tag = what.find("] ");
    if (tag != std::string::npos) what = what.substr(tag + 2);
    std::string where;
    if (auto fault = FindJsonFault(text))
      where = LineAndColumn(text, fault->byte) + (fault->keyPath.empty() ? "" : " " + fault->keyPath);
    report.Error(where, "malformed JSON: " + what);
    return false;
  }
}

// A sprite reference is a picture path, or {"picture": path, "glyph": letter}.
bool CheckSprite(const Json& image, const std::string& where, Report& report) {
  const Json* picture = &image;
  if (image.is_object()) {
    if (!image.contains("picture")) {
      report.Error(where, "image has no \"picture\"");
      return false;
    }
    picture = &image["picture"];
    if (image.contains("glyph") && !image["glyph"].is_string()) {
      report.Error(where, std::string("image glyph must be a string, not ") + TypeName(image["glyph"]));
      return false;
    }
  } else if (!image.is_string()) {
    report.Error(where,
                 std::string("image must be a picture path or an object with a picture, not ") + TypeName(image));
    return false;
  }
  if (!picture->is_string() || picture->get_ref<const std::string&>().empty()) {
    report.Error(where, "image names no picture");
    return false;
  }
  const std::string& path = picture->get_ref<const std::string&>();
  if (path.front() == '/' || path.find('\\') != std::string::npos) {
    report.Error(where, "picture path " + Quoted(path) + " must be relative to the content root and use /");
    return false;
  }
  return true;
}

// For each letter list, the first entry of each letter (the one the grid uses) and whether it
// has a usable sprite.
struct Alphabet {
  std::map<std::string, bool> lists[4];
};

void CheckAlphabet(std::string_view text, Report& report, Alphabet& alphabet) {
  Json json;
  // A file given up here leaves its lists empty. If it is the first alphabet, every non-blank
  // letter on the boards is then reported as missing as well, so fix the alphabet's own errors
  // first.
  if (!Parse(text, json, report)) return;
  if (!json.is_object()) {
    report.Error("", std::string("the alphabet must be a JSON object, not ") + TypeName(json));
    return;
  }
  for (int list = 0; list < 4; ++list) {
    const char* name = kLetterLists[list];
    if (!json.contains(name)) {
      // The game never reads the plain look, so its absence costs nothing at run time.
      if (list == 0) {
        report.Warning(name, "the list is missing");
      } else {
        report.Error(name, "the list is missing");
      }
      continue;
    }
    const Json& entries = json[name];
    if (!entries.is_array()) {
      report.Error(name, std::string("must be an array, not ") + TypeName(entries));
      continue;
    }
    for (size_t i = 0; i < entries.size(); ++i) {
      const Json& entry = entries[i];
      const std::string where = Indexed(name, i);
      if (!entry.is_object()) {
        report.Error(where, std::string("an entry must be an object, not ") + TypeName(entry));
        continue;
      }
      if (!entry.contains("letter") || !entry["letter"].is_string() ||
          entry["letter"].get_ref<const std::string&>().empty()) {
        report.Error(where, "the entry has no letter");
        continue;
      }
      const std::string& letter = entry["letter"].get_ref<const std::string&>();
      // The letter is recorded even without a usable image, so a board cell using it is reported
      // as having no sprite rather than no entry.
      bool hasSprite = false;
      if (!entry.contains("image")) {
        report.Error(where, "letter " + Quoted(letter) + " has no image");
      } else {
        hasSprite = CheckSprite(entry["image"], where, report);
      }
      // emplace never overwrites. If the first "A" has no sprite and a second one has, the map
      // still holds false, in line with the game's use of the first entry.
      if (!alphabet.lists[list].emplace(letter, hasSprite).second) {
        report.Warning(where, "letter " + Quoted(letter) + " is listed again; the game uses only its first entry");
      }
    }
  }
}

// The cell where the word starts and the index of its direction in kDirections.
struct Reading {
  int column;
  int row;
  int direction;
};

// A word read more often than this is reported as read "N or more" times: the search stops there.
constexpr size_t kMaxReadings = 5;

// Distinct placements at which `word` reads along a straight line, up to kMaxReadings; a
// placement read from both ends (a palindrome) is one placement. Cells may hold more than one
// character.
std::vector<Reading> Readings(const std::vector<std::vector<std::string>>& grid, int columns, int rows,
                              std::string_view word) {
  std::vector<Reading> found;
  std::set<std::pair<int, int>> placements;  // (smaller end cell, larger end cell)
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      for (int d = 0; d < 8; ++d) {
        // The part of the word still to be matched. With cells CH, A and T in a line, CHAT shrinks
        // to AT, then T, then nothing, and takes three cells.
        std::string_view rest = word;
        int c = column;
        int r = row;
        int cells = 0;
        while (!rest.empty() && c >= 0 && c < columns && r >= 0 && r < rows) {
          const std::string& cell = grid[static_cast<size_t>(c)][static_cast<size_t>(r)];
          // substr stops at the end of the word, so a cell longer than the rest simply does not
          // match. An empty cell would match anything and let a word run across a gap, so it ends
          // the walk.
          if (cell.empty() || rest.substr(0, cell.size()) != cell) break;
          rest.remove_prefix(cell.size());
          ++cells;
          c += kDirections[d].dx;
          r += kDirections[d].dy;
        }
        // Letters left over mean a mismatch or the edge of the grid. Zero cells with nothing left
        // over happens only for an empty word.
        if (!rest.empty() || cells == 0) continue;
        // Cells are numbered row by row. With 5 columns, three cells from column 1 row 0 going
        // down-right give first = 1 and last = 2 * 5 + 1 + 2 = 13. Read from the other end, the
        // numbers swap, and ordering them below gives the same pair. A word of one cell gives the
        // same pair in all eight directions, so it counts once per cell.
        const int first = row * columns + column;
        const int last = (row + kDirections[d].dy * (cells - 1)) * columns + column + kDirections[d].dx * (cells - 1);
        if (placements.emplace(std::min(first, last), std::max(first, last)).second) {
          found.push_back({column, row, d});
          // Stopping here keeps the work and the message short on a grid that repeats the same
          // letters.
          if (found.size() == kMaxReadings) return found;
        }
      }
    }
  }
  return found;
}

// A word that reads inside a longer word of the same board, forwards or backwards, reads on the
// longer word's cells: a drag along CATS ends at CAT (the checker takes the first unfound word the
// letters spell), and ANT inside ELEPHANT can be found there instead of where it was hidden.
void CheckContainment(const std::vector<std::string>& words, Report& report) {
  for (const std::string& inner : words) {
    // For TAC and CATS the reversed text CAT is found in CATS, so the pair is reported as reading
    // backwards.
    const std::string backwards(inner.rbegin(), inner.rend());
    for (const std::string& outer : words) {
      // Only a strictly longer word can hold another; this also keeps a word from being compared
      // with itself.
      if (inner.size() >= outer.size()) continue;
      const bool forwards = outer.find(inner) != std::string::npos;
      if (!forwards && outer.find(backwards) == std::string::npos) continue;
      report.Warning("word " + Quoted(inner), std::string("reads inside ") + Quoted(outer) +
                                                  (forwards ? "" : " backwards") +
                                                  ", so it can be found on that word's cells; no word of a board may "
                                                  "hold another");
    }
  }
}

// A number written as 10.0 is parsed as a floating-point value and is refused, although its value
// is whole.
bool IsWholeNumber(const Json& value) { return value.is_number_integer() || value.is_number_unsigned(); }

void CheckWords(const Json& json, const std::vector<std::vector<std::string>>* grid, int columns, int rows,
                Report& report) {
  if (!json.contains("SearchWords")) {
    report.Error("SearchWords", "the board has no word list");
    return;
  }
  const Json& words = json["SearchWords"];
  if (!words.is_array()) {
    report.Error("SearchWords", std::string("must be an array, not ") + TypeName(words));
    return;
  }
  if (words.empty()) {
    report.Error("SearchWords", "the word list is empty, so the board can never be completed");
    return;
  }
  std::set<std::string> seen;
  std::vector<std::string> listed;
  for (size_t i = 0; i < words.size(); ++i) {
    const Json& entry = words[i];
    const std::string where = Indexed("SearchWords", i);
    if (!entry.is_object()) {
      report.Error(where, std::string("a word entry must be an object, not ") + TypeName(entry));
      continue;
    }
    if (!entry.contains("Found") || !entry["Found"].is_boolean()) {
      report.Error(where, "Found must be true or false");
    } else if (entry["Found"].get<bool>()) {
      report.Warning(where, "Found is true in the asset; the game clears it when a scene starts");
    }
    if (!entry.contains("Word") || !entry["Word"].is_string()) {
      report.Error(where, "the entry has no Word string");
      continue;
    }
    const std::string& word = entry["Word"].get_ref<const std::string&>();
    if (word.empty()) {
      report.Error(where, "the word is empty");
      continue;
    }
    const std::string wordWhere = "word " + Quoted(word);
    if (!seen.insert(word).second) {
      report.Warning(wordWhere, "the word is listed again; it has to be found twice on the same letters");
    } else {
      listed.push_back(word);
    }
    if (grid == nullptr) continue;
    const std::vector<Reading> readings = Readings(*grid, columns, rows, word);
    if (readings.empty()) {
      report.Error(wordWhere,
                   "cannot be traced as a straight line in any of the eight directions, so the board can "
                   "never be completed");
      continue;
    }
    if (readings.size() > 1) {
      std::string places;
      for (const Reading& reading : readings) {
        places += (places.empty() ? "" : ", ") + CellName(reading.column, reading.row) + " going " +
                  kDirections[reading.direction].name;
      }
      const std::string times = std::to_string(readings.size()) + (readings.size() == kMaxReadings ? " or more" : "");
      report.Warning(wordWhere, "can be read " + times + " times: " + places);
    }
  }
  CheckContainment(listed, report);
}

void CheckBoard(std::string_view text, const Alphabet* alphabet, Report& report) {
  Json json;
  if (!Parse(text, json, report)) return;
  if (!json.is_object()) {
    report.Error("", std::string("a board must be a JSON object, not ") + TypeName(json));
    return;
  }
  if (!json.contains("timeInSeconds") || !json["timeInSeconds"].is_number()) {
    report.Error("timeInSeconds", "the time allowed must be a number of seconds");
  } else if (!(json["timeInSeconds"].get<double>() > 0)) {
    report.Error("timeInSeconds", "the time allowed must be more than 0 seconds");
  }
  int sides[2] = {0, 0};
  const char* sideNames[2] = {"Columns", "Rows"};
  for (int i = 0; i < 2; ++i) {
    const char* name = sideNames[i];
    if (!json.contains(name) || !IsWholeNumber(json[name])) {
      report.Error(name, "must be a whole number");
    } else if (json[name].get<long long>() < 1 || json[name].get<long long>() > kMaxBoardSide) {
      report.Error(name, "must be from 1 to " + std::to_string(kMaxBoardSide) + ", not " + json[name].dump());
    } else {
      sides[i] = json[name].get<int>();
    }
  }
  const int columns = sides[0];
  const int rows = sides[1];

  // The grid is traced only when its shape is whole; a broken shape is reported instead.
  bool shapeOk = columns > 0 && rows > 0;
  std::vector<std::vector<std::string>> grid;
  if (!json.contains("Board") || !json["Board"].is_array()) {
    report.Error("Board", "the board has no array of columns");
    shapeOk = false;
  } else {
    const Json& board = json["Board"];
    if (columns > 0 && board.size() != static_cast<size_t>(columns)) {
      report.Error("Board",
                   "has " + std::to_string(board.size()) + " columns, but Columns is " + std::to_string(columns));
      shapeOk = false;
    }
    for (size_t c = 0; c < board.size(); ++c) {
      const Json& column = board[c];
      const std::string where = "column " + std::to_string(c);
      grid.emplace_back();
      if (!column.is_object()) {
        report.Error(where, std::string("a column must be an object with Size and Row, not ") + TypeName(column));
        shapeOk = false;
        continue;
      }
      if (!column.contains("Size") || !IsWholeNumber(column["Size"])) {
        report.Error(where, "Size must be a whole number");
        shapeOk = false;
      } else if (rows > 0 && column["Size"].get<long long>() != rows) {
        report.Error(where, "Size is " + column["Size"].dump() + ", but Rows is " + std::to_string(rows));
        shapeOk = false;
      }
      if (!column.contains("Row") || !column["Row"].is_array()) {
        report.Error(where, "the column has no Row array of cells");
        shapeOk = false;
        continue;
      }
      const Json& cells = column["Row"];
      if (rows > 0 && cells.size() != static_cast<size_t>(rows)) {
        report.Error(where, "Row has " + std::to_string(cells.size()) + " cells, but Rows is " + std::to_string(rows));
        shapeOk = false;
      }
      for (size_t r = 0; r < cells.size(); ++r) {
        const std::string cellWhere = CellName(static_cast<int>(c), static_cast<int>(r));
        grid.back().emplace_back();
        if (!cells[r].is_string()) {
          report.Error(cellWhere, std::string("a cell must be a letter string, not ") + TypeName(cells[r]));
          continue;
        }
        const std::string& letter = cells[r].get_ref<const std::string&>();
        grid.back().back() = letter;
        if (letter.empty() || letter == " ") {
          report.Error(cellWhere, "the cell is blank; fill blank cells with random letters (the board generator does)");
          continue;
        }
        if (alphabet == nullptr) continue;
        for (int list = 1; list < 4; ++list) {
          const auto entry = alphabet->lists[list].find(letter);
          if (entry == alphabet->lists[list].end()) {
            report.Error(cellWhere, "letter " + Quoted(letter) + " has no entry in " + kLetterLists[list]);
          } else if (!entry->second) {
            report.Error(cellWhere, "letter " + Quoted(letter) + " has no sprite in " + kLetterLists[list]);
          }
        }
      }
    }
  }
  CheckWords(json, shapeOk ? &grid : nullptr, columns, rows, report);
}

// referenced is added to, not reset, so a board counts as used when any one of the catalogues
// names it.
void CheckCatalogue(std::string_view text, const std::set<std::string>& boards, std::set<std::string>& referenced,
                    Report& report) {
  Json json;
  if (!Parse(text, json, report)) return;
  if (!json.is_object() || !json.contains("data") || !json["data"].is_array()) {
    report.Error("data", "a catalogue must be an object with a data array of categories");
    return;
  }
  const Json& data = json["data"];
  if (data.empty()) {
    report.Error("data", "the catalogue has no categories");
    return;
  }
  std::set<std::string> names;
  for (size_t i = 0; i < data.size(); ++i) {
    const Json& record = data[i];
    // Starts as a position such as data[2] and changes to the category's name once that is read,
    // so a record without a name can still be located.
    std::string where = Indexed("data", i);
    if (!record.is_object()) {
      report.Error(where, std::string("a category must be an object, not ") + TypeName(record));
      continue;
    }
    // A missing or unusable name does not end the record's check; its boards are still resolved
    // and marked as used.
    if (!record.contains("categoryName") || !record["categoryName"].is_string()) {
      report.Error(where, "the category has no categoryName string");
    } else {
      const std::string& name = record["categoryName"].get_ref<const std::string&>();
      where = "category " + Quoted(name);
      std::string why;
      if (!IsUsableCategoryName(name, &why)) {
        report.Error(where, "the category name cannot name a progress file: it " + why);
      }
      if (!names.insert(name).second) {
        report.Warning(where, "the category is listed again; board choice takes the first, unlocking the last");
      }
    }
    if (!record.contains("boardData") || !record["boardData"].is_array()) {
      report.Error(where, "the category has no boardData array");
      continue;
    }
    const Json& list = record["boardData"];
    if (list.empty()) {
      report.Error(where, "the category has no boards");
      continue;
    }
    for (size_t b = 0; b < list.size(); ++b) {
      const std::string boardWhere = where + " " + Indexed("boardData", b);
      if (!list[b].is_string()) {
        report.Error(boardWhere, std::string("a board reference must be a path string, not ") + TypeName(list[b]));
        continue;
      }
      const std::string& path = list[b].get_ref<const std::string&>();
      // Paths are compared as exact strings, so a reference must be spelled just as the path given
      // to AddBoard.
      if (boards.count(path) == 0) {
        report.Error(boardWhere, "board " + Quoted(path) + " does not resolve to any board");
        continue;
      }
      referenced.insert(path);
    }
  }
}

}  // namespace

// An empty file or place is left out together with its separator, so a finding about the whole set
// reads "error: " and then the message.
std::string FormatContentFinding(const ContentFinding& finding) {
  std::string line = finding.severity == ContentSeverity::Error ? "error" : "warning";
  if (!finding.file.empty()) line += ": " + finding.file;
  if (!finding.where.empty()) line += ": " + finding.where;
  return line + ": " + finding.message;
}

void ContentChecker::AddAlphabet(std::string path, std::string_view text) {
  // The text is copied, so the caller's buffer need not live until Check.
  _alphabets.push_back({std::move(path), std::string(text)});
}

void ContentChecker::AddCatalogue(std::string path, std::string_view text) {
  _catalogues.push_back({std::move(path), std::string(text)});
}

void ContentChecker::AddBoard(std::string path, std::string_view text) {
  _boards.push_back({std::move(path), std::string(text)});
}

std::vector<ContentFinding> ContentChecker::Check() const {
  std::vector<ContentFinding> findings;
  // Sized in full at the start and never resized, so the pointer to its first element taken below
  // stays valid.
  std::vector<Alphabet> alphabets(_alphabets.size());
  for (size_t i = 0; i < _alphabets.size(); ++i) {
    Report report(findings, _alphabets[i].path);
    CheckAlphabet(_alphabets[i].text, report, alphabets[i]);
  }
  if (_alphabets.empty() && !_boards.empty()) {
    Report report(findings, "");
    report.Error("", "no alphabet was handed in, so the letters of the boards cannot be checked");
  }
  // Boards are checked against the first alphabet only; further ones are checked just for their
  // own faults.
  const Alphabet* alphabet = alphabets.empty() ? nullptr : &alphabets.front();
  std::set<std::string> boardPaths;
  for (const Source& board : _boards) {
    Report report(findings, board.path);
    // A board handed in twice is still checked each time, so its findings appear twice.
    if (!boardPaths.insert(board.path).second) report.Warning("", "the board was handed in twice");
    CheckBoard(board.text, alphabet, report);
  }
  std::set<std::string> referenced;
  for (const Source& catalogue : _catalogues) {
    Report report(findings, catalogue.path);
    CheckCatalogue(catalogue.text, boardPaths, referenced, report);
  }
  // With no catalogue at all, every board would count as unplayed, so the check is skipped.
  if (!_catalogues.empty()) {
    // The set holds each path once, so a board handed in twice gets one warning here, and the
    // warnings come in sorted order.
    for (const std::string& path : boardPaths) {
      if (referenced.count(path) == 0) {
        Report report(findings, path);
        report.Warning("", "no catalogue plays this board");
      }
    }
  }
  return findings;
}
