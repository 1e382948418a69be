// Tests of the shipped word lists and of the boards the plan makes from them: every category has
// a list of real, correctly spelled words (checked against the wamerican-large dictionary, with a
// short reviewed allow-list), and the boards grow as the plan promises, never repeat a word of a
// category before its list is used up, and never hide one word inside another.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "tools/boardgen/BoardGen.h"
#include "tools/boardgen/ContentPlan.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = WORDHUNT_SOURCE_ROOT;
// The dictionary of the Debian package wamerican-large (scripts/deps.sh installs it).
const fs::path kDictionary = "/usr/share/dict/american-english-large";

// The category names the game knows pictures for, in their table order.
const std::vector<std::string> kCategories = {"Bird",   "Book",   "Car",   "City",      "Color",    "Country",
                                              "Dish",   "Fish",   "Fruit", "History",   "Hobbies",  "Job",
                                              "Mammal", "Movie",  "Name",  "Paintings", "Planet",   "Reptile",
                                              "Show",   "Skills", "Sport", "Tree",      "Vegitable"};

// A file that cannot be opened reads as empty text, with no error of its own: a missing word list
// shows up as a list of 0 words, a missing plan as a JSON parse error.
std::string Read(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::map<std::string, std::vector<std::string>> Lists() {
  std::map<std::string, std::vector<std::string>> lists;
  for (const std::string& category : kCategories) {
    lists[category] = boardgen::ParseWordList(Read(kRoot / "content/words" / (category + ".txt")));
  }
  return lists;
}

// Changes only A to Z, whatever the locale; bytes of accented letters pass through as they are.
std::string Lower(std::string text) {
  for (char& ch : text) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  return text;
}

// One line of the allow-list: category, word, then the rest of the line as the reason. The reason
// keeps the blank that separates it from the word, and that blank counts towards its length.
struct Allowed {
  std::string category;
  std::string word;
  std::string reason;
};

std::vector<Allowed> AllowList() {
  std::vector<Allowed> entries;
  std::istringstream lines(Read(kRoot / "content/words/allowed.txt"));
  for (std::string line; std::getline(lines, line);) {
    // Lines are not trimmed here, so '#' marks a comment only in the first column.
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    Allowed entry;
    fields >> entry.category >> entry.word;
    std::getline(fields, entry.reason);
    entries.push_back(entry);
  }
  return entries;
}

// The ten Casual boards of a category hold 95 words, so a list of 95 lets no board repeat a word.
constexpr size_t kWordsOfTenBoards = 95;
// Categories whose plain words the language does not hold 95 of, with the reason; their last
// boards repeat the words shown longest ago.
const std::map<std::string, std::string> kShortLists = {
    {"Reptile", "about 70 plain names of reptiles and dinosaurs; the rest are scientific or not in the dictionary"},
};

TEST(WordLists, EveryCategoryHas95WordsOfThreeToTwelveLettersAndNoWordTwice) {
  std::map<std::string, std::string> home;  // word -> the category that lists it
  for (const auto& [category, words] : Lists()) {
    SCOPED_TRACE(category);
    if (kShortLists.count(category) == 0) {
      EXPECT_GE(words.size(), kWordsOfTenBoards);
    } else {
      EXPECT_LT(words.size(), kWordsOfTenBoards) << "long enough now: drop it from the short lists";
      EXPECT_GE(words.size(), 60u);
    }
    for (const std::string& word : words) {
      EXPECT_TRUE(word.size() >= 3 && word.size() <= 12) << word;
      EXPECT_TRUE(std::all_of(word.begin(), word.end(), [](char ch) { return ch >= 'A' && ch <= 'Z'; })) << word;
      // One home per word, so a word has one meaning whichever board shows it.
      const auto [at, added] = home.emplace(word, category);
      EXPECT_TRUE(added) << word << " is listed by " << at->second << " too";
    }
  }
}

TEST(WordLists, EveryWordIsInTheDictionaryOrOnTheReviewedAllowList) {
  std::ifstream file(kDictionary);
  ASSERT_TRUE(file) << kDictionary << " is missing: install the Debian package wamerican-large";
  std::set<std::string> dictionary;
  // Both sides of the comparison are lowered, since the lists are in capitals and the dictionary
  // has capitalised names.
  for (std::string line; std::getline(file, line);) dictionary.insert(Lower(line));
  // Stops early on a cut-off or wrong file, which would otherwise produce a failure for nearly
  // every word.
  ASSERT_GT(dictionary.size(), 100000u);

  const auto lists = Lists();
  std::set<std::pair<std::string, std::string>> allowed;
  for (const Allowed& entry : AllowList()) {
    SCOPED_TRACE(entry.category + " " + entry.word);
    allowed.insert({entry.category, entry.word});
    EXPECT_GE(entry.reason.size(), 10u) << "every allowed word says why";
    auto list = lists.find(entry.category);
    // Has to be fatal, because the next check dereferences the iterator.
    ASSERT_NE(list, lists.end());
    EXPECT_NE(std::find(list->second.begin(), list->second.end(), entry.word), list->second.end())
        << "allowed, but not in the list";
    // Keeps the allow-list from holding entries it does not need: a word the dictionary knows must
    // be taken off it.
    EXPECT_EQ(dictionary.count(Lower(entry.word)), 0u) << "the dictionary has it, so it needs no allowance";
  }
  EXPECT_LE(allowed.size(), 10u) << "the allow-list stays short";
  for (const auto& [category, words] : lists) {
    for (const std::string& word : words) {
      // The allowance is looked up by category and word together, so a word allowed for one
      // category is not excused in another.
      EXPECT_TRUE(dictionary.count(Lower(word)) == 1 || allowed.count({category, word}) == 1)
          << category << ": " << word << " is not in " << kDictionary;
    }
  }
}

// The cases cover both reading directions and the edges: RATS and STAR have equal length but read
// as each other backwards, OWL equals itself, CATS is longer than CAT, and OXFORD has the letters
// of FOX but neither FOX nor XOF in a row.
TEST(ContentPlan, AWordReadsInsideAnotherForwardsOrBackwards) {
  struct Case {
    const char* inner;
    const char* outer;
    bool inside;
  };
  for (const Case& c : {Case{"CAT", "CATS", true}, Case{"ANT", "ELEPHANT", true}, Case{"TAR", "STARS", true},
                        Case{"RATS", "STAR", true}, Case{"OWL", "OWL", false}, Case{"CATS", "CAT", false},
                        Case{"COD", "CODE", true}, Case{"DOC", "CODE", true}, Case{"EEL", "HEEL", true},
                        Case{"ELM", "HELMET", true}, Case{"DOG", "GODSON", true}, Case{"FOX", "OXFORD", false}}) {
    EXPECT_EQ(boardgen::ReadsInside(c.inner, c.outer), c.inside) << c.inner << " in " << c.outer;
  }
}

TEST(ContentPlan, TheTimeRuleRoundsUpToWholeSteps) {
  boardgen::TimeRule rule{15, 5, 0.1, 5};
  EXPECT_DOUBLE_EQ(rule.For(14, 168), 105);  // 15 + 70 + 16.8 = 101.8
  EXPECT_DOUBLE_EQ(rule.For(10, 50), 70);    // exactly 70 stays 70
}

// A list too short for a board of long words would have to repeat a word before its turn; the
// builder refuses rather than ship it.
TEST(ContentPlan, RefusesToRepeatAWordWhileAnotherOfTheListIsUnused) {
  // A 5 by 5 board with only right and down holds words of up to 5 letters, and two boards of two
  // words need exactly four words.
  const nlohmann::json plan = nlohmann::json::parse(R"({"modes": [{"name": "Casual", "kind": "categories",
    "catalogue": "catalogues/Casual.json", "time": {"base": 60},
    "boards": [{"columns": 5, "rows": 5, "words": 2, "directions": ["right", "down"]},
               {"columns": 5, "rows": 5, "words": 2, "directions": ["right", "down"]}],
    "categories": [{"name": "Bird", "seed": 1}]}]})");
  // The four words are used up exactly by the two boards, so the queue is never refilled and no
  // error arises.
  const auto fine = boardgen::BuildContent(plan, {{"Bird", {"OWL", "WREN", "ROBIN", "EAGLE"}}});
  EXPECT_TRUE(fine.errors.empty());
  ASSERT_EQ(fine.boards.size(), 2u);
  EXPECT_EQ(fine.boards[0].words, (std::vector<std::string>{"OWL", "WREN"}));
  EXPECT_EQ(fine.boards[1].words, (std::vector<std::string>{"ROBIN", "EAGLE"}));
  // Board 0 takes OWL and WREN. PELICAN has 7 letters, so board 1 finds nothing that fits while a
  // word is still waiting, and that is the first error recorded.
  const auto stuck = boardgen::BuildContent(plan, {{"Bird", {"OWL", "WREN", "PELICAN"}}});
  ASSERT_FALSE(stuck.errors.empty());
  EXPECT_NE(stuck.errors[0].find("PELICAN is still unused"), std::string::npos) << stuck.errors[0];
}

// A list too short for the boards starts again with the words in the order the boards first
// showed them, not in list order: a long word the first board could not take was shown late, so
// it must not come straight back.
TEST(ContentPlan, AShortListRepeatsTheWordShownLongestAgoFirst) {
  const nlohmann::json plan = nlohmann::json::parse(R"({"modes": [{"name": "Casual", "kind": "categories",
    "catalogue": "catalogues/Casual.json", "time": {"base": 60},
    "boards": [{"columns": 4, "rows": 4, "words": 2, "directions": ["right", "down"]},
               {"columns": 7, "rows": 7, "words": 2, "directions": ["right", "down"]},
               {"columns": 7, "rows": 7, "words": 2, "directions": ["right", "down"]}],
    "categories": [{"name": "Bird", "seed": 1}]}]})");
  const auto built = boardgen::BuildContent(plan, {{"Bird", {"EAGLE", "OWL", "WREN", "ROBIN"}}});
  ASSERT_TRUE(built.errors.empty()) << built.errors.front();
  ASSERT_EQ(built.boards.size(), 3u);
  EXPECT_EQ(built.boards[0].words, (std::vector<std::string>{"OWL", "WREN"}));
  EXPECT_EQ(built.boards[1].words, (std::vector<std::string>{"EAGLE", "ROBIN"}));
  EXPECT_EQ(built.boards[2].words, (std::vector<std::string>{"OWL", "WREN"}));
}

// The shipped plan over the shipped lists: what the boards promise players.
class ShippedContent : public ::testing::Test {
 protected:
  // Building every board is done once and shared by the tests of the suite, which only read the
  // result. The lists must be set first, since the build dereferences them.
  static void SetUpTestSuite() {
    lists = new std::map<std::string, std::vector<std::string>>(Lists());
    built = new boardgen::BuiltContent(
        boardgen::BuildContent(nlohmann::json::parse(Read(kRoot / "tools/boardgen/plan.json")), *lists));
  }
  static void TearDownTestSuite() {
    delete built;
    delete lists;
  }
  // The pointers refer into built->boards and hold until the suite is torn down. Board order is
  // kept, which the growth and repeat tests depend on. The mixed modes use the mode's name as
  // category, hence Boards("Daily", "Daily").
  static std::vector<const boardgen::BuiltBoard*> Boards(const std::string& mode, const std::string& category) {
    std::vector<const boardgen::BuiltBoard*> boards;
    for (const auto& board : built->boards) {
      if (board.mode == mode && board.category == category) boards.push_back(&board);
    }
    return boards;
  }
  // The mask has one bit per direction, so the number of set bits is the number of directions.
  static int Directions(const boardgen::BuiltBoard& board) { return __builtin_popcount(board.directions); }

  static std::map<std::string, std::vector<std::string>>* lists;
  static boardgen::BuiltContent* built;
};
std::map<std::string, std::vector<std::string>>* ShippedContent::lists = nullptr;
boardgen::BuiltContent* ShippedContent::built = nullptr;

TEST_F(ShippedContent, BuildsWithoutError) {
  // Reports each error as a failure of its own without stopping, so one run shows the full list.
  for (const std::string& error : built->errors) ADD_FAILURE() << error;
}

TEST_F(ShippedContent, CasualBoardsGrowFromSixBySixToTwelveByFourteen) {
  for (const std::string& category : kCategories) {
    SCOPED_TRACE(category);
    const auto boards = Boards("Casual", category);
    // Fatal, because front() and back() below need a board to exist.
    ASSERT_GE(boards.size(), 10u);
    EXPECT_EQ(boards.front()->columns, 6);
    EXPECT_EQ(boards.front()->rows, 6);
    EXPECT_EQ(boards.front()->words.size(), 5u);
    EXPECT_EQ(boards.back()->columns, 12);
    EXPECT_EQ(boards.back()->rows, 14);
    EXPECT_GE(boards.back()->words.size(), 12u);
    EXPECT_LE(boards.back()->words.size(), 14u);
    for (size_t i = 1; i < boards.size(); ++i) {
      const auto& before = *boards[i - 1];
      const auto& board = *boards[i];
      EXPECT_LE(board.columns, 12);
      EXPECT_LE(board.rows, 14);
      // Compares areas, not sides, so 8 by 6 may follow 6 by 8: both have 48 cells.
      EXPECT_GE(board.columns * board.rows, before.columns * before.rows) << "board " << i;
      EXPECT_GE(board.words.size(), before.words.size()) << "board " << i;
      EXPECT_GE(Directions(board), Directions(before)) << "board " << i;
    }
    EXPECT_EQ(Directions(*boards.front()), 2) << "the first boards read only right and down";
    EXPECT_EQ(Directions(*boards.back()), 8) << "the last boards use every direction, backwards too";
  }
}

TEST_F(ShippedContent, NoCasualWordRepeatsBeforeItsCategorysListIsUsedUp) {
  for (const std::string& category : kCategories) {
    SCOPED_TRACE(category);
    const std::vector<std::string>& list = lists->at(category);
    // Counts run across all the category's boards, and a word not yet seen counts as 0.
    std::map<std::string, int> uses;
    for (const auto* board : Boards("Casual", category)) {
      for (const std::string& word : board->words) {
        ASSERT_NE(std::find(list.begin(), list.end(), word), list.end()) << word << " is not in the list";
        // The n-th use of a word comes only once every word of the list has been used n - 1 times.
        const int round = uses[word];
        for (const std::string& other : list) {
          // With OWL, WREN and ROBIN in the list, a second OWL has round 1, so WREN and ROBIN must
          // each have been used once by then. The check follows the order in which the words were
          // picked, within a board as well as between boards.
          EXPECT_GE(uses[other], round) << board->path << ": " << word << " comes again before " << other;
        }
        ++uses[word];
      }
    }
  }
}

TEST_F(ShippedContent, NoCategorysTenCasualBoardsRepeatAWord) {
  for (const std::string& category : kCategories) {
    if (kShortLists.count(category) != 0) continue;  // the test above bounds their repeats
    SCOPED_TRACE(category);
    std::map<std::string, std::string> shown;  // word -> the board that showed it first
    for (const auto* board : Boards("Casual", category)) {
      for (const std::string& word : board->words) {
        const auto [at, first] = shown.emplace(word, board->path);
        EXPECT_TRUE(first) << board->path << ": " << word << " was shown on " << at->second;
      }
    }
  }
}

TEST_F(ShippedContent, NoBoardHidesAWordInsideAnother) {
  for (const auto& board : built->boards) {
    for (const std::string& a : board.words) {
      for (const std::string& b : board.words) {
        // The loops give each pair in both orders. A word paired with itself passes, because
        // ReadsInside is false for equal words.
        EXPECT_FALSE(boardgen::ReadsInside(a, b)) << board.path << ": " << a << " reads inside " << b;
      }
    }
  }
}

TEST_F(ShippedContent, DailyAndChallengeMixCategoriesWithTheirTimeRule) {
  for (const char* mode : {"Daily", "Challenge"}) {
    SCOPED_TRACE(mode);
    const auto boards = Boards(mode, mode);
    ASSERT_GE(boards.size(), 10u);
    std::set<std::string> words;
    for (const auto* board : boards) {
      EXPECT_GE(std::set<std::string>(board->sources.begin(), board->sources.end()).size(), 3u) << board->path;
      // The set covers all boards of one mode and starts empty for the next, so Daily and
      // Challenge may share a word with each other.
      for (const std::string& word : board->words) EXPECT_TRUE(words.insert(word).second) << word << " twice";
      EXPECT_GT(board->timeInSeconds, 0);
    }
  }
  // A Challenge gives less time a word than any Daily board.
  double dailyLeast = 1e9, challengeMost = 0;
  for (const auto* board : Boards("Daily", "Daily")) {
    // Seconds per word, keeping the tightest Daily board; the loop below keeps the most generous
    // Challenge board. If the values were 7 and 6, each Challenge board would be stricter than
    // each Daily one. The fatal size check above makes sure both modes have boards, so the
    // starting values are not what gets compared.
    dailyLeast = std::min(dailyLeast, board->timeInSeconds / static_cast<double>(board->words.size()));
  }
  for (const auto* board : Boards("Challenge", "Challenge")) {
    challengeMost = std::max(challengeMost, board->timeInSeconds / static_cast<double>(board->words.size()));
  }
  EXPECT_LT(challengeMost, dailyLeast);
}

}  // namespace
