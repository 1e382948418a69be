// Tests of the board generator: every word reads exactly once, boards depend only on the seed,
// all eight directions get used, and words that cannot be hidden are reported by name.
#include "tools/boardgen/BoardGen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using boardgen::Board;
using boardgen::Generator;
using boardgen::Request;

const std::vector<std::string> kBirds = {"EAGLE", "ROBIN",  "OWL",    "SPARROW", "HERON", "FALCON", "WREN",
                                         "CRANE", "GOOSE",  "PARROT", "RAVEN",   "STORK", "FINCH",  "SWAN",
                                         "DOVE",  "PUFFIN", "KITE",   "LARK",    "TERN",  "QUAIL"};

Request Make(int columns, int rows, std::vector<std::string> words, uint64_t seed) {
  Request request;
  request.category = "Bird";
  request.columns = columns;
  request.rows = rows;
  request.words = std::move(words);
  request.seed = seed;
  return request;
}

// The first `count` birds short enough for a side of `longest` cells.
std::vector<std::string> FirstWords(size_t count, size_t longest = 64) {
  std::vector<std::string> words;
  for (const std::string& word : kBirds) {
    if (words.size() < count && word.size() <= longest) words.push_back(word);
  }
  return words;
}

// The recorded placement must spell the word on the board, from its first letter to its last.
void ExpectPlacementSpells(const Board& board, const boardgen::Placement& placement) {
  const auto& direction = boardgen::kDirections[placement.direction];
  for (size_t k = 0; k < placement.word.size(); ++k) {
    const int column = placement.column + direction.dx * static_cast<int>(k);
    const int row = placement.row + direction.dy * static_cast<int>(k);
    ASSERT_TRUE(column >= 0 && column < board.columns && row >= 0 && row < board.rows) << placement.word;
    EXPECT_EQ(board.At(column, row), placement.word[k]) << placement.word;
  }
}

TEST(BoardGen, EveryWordReadsExactlyOnceOverManySeeds) {
  struct Case {
    int columns, rows;
    size_t words;
  };
  const Case cases[] = {{6, 6, 4}, {8, 8, 6}, {10, 10, 8}, {10, 12, 10}, {15, 15, 12}, {20, 20, 20}, {7, 5, 5}};
  Generator generator;
  Board board;
  for (const Case& c : cases) {
    for (uint64_t seed = 1; seed <= 150; ++seed) {
      ASSERT_TRUE(generator.Generate(
          Make(c.columns, c.rows, FirstWords(c.words, static_cast<size_t>(std::max(c.columns, c.rows))), seed), board))
          << c.columns << "x" << c.rows << " seed " << seed << ": " << board.unplaced[0].word;
      ASSERT_EQ(board.placements.size(), c.words);
      for (char cell : board.cells) ASSERT_TRUE(cell >= 'A' && cell <= 'Z');
      for (const auto& placement : board.placements) {
        EXPECT_EQ(boardgen::CountPlacements(board, placement.word), 1)
            << placement.word << " in " << c.columns << "x" << c.rows << " seed " << seed;
        ExpectPlacementSpells(board, placement);
      }
    }
  }
}

TEST(BoardGen, ContainedReversedAndPalindromicWordsStillReadOnce) {
  // CAT lies inside CATS and TAC is CAT backwards, so each can read once only where they share
  // cells; LEVEL and NOON read the same from both ends; Q is a one-letter word, so no other Q
  // may appear anywhere.
  const std::vector<std::string> words = {"CATS", "CAT", "TAC", "LEVEL", "NOON", "Q", "RACECAR"};
  Generator generator;
  Board board;
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    ASSERT_TRUE(generator.Generate(Make(9, 9, words, seed), board)) << "seed " << seed;
    for (const std::string& word : words) {
      EXPECT_EQ(boardgen::CountPlacements(board, word), 1) << word << " seed " << seed;
    }
  }
}

TEST(BoardGen, BacktracksToTheOnlyArrangement) {
  // Six three-letter words fill a 3 x 3 board exactly one way (up to symmetry), so a greedy
  // choice would usually strand a word.
  const std::vector<std::string> words = {"ABC", "DEF", "GHI", "ADG", "BEH", "CFI"};
  Generator generator;
  Board board;
  for (uint64_t seed = 1; seed <= 50; ++seed) {
    ASSERT_TRUE(generator.Generate(Make(3, 3, words, seed), board)) << "seed " << seed;
    for (const std::string& word : words) EXPECT_EQ(boardgen::CountPlacements(board, word), 1) << word;
  }
}

TEST(BoardGen, SameSeedSameBoardOtherSeedOtherBoard) {
  const Request request = Make(15, 15, FirstWords(12), 4242);
  Generator first;
  Generator second;
  Board a;
  Board b;
  ASSERT_TRUE(first.Generate(request, a));
  // A generator that has made other boards before must give the same bytes.
  ASSERT_TRUE(second.Generate(Make(10, 10, FirstWords(8), 1), b));
  ASSERT_TRUE(second.Generate(request, b));
  EXPECT_EQ(a.cells, b.cells);
  EXPECT_EQ(boardgen::FormatBoardJson(boardgen::ToJson(a, 90)), boardgen::FormatBoardJson(boardgen::ToJson(b, 90)));

  Request other = request;
  other.seed = 4243;
  ASSERT_TRUE(first.Generate(other, b));
  EXPECT_NE(a.cells, b.cells);
}

TEST(BoardGen, AllEightDirectionsAreUsed) {
  std::set<int> used;
  Generator generator;
  Board board;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    ASSERT_TRUE(generator.Generate(Make(10, 10, FirstWords(8), seed), board));
    for (const auto& placement : board.placements) used.insert(placement.direction);
  }
  EXPECT_EQ(used.size(), 8u);
}

// A mask limits where words are hidden, not how they are read: with only right and down allowed
// every placement goes one of those two ways, and every word still reads exactly once in all eight.
TEST(BoardGen, HidesWordsOnlyInTheAllowedDirections) {
  uint32_t mask = 0;
  ASSERT_TRUE(boardgen::DirectionMask({"right", "down"}, mask));
  EXPECT_EQ(mask, 0b101u);
  uint32_t unknown = 0;
  EXPECT_FALSE(boardgen::DirectionMask({"right", "sideways"}, unknown));
  EXPECT_FALSE(boardgen::DirectionMask({}, unknown));
  Generator generator;
  Board board;
  std::set<int> used;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    Request request = Make(8, 8, FirstWords(8, 8), seed);
    request.directions = mask;
    ASSERT_TRUE(generator.Generate(request, board)) << seed;
    for (const auto& placement : board.placements) {
      used.insert(placement.direction);
      EXPECT_EQ(boardgen::CountPlacements(board, placement.word), 1) << placement.word << " seed " << seed;
    }
  }
  EXPECT_EQ(used, (std::set<int>{0, 2}));
}

TEST(BoardGen, ReportsWordsItCannotHide) {
  struct Case {
    int columns, rows;
    std::vector<std::string> words;
    std::string unplaced;
    std::string reasonPart;
  };
  const Case cases[] = {
      {5, 5, {"OWL", "PELICAN"}, "PELICAN", "7 letters do not fit a 5 x 5 board"},
      {4, 6, {"SEAGULL"}, "SEAGULL", "do not fit a 4 x 6 board"},
      {8, 8, {"OWL", "owl"}, "owl", "A-Z"},
      {8, 8, {"OWL", "BLUE JAY"}, "BLUE JAY", "A-Z"},
      {8, 8, {"OWL", ""}, "", "empty"},
      {8, 8, {"OWL", "WREN", "OWL"}, "OWL", "listed twice"},
      // Two words take all four cells; the third has nowhere to go.
      {2, 2, {"AB", "CD", "EF"}, "EF", "no place left"},
      {0, 8, {"OWL"}, "OWL", "board size"},
  };
  Generator generator;
  Board board;
  for (const Case& c : cases) {
    EXPECT_FALSE(generator.Generate(Make(c.columns, c.rows, c.words, 3), board)) << c.unplaced;
    ASSERT_EQ(board.unplaced.size(), 1u) << c.unplaced;
    EXPECT_EQ(board.unplaced[0].word, c.unplaced);
    EXPECT_NE(board.unplaced[0].reason.find(c.reasonPart), std::string::npos) << board.unplaced[0].reason;
    // The words that fit are still hidden exactly once.
    EXPECT_EQ(board.placements.size() + 1, c.words.size()) << c.unplaced;
    for (const auto& placement : board.placements) EXPECT_EQ(boardgen::CountPlacements(board, placement.word), 1);
  }
}

TEST(BoardGen, JsonListsColumnsLeftToRightAndWordsInRequestOrder) {
  Generator generator;
  Board board;
  ASSERT_TRUE(generator.Generate(Make(4, 6, {"OWL", "WREN", "KITE"}, 9), board));
  const nlohmann::ordered_json json = boardgen::ToJson(board, 75.5);
  std::vector<std::string> keys;
  for (const auto& item : json.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"timeInSeconds", "Columns", "Rows", "Board", "SearchWords"}));
  EXPECT_EQ(json["timeInSeconds"].get<double>(), 75.5);
  EXPECT_EQ(json["Columns"], 4);
  EXPECT_EQ(json["Rows"], 6);
  ASSERT_EQ(json["Board"].size(), 4u);
  for (int column = 0; column < 4; ++column) {
    EXPECT_EQ(json["Board"][column]["Size"], 6);
    for (int row = 0; row < 6; ++row) {
      EXPECT_EQ(json["Board"][column]["Row"][row].get<std::string>(), std::string(1, board.At(column, row)));
    }
  }
  ASSERT_EQ(json["SearchWords"].size(), 3u);
  EXPECT_EQ(json["SearchWords"][0]["Word"], "OWL");
  EXPECT_EQ(json["SearchWords"][2]["Word"], "KITE");
  EXPECT_EQ(json["SearchWords"][1]["Found"], false);
  // The pretty text is the same JSON.
  EXPECT_EQ(nlohmann::ordered_json::parse(boardgen::FormatBoardJson(json)), json);
}

}  // namespace
