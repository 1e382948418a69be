#include "tools/boardgen/ContentPlan.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "tools/boardgen/BoardGen.h"

namespace boardgen {

namespace {

using Json = nlohmann::json;

// A board that cannot hide its words with one seed usually can with another; these are the
// further seeds tried, each a fixed step from the last, so the result stays reproducible.
constexpr int kSeedAttempts = 64;
// Boards of one category start from neighbouring seeds (seed * 100 + index), so a step of 1 would
// make board 0 retry with the seed of board 1.
constexpr uint64_t kSeedStep = 7919;

// Strips '\r' too, so a list saved with Windows line ends gives the same words. Text of blanks
// alone gives an empty string.
std::string Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return "";
  const size_t last = text.find_last_not_of(" \t\r");
  return std::string(text.substr(first, last - first + 1));
}

// The longest word the board can hide in one of its allowed directions.
int LongestFit(int columns, int rows, uint32_t directions, int cap) {
  int longest = 0;
  for (int d = 0; d < 8; ++d) {
    if ((directions & (1u << d)) == 0) continue;
    const int dx = kDirections[d].dx;
    const int dy = kDirections[d].dy;
    // A diagonal runs out at the shorter side, a straight line at the side it follows: on 6
    // columns by 14 rows, right allows 6 letters, down 14 and a diagonal 6.
    const int fit = dx != 0 && dy != 0 ? std::min(columns, rows) : dx != 0 ? columns : rows;
    longest = std::max(longest, fit);
  }
  // A cap of 0 means no cap. A cap above what the board holds changes nothing, since the smaller
  // of the two wins.
  return cap > 0 ? std::min(longest, cap) : longest;
}

bool FitsBoard(const std::string& word, const std::vector<std::string>& chosen, int longest) {
  if (static_cast<int>(word.size()) > longest) return false;
  for (const std::string& other : chosen) {
    // The equality test is needed beside ReadsInside, which returns false for two equal words.
    // Both orders are asked because the new word may be the longer or the shorter one.
    if (other == word || ReadsInside(word, other) || ReadsInside(other, word)) return false;
  }
  return true;
}

// splitmix64, as the generator uses, for the mixed modes' word order.
uint64_t Mix(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Written out instead of using std::hash, whose values may differ between standard libraries and
// would change the word order of the mixed modes. The cast to unsigned char keeps a byte above 127
// from being sign-extended into the upper bits.
uint64_t NameHash(std::string_view name) {
  uint64_t hash = 0xCBF29CE484222325ull;  // FNV-1a
  for (char ch : name) hash = (hash ^ static_cast<unsigned char>(ch)) * 0x100000001B3ull;
  return hash;
}

struct BoardShape {
  int columns = 0;
  int rows = 0;
  int words = 0;
  int longest = 0;  // longest word to hide; 0 for as long as the board allows
  uint32_t directions = 0;
  std::vector<std::string> from;  // mixed modes: the categories the words come from
};

class Builder {
 public:
  Builder(const std::map<std::string, std::vector<std::string>>& lists, BuiltContent& out) : _lists(lists), _out(out) {}

  void Mode(const Json& mode) {
    const std::string name = mode.value("name", "");
    const std::string kind = mode.value("kind", "");
    const std::string catalogue = mode.value("catalogue", "");
    if (name.empty() || catalogue.empty()) return Error("a mode needs a name and a catalogue path");
    TimeRule time;
    if (mode.contains("time")) {
      const Json& t = mode["time"];
      time.base = t.value("base", 0.0);
      time.perWord = t.value("perWord", 0.0);
      time.perCell = t.value("perCell", 0.0);
      time.roundTo = t.value("roundTo", 5.0);
    }
    std::vector<BoardShape> shapes;
    for (const Json& b : mode.value("boards", Json::array())) {
      BoardShape shape;
      shape.columns = b.value("columns", 0);
      shape.rows = b.value("rows", 0);
      shape.words = b.value("words", 0);
      shape.longest = b.value("longest", 0);
      if (!DirectionMask(b.value("directions", std::vector<std::string>{}), shape.directions)) {
        return Error(name + ": a board names no directions or an unknown one");
      }
      shape.from = b.value("from", std::vector<std::string>{});
      if (shape.columns < 1 || shape.rows < 1 || shape.words < 1)
        return Error(name + ": a board needs a size and words");
      shapes.push_back(std::move(shape));
    }
    if (shapes.empty()) return Error(name + ": the mode has no boards");

    std::vector<std::pair<std::string, std::vector<std::string>>> records;  // category -> board paths
    if (kind == "categories") {
      for (const Json& category : mode.value("categories", Json::array())) {
        const std::string categoryName = category.value("name", "");
        const uint64_t seed = category.value("seed", uint64_t{0});
        auto list = _lists.find(categoryName);
        if (list == _lists.end() || list->second.empty()) {
          Error(name + ": category " + categoryName + " has no word list");
          continue;
        }
        records.push_back({categoryName, {}});
        std::deque<std::string> queue(list->second.begin(), list->second.end());
        std::vector<std::string> firstUses;  // the list's words in the order the boards first took them
        for (size_t i = 0; i < shapes.size(); ++i) {
          const BoardShape& shape = shapes[i];
          std::vector<std::string> words;
          const int longest = LongestFit(shape.columns, shape.rows, shape.directions, shape.longest);
          // Take the next unused words that fit. Only once every word of the list has been used
          // does it start again; a word left over that this board cannot take would repeat another
          // word before its own turn, which the plan must avoid.
          auto take = [&] {
            for (auto it = queue.begin(); it != queue.end() && static_cast<int>(words.size()) < shape.words;) {
              if (FitsBoard(*it, words, longest)) {
                words.push_back(*it);
                if (firstUses.size() < list->second.size()) firstUses.push_back(*it);
                it = queue.erase(it);
              } else {
                ++it;
              }
            }
          };
          take();
          if (static_cast<int>(words.size()) < shape.words) {
            if (!queue.empty()) {
              Error(name + " " + categoryName + " board " + std::to_string(i) + ": " + queue.front() +
                    " is still unused, but does not fit the board, so a word would repeat before the list is used up");
            }
            // A list too short for the boards starts again with the word met longest ago, so each
            // repeat is as far from its first showing as the list allows.
            queue.assign(firstUses.begin(), firstUses.end());
            take();
          }
          std::vector<std::string> sources(words.size(), categoryName);
          records.back().second.push_back(
              MakeBoard(name, categoryName, static_cast<int>(i), shape, seed * 100 + i, time, words, sources));
        }
      }
    } else if (kind == "mixed") {
      const uint64_t seed = mode.value("seed", uint64_t{0});
      records.push_back({name, {}});
      std::map<std::string, std::deque<std::string>> queues;
      for (size_t i = 0; i < shapes.size(); ++i) {
        const BoardShape& shape = shapes[i];
        if (shape.from.empty()) {
          Error(name + ": board " + std::to_string(i) + " names no categories to draw from");
          continue;
        }
        const int longest = LongestFit(shape.columns, shape.rows, shape.directions, shape.longest);
        std::vector<std::string> words, sources;
        // Round robin over the board's categories, each list in its own seeded order, no word twice
        // in the mode.
        for (size_t k = 0; static_cast<int>(words.size()) < shape.words && k < shape.from.size() * 64; ++k) {
          const std::string& from = shape.from[k % shape.from.size()];
          std::deque<std::string>& queue = Queue(queues, from, seed);
          auto it = std::find_if(queue.begin(), queue.end(),
                                 [&](const std::string& w) { return FitsBoard(w, words, longest); });
          if (it == queue.end()) continue;
          words.push_back(*it);
          sources.push_back(from);
          queue.erase(it);
        }
        records.back().second.push_back(
            MakeBoard(name, name, static_cast<int>(i), shape, seed * 100 + i, time, words, sources));
      }
    } else {
      return Error(name + ": kind must be \"categories\" or \"mixed\"");
    }
    _out.files[catalogue] = CatalogueText(records);
  }

 private:
  // Creates a category's queue on first use and returns the same one afterwards, so words taken
  // for one board are gone for the next. The reference stays valid while other categories are
  // added, as std::map does not move its elements. An unknown category leaves an empty queue
  // behind, so its error is reported once per mode.
  std::deque<std::string>& Queue(std::map<std::string, std::deque<std::string>>& queues, const std::string& category,
                                 uint64_t seed) {
    auto found = queues.find(category);
    if (found != queues.end()) return found->second;
    std::deque<std::string>& queue = queues[category];
    auto list = _lists.find(category);
    if (list == _lists.end()) {
      Error("no word list for category " + category);
      return queue;
    }
    std::vector<std::string> words = list->second;
    uint64_t state = seed ^ NameHash(category);
    // Fisher-Yates from the back, written out because the order std::shuffle gives is not fixed by
    // the standard. Mixing the category name into the state gives each list its own sequence under
    // one mode seed. A list of 0 or 1 words skips the loop.
    for (size_t i = words.size(); i > 1; --i) std::swap(words[i - 1], words[Mix(state) % i]);
    queue.assign(words.begin(), words.end());
    return queue;
  }

  std::string MakeBoard(const std::string& mode, const std::string& category, int index, const BoardShape& shape,
                        uint64_t seed, const TimeRule& time, const std::vector<std::string>& words,
                        const std::vector<std::string>& sources) {
    const std::string path = "boards/" + category + "/" + category + "_" + std::to_string(index) + ".json";
    if (static_cast<int>(words.size()) < shape.words) {
      Error(path + ": only " + std::to_string(words.size()) + " of " + std::to_string(shape.words) +
            " words fit the board from the lists");
      return path;
    }
    Request request;
    request.category = category;
    request.columns = shape.columns;
    request.rows = shape.rows;
    request.words = words;
    request.directions = shape.directions;
    Board board;
    bool hidden = false;
    for (int attempt = 0; attempt < kSeedAttempts && !hidden; ++attempt) {
      request.seed = seed + static_cast<uint64_t>(attempt) * kSeedStep;
      hidden = _generator.Generate(request, board);
    }
    if (!hidden) {
      std::string list;
      for (const std::string& word : words) list += " " + word;
      Error(path + ": no seed hid every word of" + list + " (" + board.unplaced.front().word + ": " +
            board.unplaced.front().reason + ")");
      return path;
    }
    BuiltBoard built;
    built.mode = mode;
    built.category = category;
    built.index = index;
    built.path = path;
    built.columns = shape.columns;
    built.rows = shape.rows;
    built.directions = shape.directions;
    built.seed = request.seed;
    built.timeInSeconds = time.For(static_cast<int>(words.size()), shape.columns * shape.rows);
    built.words = words;
    built.sources = sources;
    _out.files[path] = FormatBoardJson(ToJson(board, built.timeInSeconds));
    _out.boards.push_back(std::move(built));
    return path;
  }

  // Lays the text out by hand to keep one record a line, such as {"categoryName": "Bird",
  // "boardData": ["boards/Bird/Bird_0.json"]}. Names and paths still go through Json::dump, which
  // adds the quotes and escapes.
  static std::string CatalogueText(const std::vector<std::pair<std::string, std::vector<std::string>>>& records) {
    std::string text = "{\n  \"data\": [";
    for (size_t i = 0; i < records.size(); ++i) {
      text += i == 0 ? "\n    " : ",\n    ";
      text += "{\"categoryName\": " + Json(records[i].first).dump() + ", \"boardData\": [";
      for (size_t b = 0; b < records[i].second.size(); ++b) {
        text += (b == 0 ? "" : ", ") + Json(records[i].second[b]).dump();
      }
      text += "]}";
    }
    return text + "\n  ]\n}\n";
  }

  void Error(std::string message) { _out.errors.push_back(std::move(message)); }

  const std::map<std::string, std::vector<std::string>>& _lists;
  BuiltContent& _out;
  Generator _generator;
};

}  // namespace

std::vector<std::string> ParseWordList(std::string_view text) {
  std::vector<std::string> words;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string line = Trim(text.substr(0, end));
    // The last line may lack a newline; the whole rest is then removed, which ends the loop.
    // Adding 1 to npos would wrap to 0 and remove nothing.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == '#') continue;
    words.push_back(line);
  }
  return words;
}

bool ReadsInside(std::string_view inner, std::string_view outer) {
  // An empty inner word is refused here because find would report it in any text.
  if (inner.empty() || inner == outer || inner.size() > outer.size()) return false;
  if (outer.find(inner) != std::string_view::npos) return true;
  const std::string backwards(inner.rbegin(), inner.rend());
  return outer.find(backwards) != std::string_view::npos;
}

double TimeRule::For(int words, int cells) const {
  const double raw = base + perWord * words + perCell * cells;
  // 101.8 in steps of 5 is 20.36 steps, rounded up to 21, so 105. The small subtraction keeps a
  // sum that lands a hair above a multiple through floating-point error from gaining a whole step.
  // A roundTo of 0 or less turns rounding off and avoids the division.
  return roundTo > 0 ? std::ceil(raw / roundTo - 1e-9) * roundTo : raw;
}

BuiltContent BuildContent(const nlohmann::json& plan, const std::map<std::string, std::vector<std::string>>& lists) {
  BuiltContent out;
  Builder builder(lists, out);
  // The order matters: operator[] on a const object must not be asked for a missing key, so
  // contains comes first.
  if (!plan.is_object() || !plan.contains("modes") || !plan["modes"].is_array()) {
    out.errors.push_back("the plan must be an object with a modes array");
    return out;
  }
  for (const Json& mode : plan["modes"]) {
    if (!mode.is_object()) {
      out.errors.push_back("a mode must be an object");
      continue;
    }
    // The json library throws when a value has the wrong type. Catching per mode lets the later
    // modes still be built; boards the failed mode had already finished stay in the output beside
    // the error.
    try {
      builder.Mode(mode);
    } catch (const Json::exception& error) {
      out.errors.push_back(std::string("a mode of the plan has a value of the wrong type: ") + error.what());
    }
  }
  return out;
}

}  // namespace boardgen
