// wordhunt-meanings: picks one short meaning per word of the word lists from WordNet 3.0 (the
// Debian package wordnet-base) and writes content/definitions.json, the word-info window's texts.
//
//   wordhunt-meanings [--check] [--report] [--wordnet DIR] SENSES CONTENT_DIR
//
// For each word of content/words/<Category>.txt it takes the first WordNet sense (WordNet lists
// them most frequent first) whose lexicographer file suits the category -- an animal for Bird, a
// location for City, a food for Dish -- and keeps the definition part of its gloss (up to the
// first ';'), with its first letter in capitals. SENSES, the reviewed choices, can name another
// sense ("CRANE noun 5"), shorten a sense by leaving words out ("SHARK noun 1 ~ Any of numerous
// ... fishes", checked to keep only the sense's own words, in order), give a reviewed meaning of
// the editor's own where WordNet has no sense of the thing ("ERIS = A dwarf planet ...") or no
// meaning at all ("ANNA - a given name"); a word with no suitable sense, or whose definition is
// longer than kLongest letters, is left without a meaning and listed. --check writes nothing and
// fails when the file differs from what it would write.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

constexpr size_t kLongest = 130;

constexpr const char* kUsage =
    "usage: wordhunt-meanings [--check] [--report] [--wordnet DIR] SENSES CONTENT_DIR\n"
    "       wordhunt-meanings --senses [--wordnet DIR] WORD...   (every sense, for review)\n";

// The lexicographer files of WordNet 3.0, by number (lexnames(5WN)).
constexpr const char* kLexNames[] = {"adj.all",          "adj.pert",           "adv.all",
                                     "noun.Tops",        "noun.act",           "noun.animal",
                                     "noun.artifact",    "noun.attribute",     "noun.body",
                                     "noun.cognition",   "noun.communication", "noun.event",
                                     "noun.feeling",     "noun.food",          "noun.group",
                                     "noun.location",    "noun.motive",        "noun.object",
                                     "noun.person",      "noun.phenomenon",    "noun.plant",
                                     "noun.possession",  "noun.process",       "noun.quantity",
                                     "noun.relation",    "noun.shape",         "noun.state",
                                     "noun.substance",   "noun.time",          "verb.body",
                                     "verb.change",      "verb.cognition",     "verb.communication",
                                     "verb.competition", "verb.consumption",   "verb.contact",
                                     "verb.creation",    "verb.emotion",       "verb.motion",
                                     "verb.perception",  "verb.possession",    "verb.social",
                                     "verb.stative",     "verb.weather",       "adj.ppl"};

// The kinds of sense that fit each category, in order of preference.
const std::map<std::string, std::vector<std::string>> kFitting = {
    {"Bird", {"noun.animal"}},
    {"Mammal", {"noun.animal"}},
    {"Fish", {"noun.animal", "noun.food"}},
    {"Reptile", {"noun.animal"}},
    {"Tree", {"noun.plant"}},
    {"Fruit", {"noun.food", "noun.plant"}},
    {"Vegitable", {"noun.food", "noun.plant"}},
    {"Dish", {"noun.food"}},
    {"Color", {"noun.attribute", "adj.all"}},
    {"Car", {"noun.artifact", "noun.substance"}},
    {"City", {"noun.location"}},
    {"Country", {"noun.location"}},
    {"Planet", {"noun.object", "noun.artifact", "noun.phenomenon", "noun.event", "noun.person", "noun.group"}},
    {"Sport", {"noun.act"}},
    {"Hobbies", {"noun.act", "noun.artifact"}},
    {"Job", {"noun.person"}},
    {"Name", {}},
    {"Book", {"noun.communication", "noun.artifact", "noun.person"}},
    {"Movie", {"noun.communication", "noun.artifact", "noun.person", "noun.group", "noun.act"}},
    {"Show", {"noun.communication", "noun.act", "noun.person", "noun.artifact", "noun.event", "noun.time"}},
    {"Paintings",
     {"noun.artifact", "noun.communication", "noun.substance", "noun.person", "noun.attribute", "noun.act",
      "noun.cognition"}},
    {"History",
     {"noun.person", "noun.group", "noun.artifact", "noun.time", "noun.location", "noun.communication", "noun.act",
      "noun.state"}},
    {"Skills",
     {"noun.act", "noun.cognition", "noun.attribute", "verb.motion", "verb.creation", "verb.contact",
      "verb.communication", "verb.social", "verb.cognition", "verb.change", "verb.consumption"}},
};

// Words a definition of the category should mention, tried before any other fitting sense: a tree
// rather than its wood, a fish rather than its flesh.
const std::map<std::string, std::vector<std::string>> kMentions = {
    {"Tree", {"tree", "trees", "shrub"}},
    {"Car", {"car", "vehicle", "automobile", "automobiles", "engine", "motor"}},
    {"City", {"city", "capital", "port"}},
};

// Words that mark a sense about something else than the category means: a tree's wood.
const std::map<std::string, std::vector<std::string>> kAvoid = {
    {"Tree", {"wood", "hardwood", "heartwood", "fruit", "bark"}},
};

// A definition that uses one of these words is not shown to a family audience (whole words,
// case ignored); neither are definitions that label a country's politics.
const std::set<std::string> kUnfit = {"murder",    "murders",    "kill",    "kills",  "killed", "killing",
                                      "corpse",    "corpses",    "sex",     "sexual", "bomb",   "bombs",
                                      "mortal",    "slaughter",  "torture", "blood",  "bloody", "communist",
                                      "socialist", "theocratic", "hell"};

const char* const kParts[] = {"noun", "verb", "adj"};

struct Sense {
  std::string part;  // noun, verb, adj
  int number = 0;    // 1-based within the part, in WordNet's order
  std::string lexName;
  std::string definition;
};

struct Choice {
  std::string part;  // empty: no meaning, or the editor's own text
  int number = 0;
  std::string reason;  // why there is none
  std::string text;    // the shortened sense, or the editor's own meaning
};

bool Read(const fs::path& path, std::string& text) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream buffer;
  buffer << file.rdbuf();
  text = buffer.str();
  return true;
}

std::string Lower(std::string text) {
  for (char& ch : text) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  return text;
}

class WordNet {
 public:
  bool Load(const fs::path& folder, std::string& error) {
    for (const char* part : kParts) {
      std::string index;
      std::string data;
      const std::string suffix = std::string(".") + part;
      if (!Read(folder / ("index" + suffix), index) || !Read(folder / ("data" + suffix), data)) {
        error = "cannot read WordNet's index" + suffix + " and data" + suffix + " in " + folder.string();
        return false;
      }
      _data[part] = std::move(data);
      std::istringstream lines(index);
      for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == ' ') continue;  // the licence header
        std::istringstream fields(line);
        std::string lemma, pos;
        int synsets = 0, pointers = 0;
        fields >> lemma >> pos >> synsets >> pointers;
        for (int i = 0; i < pointers; ++i) fields >> pos;
        int senses = 0, tagged = 0;
        fields >> senses >> tagged;
        std::vector<long> offsets;
        for (long offset = 0; static_cast<int>(offsets.size()) < synsets && fields >> offset;)
          offsets.push_back(offset);
        _index[part][lemma] = std::move(offsets);
      }
    }
    return true;
  }

  std::vector<Sense> Senses(const std::string& word) const {
    std::vector<Sense> senses;
    const std::string lemma = Lower(word);
    for (const char* part : kParts) {
      const auto& index = _index.at(part);
      auto found = index.find(lemma);
      if (found == index.end()) continue;
      int number = 0;
      for (long offset : found->second) {
        Sense sense;
        sense.part = part;
        sense.number = ++number;
        const std::string& data = _data.at(part);
        const size_t end = data.find('\n', static_cast<size_t>(offset));
        const std::string line = data.substr(static_cast<size_t>(offset), end - static_cast<size_t>(offset));
        std::istringstream fields(line);
        long ownOffset = 0;
        int lexFile = 0;
        fields >> ownOffset >> lexFile;
        if (lexFile >= 0 && lexFile < static_cast<int>(std::size(kLexNames))) sense.lexName = kLexNames[lexFile];
        const size_t bar = line.find(" | ");
        std::string gloss = bar == std::string::npos ? "" : line.substr(bar + 3);
        gloss = gloss.substr(0, gloss.find(';'));
        while (!gloss.empty() && (gloss.back() == ' ' || gloss.back() == '\r')) gloss.pop_back();
        if (!gloss.empty() && gloss[0] >= 'a' && gloss[0] <= 'z') gloss[0] = static_cast<char>(gloss[0] - 'a' + 'A');
        sense.definition = gloss;
        senses.push_back(std::move(sense));
      }
    }
    return senses;
  }

 private:
  std::map<std::string, std::map<std::string, std::vector<long>>> _index;
  std::map<std::string, std::string> _data;
};

std::vector<std::string> WordsOf(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char ch : text + " ") {
    if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')) {
      word += static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  return words;
}

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// A shortened sense may only leave words out: its words are the sense's own words, in order.
bool LeavesWordsOut(const std::string& shortened, const std::string& definition) {
  const std::vector<std::string> words = WordsOf(definition);
  size_t at = 0;
  for (const std::string& word : WordsOf(shortened)) {
    while (at < words.size() && words[at] != word) ++at;
    if (at == words.size()) return false;
    ++at;
  }
  return true;
}

bool Mentions(const std::string& definition, const std::vector<std::string>& wanted) {
  for (const std::string& word : WordsOf(definition)) {
    if (std::find(wanted.begin(), wanted.end(), word) != wanted.end()) return true;
  }
  return false;
}

bool Unfit(const std::string& definition) {
  for (const std::string& word : WordsOf(definition)) {
    if (kUnfit.count(word) != 0) return true;
  }
  return false;
}

// "WORD noun 3" picks a sense, "WORD - reason" leaves the word without a meaning.
bool ReadChoices(const std::string& text, std::map<std::string, Choice>& choices, std::string& error) {
  std::istringstream lines(text);
  int lineNumber = 0;
  for (std::string line; std::getline(lines, line);) {
    ++lineNumber;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string word, part;
    fields >> word >> part;
    Choice choice;
    if (part == "=") {
      std::getline(fields, choice.text);
      choice.text = Trim(choice.text);
      if (choice.text.empty()) {
        error = "line " + std::to_string(lineNumber) + ": a meaning of one's own needs its text";
        return false;
      }
    } else if (part == "-") {
      std::getline(fields, choice.reason);
      if (choice.reason.find_first_not_of(' ') == std::string::npos) {
        error = "line " + std::to_string(lineNumber) + ": a word left without a meaning needs a reason";
        return false;
      }
    } else if (part == "noun" || part == "verb" || part == "adj") {
      choice.part = part;
      if (!(fields >> choice.number) || choice.number < 1) {
        error = "line " + std::to_string(lineNumber) + ": a sense number from 1 is needed";
        return false;
      }
      std::string tilde;
      if (fields >> tilde) {
        std::getline(fields, choice.text);
        choice.text = Trim(choice.text);
        if (tilde != "~" || choice.text.empty()) {
          error = "line " + std::to_string(lineNumber) + ": after the sense number only \"~ shortened text\"";
          return false;
        }
      }
    } else {
      error = "line " + std::to_string(lineNumber) +
              ": want WORD noun|verb|adj N [~ shortened text], WORD = own text or WORD - reason";
      return false;
    }
    if (!choices.emplace(word, choice).second) {
      error = "line " + std::to_string(lineNumber) + ": " + word + " is chosen twice";
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  bool check = false;
  bool report = false;
  bool showSenses = false;  // review aid: every sense of the words named after the options
  fs::path wordnet = "/usr/share/wordnet";
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--check") {
      check = true;
    } else if (arg == "--report") {
      report = true;
    } else if (arg == "--senses") {
      showSenses = true;
    } else if (arg == "--wordnet" && i + 1 < argc) {
      wordnet = argv[++i];
    } else if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (!arg.empty() && arg[0] == '-') {
      std::fprintf(stderr, "wordhunt-meanings: unknown option %s\n%s", arg.c_str(), kUsage);
      return 64;
    } else {
      positional.push_back(arg);
    }
  }
  std::string error;
  WordNet net;
  if (showSenses) {
    if (!net.Load(wordnet, error)) {
      std::fprintf(stderr, "wordhunt-meanings: %s\n", error.c_str());
      return 1;
    }
    for (const std::string& word : positional) {
      for (const Sense& sense : net.Senses(word)) {
        std::printf("%-12s %s %d %-18s %s\n", word.c_str(), sense.part.c_str(), sense.number, sense.lexName.c_str(),
                    sense.definition.c_str());
      }
    }
    return 0;
  }
  if (positional.size() != 2) {
    std::fputs(kUsage, stderr);
    return 64;
  }
  const fs::path sensesPath = positional[0];
  const fs::path root = positional[1];

  if (!net.Load(wordnet, error)) {
    std::fprintf(stderr, "wordhunt-meanings: %s (install the Debian package wordnet-base)\n", error.c_str());
    return 1;
  }
  std::string sensesText;
  std::map<std::string, Choice> choices;
  if (!Read(sensesPath, sensesText) || !ReadChoices(sensesText, choices, error)) {
    std::fprintf(stderr, "wordhunt-meanings: %s: %s\n", sensesPath.string().c_str(),
                 error.empty() ? "cannot read" : error.c_str());
    return 1;
  }

  nlohmann::ordered_json meanings = nlohmann::ordered_json::object();
  std::map<std::string, std::string> sorted;
  std::vector<std::string> without;
  std::set<std::string> listed;
  int failures = 0;
  for (const auto& [category, fitting] : kFitting) {
    std::string text;
    if (!Read(root / "words" / (category + ".txt"), text)) {
      std::fprintf(stderr, "wordhunt-meanings: cannot read the %s word list\n", category.c_str());
      return 1;
    }
    std::istringstream lines(text);
    for (std::string word; std::getline(lines, word);) {
      if (word.empty() || word[0] == '#') continue;
      listed.insert(word);
      const std::vector<Sense> senses = net.Senses(word);
      const Sense* chosen = nullptr;
      std::string why;
      auto choice = choices.find(word);
      Sense own;  // a shortened sense, or the editor's own meaning
      if (choice != choices.end() && choice->second.part.empty() && !choice->second.text.empty()) {
        own.part = "=";
        own.lexName = "reviewed";
        own.definition = choice->second.text;
        chosen = &own;
      } else if (choice != choices.end() && choice->second.part.empty()) {
        why = choice->second.reason.substr(choice->second.reason.find_first_not_of(' '));
      } else if (choice != choices.end()) {
        for (const Sense& sense : senses) {
          if (sense.part == choice->second.part && sense.number == choice->second.number) chosen = &sense;
        }
        if (!chosen) {
          std::fprintf(stderr, "wordhunt-meanings: %s has no %s sense %d\n", word.c_str(), choice->second.part.c_str(),
                       choice->second.number);
          ++failures;
          continue;
        }
        if (!choice->second.text.empty()) {
          if (!LeavesWordsOut(choice->second.text, chosen->definition)) {
            std::fprintf(stderr, "wordhunt-meanings: the shortened sense of %s has words its %s sense %d lacks\n",
                         word.c_str(), chosen->part.c_str(), chosen->number);
            ++failures;
            continue;
          }
          own = *chosen;
          own.definition = choice->second.text;
          chosen = &own;
        }
      } else {
        // Fitting kinds in order of preference; within a kind, a sense that mentions what the
        // category is about, then any other; never one too long or unfit to show.
        auto usable = [](const Sense& sense) {
          return sense.definition.size() <= kLongest && !Unfit(sense.definition);
        };
        static const std::vector<std::string> kNone;
        auto mentions = kMentions.find(category);
        auto avoid = kAvoid.find(category);
        const std::vector<std::string>& wanted = mentions == kMentions.end() ? kNone : mentions->second;
        const std::vector<std::string>& unwanted = avoid == kAvoid.end() ? kNone : avoid->second;
        // Pass 0: mentions the category's words and none it avoids; 1: avoids them; 2: any.
        for (int pass = 0; pass < 3 && !chosen; ++pass) {
          for (const std::string& kind : fitting) {
            for (const Sense& sense : senses) {
              if (chosen || sense.lexName != kind || !usable(sense)) continue;
              if (pass == 0 && (wanted.empty() || !Mentions(sense.definition, wanted))) continue;
              if (pass < 2 && Mentions(sense.definition, unwanted)) continue;
              chosen = &sense;
            }
          }
        }
        if (!chosen) why = senses.empty() ? "not in WordNet" : "no short, fitting sense";
      }
      if (chosen && (chosen->definition.size() > kLongest || Unfit(chosen->definition))) {
        std::fprintf(stderr, "wordhunt-meanings: the chosen sense of %s is too long or unfit to show\n", word.c_str());
        ++failures;
        continue;
      }
      if (chosen) {
        sorted[word] = chosen->definition;
        if (report) {
          std::printf("%-10s %-13s %s %d %-18s %s\n", category.c_str(), word.c_str(), chosen->part.c_str(),
                      chosen->number, chosen->lexName.c_str(), chosen->definition.c_str());
        }
      } else {
        without.push_back(word + " " + category + ": " + why);
        if (report) std::printf("%-10s %-13s -      %s\n", category.c_str(), word.c_str(), why.c_str());
      }
    }
  }
  for (const auto& [word, choice] : choices) {
    if (listed.count(word) == 0) {
      std::fprintf(stderr, "wordhunt-meanings: %s chooses a sense for %s, which no list has\n",
                   sensesPath.string().c_str(), word.c_str());
      ++failures;
    }
  }
  if (failures > 0) return 1;

  std::string out = "{";
  bool first = true;
  for (const auto& [word, definition] : sorted) {
    out += first ? "\n  " : ",\n  ";
    first = false;
    out += nlohmann::json(word).dump() + ": " + nlohmann::json(definition).dump();
  }
  out += "\n}\n";
  // The words shown without a meaning, with the reason, for the next review.
  std::string list = "# Words of the lists shown without a meaning (written by wordhunt-meanings; do not edit).\n";
  for (const std::string& line : without) list += line + "\n";
  const std::vector<std::pair<fs::path, std::string>> outputs = {
      {root / "definitions.json", out}, {sensesPath.parent_path() / "without_meaning.txt", list}};
  std::printf("%zu words with a meaning, %zu without\n", sorted.size(), without.size());
  int differences = 0;
  for (const auto& [target, text] : outputs) {
    std::string old;
    if (Read(target, old) && old == text) continue;
    if (check) {
      std::printf("differs: %s\n", target.string().c_str());
      ++differences;
      continue;
    }
    std::ofstream file(target, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (!file) {
      std::fprintf(stderr, "wordhunt-meanings: cannot write %s\n", target.string().c_str());
      return 1;
    }
  }
  return differences == 0 ? 0 : 1;
}
