// Board generator for content authoring: hides a category's words in a letter grid so that each
// word reads exactly once in the eight straight directions, fills the free cells with random
// letters A–Z and writes the board JSON the game loads. Depends only on nlohmann-json.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace boardgen {

// The padded working grid has a fixed stride of 64 cells, one border cell on each side.
inline constexpr int kMaxSide = 62;

// Column and row steps of the eight reading directions; rows grow downwards.
struct Direction {
  int dx;
  int dy;
  const char* name;
};
inline constexpr Direction kDirections[8] = {
    {1, 0, "right"},      {-1, 0, "left"},     {0, 1, "down"},      {0, -1, "up"},
    {1, 1, "down-right"}, {-1, -1, "up-left"}, {1, -1, "up-right"}, {-1, 1, "down-left"},
};

struct Request {
  std::string category;
  int columns = 0;
  int rows = 0;
  std::vector<std::string> words;  // upper-case A–Z; the board lists them in this order
  uint64_t seed = 0;
  // Directions a word may be hidden in, bit d for kDirections[d]. Every word must still read
  // exactly once in all eight directions, whichever are allowed for hiding.
  uint32_t directions = 0xFF;
};

// The direction mask of a list of kDirections names ("right", "down-left", ...); false when a
// name is unknown or the list is empty.
bool DirectionMask(const std::vector<std::string>& names, uint32_t& mask);

// Where a word lies: its first letter's cell and the direction towards its last letter.
struct Placement {
  std::string word;
  int column = 0;
  int row = 0;
  int direction = 0;  // index into kDirections
};

struct Unplaced {
  std::string word;
  std::string reason;
};

struct Board {
  int columns = 0;
  int rows = 0;
  std::string cells;                  // row-major, columns × rows upper-case letters
  std::vector<Placement> placements;  // hidden words, in request order
  std::vector<Unplaced> unplaced;     // words that could not be hidden, in request order

  char At(int column, int row) const { return cells[static_cast<size_t>(row * columns + column)]; }
};

// Reusable generator: keeps its working buffers between calls, so generating many boards does not
// allocate once the buffers have grown. Not thread-safe; use one per thread.
class Generator {
 public:
  Generator();

  // Fills `out` from the request; returns true when every word was hidden. Sizes outside
  // 1..kMaxSide give a board of size 0 with every word unplaced. The same request (seed included)
  // always gives the same board.
  bool Generate(const Request& request, Board& out);

 private:
  struct Word {
    int source = 0;  // index in the request
    int length = 0;
    int multiplicity = 1;  // readings per placement: 2 for palindromes, 8 for one letter
    uint32_t letterMask = 0;
    uint64_t indexesOf[26] = {};  // per letter, bit k set if letters[k] is that letter
    unsigned char letters[64] = {};
  };
  struct Level {
    uint32_t offset = 0;
    uint32_t stride = 1;
    uint32_t tried = 0;
    int start = 0;  // padded index of the first letter
    int direction = 0;
    int newCount = 0;
    int newCells[64] = {};
  };

  void ClearGrid();
  void Write(int position, unsigned char letter);
  void Erase(int position);
  int Readings(const Word& word, int stopAt) const;
  bool TryPlace(int levelIndex, uint32_t candidate);
  void Undo(int levelIndex);
  bool Search(uint64_t budget);
  bool PlaceGreedy();
  bool Fill();
  bool ReadsThrough(const Word& word, int position) const;
  bool IsOwnReading(const Word& word, int levelIndex, int position, int direction) const;
  void StartLevel(int levelIndex);
  uint64_t Next();
  uint32_t Below(uint32_t bound);

  int _columns = 0;
  int _rows = 0;
  uint32_t _directions = 0xFF;
  uint32_t _candidateCount = 0;
  uint64_t _rngState = 0;
  uint64_t _work = 0;
  int _depth = 0;
  std::vector<Word> _words;       // placeable words, in placement order (longest first)
  std::vector<Level> _levels;     // one per placed word, same order as _words
  std::vector<int> _levelOfWord;  // level holding each word's placement, or -1 when it has none
  std::vector<int> _status;       // per requested word
  std::vector<int> _levelOfSource;
  unsigned char _grid[64 * 64];
  unsigned char _filler[64 * 64];  // 1 where Fill drew the letter
  uint64_t _letterRows[26][64];    // per letter, per padded row: bit c set if that cell holds it
};

// Number of distinct placements at which `word` reads in the board (forwards and backwards
// readings of one palindrome placement count once). An empty word reads nowhere.
int CountPlacements(const Board& board, std::string_view word);

// The board as the game's board asset, keys in the game's order.
nlohmann::ordered_json ToJson(const Board& board, double timeInSeconds);

// Pretty text of a board asset: one line per key, one line per column and per word.
std::string FormatBoardJson(const nlohmann::ordered_json& board);

}  // namespace boardgen
