#include "tools/boardgen/BoardGen.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace boardgen {

namespace {

// One padded row has as many cells as a uint64_t has bits, so a row of _letterRows maps one to one
// onto a grid row.
constexpr int kStride = 64;
// Differs from the border's 0 and from the letters, so a blank cell can be written to but ends a
// reading just as the edge does.
constexpr unsigned char kBlank = ' ';

// Padded-grid offsets of the eight directions; direction d and d ^ 1 are opposite.
constexpr int kSteps[8] = {
    kDirections[0].dy * kStride + kDirections[0].dx, kDirections[1].dy* kStride + kDirections[1].dx,
    kDirections[2].dy* kStride + kDirections[2].dx,  kDirections[3].dy* kStride + kDirections[3].dx,
    kDirections[4].dy* kStride + kDirections[4].dx,  kDirections[5].dy* kStride + kDirections[5].dx,
    kDirections[6].dy* kStride + kDirections[6].dx,  kDirections[7].dy* kStride + kDirections[7].dx,
};

// A full search that runs out of work is restarted with fresh random orders: a bad early choice
// in a dense board is cheaper to abandon than to backtrack out of.
constexpr int kRestarts = 8;
// Counted in refused candidates per Search call; successful placements cost nothing.
constexpr uint64_t kSearchBudget = 200000;
// Greedy passes compared when no full search gives a finished board.
constexpr int kGreedyAttempts = 16;

// Kept as int in _status, one per requested word. kPlaced is also the starting value, so until
// placement is over it only means that nothing speaks against the word yet.
enum Status { kPlaced, kEmpty, kBadLetters, kDuplicate, kTooLong, kNoRoom, kFillFailed };

bool IsPalindrome(std::string_view word) {
  return std::equal(word.begin(), word.begin() + static_cast<std::ptrdiff_t>(word.size() / 2), word.rbegin());
}

std::string Reason(Status status, const std::string& word, int columns, int rows) {
  switch (status) {
    case kEmpty: return "the word is empty";
    case kBadLetters: return "only the upper-case letters A-Z can be hidden";
    case kDuplicate: return "the word is listed twice, but it may be readable only once";
    case kTooLong:
      return std::to_string(word.size()) + " letters do not fit a " + std::to_string(columns) + " x " +
             std::to_string(rows) + " board";
    case kNoRoom: return "no place left where it reads exactly once beside the other words";
    case kFillFailed: return "no filler letters avoid a second reading of some word";
    case kPlaced: break;
  }
  return "";
}

}  // namespace

// The arrays have no initialisers of their own, and ClearGrid later resets just the rows the
// current board uses.
Generator::Generator() {
  std::memset(_grid, 0, sizeof _grid);
  std::memset(_filler, 0, sizeof _filler);
  std::memset(_letterRows, 0, sizeof _letterRows);
}

uint64_t Generator::Next() {
  // splitmix64: tiny, fast and the same on every platform, so a seed names one board everywhere.
  uint64_t z = (_rngState += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Scales a 64-bit draw to 0..bound-1 by keeping the high half of the product: a draw of 2^63 with
// bound 26 gives 13. It takes exactly one draw, so the generator state advances equally for any
// bound.
uint32_t Generator::Below(uint32_t bound) {
  return static_cast<uint32_t>((static_cast<unsigned __int128>(Next()) * bound) >> 64);
}

// Zeroes the used rows including the border, then blanks the inside, which leaves the ring of
// zeros that readings stop at. _rows and _columns must be set before. It draws no random numbers,
// so it does not disturb a replay.
void Generator::ClearGrid() {
  const size_t used = static_cast<size_t>((_rows + 2) * kStride);
  std::memset(_grid, 0, used);
  for (int r = 1; r <= _rows; ++r) std::memset(_grid + r * kStride + 1, kBlank, static_cast<size_t>(_columns));
  for (auto& letter : _letterRows) std::memset(letter, 0, static_cast<size_t>(_rows + 2) * sizeof(uint64_t));
}

// Sets the cell and its bit together: position 130 is row 2, bit 2. The cell must not hold another
// letter, because that letter's bit would stay set and Readings would start from a cell that no
// longer has it; call Erase first.
void Generator::Write(int position, unsigned char letter) {
  _grid[position] = letter;
  _letterRows[letter - 'A'][position / kStride] |= uint64_t{1} << (position % kStride);
}

// The cell must hold a letter, since the letter picks the bit row to clear. It is read before the
// blank overwrites it.
void Generator::Erase(int position) {
  const unsigned char letter = _grid[position];
  _letterRows[letter - 'A'][position / kStride] &= ~(uint64_t{1} << (position % kStride));
  _grid[position] = kBlank;
}

// Counts pairs of start cell and direction, starting only from cells whose bit says they hold the
// first letter. The count ends at stopAt, so callers pass multiplicity + 1 to tell "just right"
// from "too many" without scanning the rest.
int Generator::Readings(const Word& word, int stopAt) const {
  const unsigned char* letters = word.letters;
  const int length = word.length;
  const uint64_t* rowsOfFirst = _letterRows[letters[0] - 'A'];
  int count = 0;
  for (int r = 1; r <= _rows; ++r) {
    // bits & (bits - 1) drops the lowest set bit, so each turn handles the next cell of the row
    // that holds the first letter.
    for (uint64_t bits = rowsOfFirst[r]; bits != 0; bits &= bits - 1) {
      const int position = r * kStride + __builtin_ctzll(bits);
      // A single letter has no direction, so its cell counts as a reading in all eight, matching
      // the multiplicity of 8 that Generate gives such words.
      if (length == 1) {
        count += 8;
        if (count >= stopAt) return count;
        continue;
      }
      for (int step : kSteps) {
        // The border holds 0, which no letter matches, so a reading stops at the edge by itself.
        int p = position + step;
        int k = 1;
        while (k < length && _grid[p] == letters[k]) {
          ++k;
          p += step;
        }
        if (k == length && ++count >= stopAt) return count;
      }
    }
  }
  return count;
}

// Tells whether the word reads along any line through this cell, by trying the cell as each index
// where the word has its letter. For OWL and a cell holding W that is index 1: O must lie one step
// back and L one step on. A one-letter word matches at once, as both walks have nothing to check.
bool Generator::ReadsThrough(const Word& word, int position) const {
  const unsigned char letter = _grid[position];
  for (uint64_t indexes = word.indexesOf[letter - 'A']; indexes != 0; indexes &= indexes - 1) {
    const int at = __builtin_ctzll(indexes);
    for (int step : kSteps) {
      // Walk out from the cell both ways; the border's 0 ends either walk at the edge.
      int k = at - 1;
      while (k >= 0 && _grid[position - (at - k) * step] == word.letters[k]) --k;
      // A mismatch before the cell rules out this direction, so the forward walk is skipped.
      if (k >= 0) continue;
      k = at + 1;
      while (k < word.length && _grid[position + (k - at) * step] == word.letters[k]) ++k;
      if (k == word.length) return true;
    }
  }
  return false;
}

// Starts a fresh walk over the candidates, drawing a new offset and stride. With 8 candidates,
// offset 3 and stride 5 the order is 3, 0, 5, 2, 7, 4, 1, 6. Going back to a level must not call
// this, or candidates already refused would come round again.
void Generator::StartLevel(int levelIndex) {
  Level& level = _levels[static_cast<size_t>(levelIndex)];
  level.tried = 0;
  level.offset = Below(_candidateCount);
  // Walking the candidates with a stride coprime to their count visits each exactly once in a
  // seed-dependent order, without building and shuffling a list.
  uint32_t stride = 1;
  // With more than two candidates the stride is drawn from 1 to count - 1 until it shares no
  // factor with the count; 1 itself qualifies, so the loop can end.
  if (_candidateCount > 2) {
    do stride = 1 + Below(_candidateCount - 1);
    while (std::gcd(stride, _candidateCount) != 1);
  }
  level.stride = stride;
}

// Tries one cell and direction for a word and keeps it only if the uniqueness rule still holds. On
// false the grid is as it was before the call; on true the level records what Undo needs. Letters
// may be shared with earlier words where they agree.
bool Generator::TryPlace(int levelIndex, uint32_t candidate) {
  const Word& word = _words[static_cast<size_t>(levelIndex)];
  // The low three bits are the direction and the rest is the unpadded cell: candidate 83 is cell
  // 10, direction 3, which on 8 columns is column 2, row 1.
  const int cell = static_cast<int>(candidate >> 3);
  const int direction = static_cast<int>(candidate & 7);
  if ((_directions & (1u << direction)) == 0) return false;
  const int column = cell % _columns;
  const int row = cell / _columns;
  const int length = word.length;
  const int endColumn = column + kDirections[direction].dx * (length - 1);
  const int endRow = row + kDirections[direction].dy * (length - 1);
  if (endColumn < 0 || endColumn >= _columns || endRow < 0 || endRow >= _rows) return false;

  const int step = kSteps[direction];
  const int start = (row + 1) * kStride + column + 1;
  // The whole word is checked before anything is written, so a clash here leaves nothing to take
  // back.
  for (int k = 0, p = start; k < length; ++k, p += step) {
    if (_grid[p] != kBlank && _grid[p] != word.letters[k]) return false;
  }

  Level& level = _levels[static_cast<size_t>(levelIndex)];
  level.start = start;
  level.direction = direction;
  level.newCount = 0;
  for (int k = 0, p = start; k < length; ++k, p += step) {
    // Only cells that were blank are recorded. Shared cells belong to an earlier word, and erasing
    // them in Undo would break it.
    if (_grid[p] != kBlank) continue;
    Write(p, word.letters[k]);
    level.newCells[level.newCount++] = p;
  }

  // The word may already have been readable by chance, so its own count covers the whole grid. A
  // placement with no new cells can pass too: CAT laid over the CAT in CATS still reads once.
  bool once = Readings(word, word.multiplicity + 1) == word.multiplicity;
  // Earlier words read exactly once before this placement, so a second reading of one has to run
  // through a cell written just now.
  for (int n = 0; once && n < level.newCount; ++n) {
    const int cell = level.newCells[n];
    const uint32_t bit = 1u << (_grid[cell] - 'A');
    for (int j = 0; once && j < levelIndex; ++j) {
      const Word& other = _words[static_cast<size_t>(j)];
      // Skips words the greedy pass could not place, which have no reading to protect, and words
      // that lack the new letter and so cannot run through the cell.
      if (_levelOfWord[static_cast<size_t>(j)] < 0 || (other.letterMask & bit) == 0) continue;
      // The cell was blank a moment ago, so any reading through it is an extra one, whatever the
      // word's multiplicity.
      once = !ReadsThrough(other, cell);
    }
  }
  if (once) return true;
  Undo(levelIndex);
  return false;
}

// Placements must be taken back last one first: a later word may rely on letters that an earlier
// one wrote.
void Generator::Undo(int levelIndex) {
  const Level& level = _levels[static_cast<size_t>(levelIndex)];
  for (int k = 0; k < level.newCount; ++k) Erase(level.newCells[k]);
}

bool Generator::Search(uint64_t budget) {
  const int count = static_cast<int>(_words.size());
  std::iota(_levelOfWord.begin(), _levelOfWord.end(), 0);
  _depth = 0;
  _work = 0;
  if (count == 0) return true;
  StartLevel(0);
  for (;;) {
    Level& level = _levels[static_cast<size_t>(_depth)];
    bool placed = false;
    while (level.tried < _candidateCount) {
      const uint32_t candidate =
          static_cast<uint32_t>((level.offset + static_cast<uint64_t>(level.tried) * level.stride) % _candidateCount);
      ++level.tried;
      if (TryPlace(_depth, candidate)) {
        placed = true;
        break;
      }
      if (++_work > budget) return false;
    }
    if (placed) {
      if (++_depth == count) return true;
      StartLevel(_depth);
      continue;
    }
    if (_depth == 0) {
      _work = ~uint64_t{0};  // exhausted: no arrangement exists, restarting cannot help
      return false;
    }
    Undo(--_depth);
  }
}

bool Generator::PlaceGreedy() {
  bool all = true;
  for (size_t i = 0; i < _words.size(); ++i) {
    const int levelIndex = static_cast<int>(i);
    _levelOfWord[i] = -1;
    StartLevel(levelIndex);
    Level& level = _levels[i];
    while (level.tried < _candidateCount) {
      const uint32_t candidate =
          static_cast<uint32_t>((level.offset + static_cast<uint64_t>(level.tried) * level.stride) % _candidateCount);
      ++level.tried;
      if (TryPlace(levelIndex, candidate)) {
        _levelOfWord[i] = levelIndex;
        break;
      }
    }
    if (_levelOfWord[i] < 0) all = false;
  }
  return all;
}

// Tells the intended reading from an accidental one. A palindrome is also read from its far end in
// the opposite direction: LEVEL placed rightwards from 65 reads leftwards from 69 as well, and
// both are its own.
bool Generator::IsOwnReading(const Word& word, int levelIndex, int position, int direction) const {
  const Level& level = _levels[static_cast<size_t>(levelIndex)];
  if (word.length == 1) return position == level.start;
  if (position == level.start && direction == level.direction) return true;
  if (word.multiplicity != 2) return false;
  const int end = level.start + (word.length - 1) * kSteps[level.direction];
  return position == end && direction == (level.direction ^ 1);
}

// Completes the grid after placement, repairing one accidental reading per round. It returns true
// only after a round that finds none, so the last redraw is checked as well. On false the grid
// still holds the rejected filler.
bool Generator::Fill() {
  for (int r = 1; r <= _rows; ++r) {
    for (int c = 1; c <= _columns; ++c) {
      const int p = r * kStride + c;
      // Set for every cell of the board, so no mark from an earlier fill survives. Only marked
      // cells may be redrawn; the others spell hidden words.
      _filler[p] = _grid[p] == kBlank;
      if (_filler[p]) Write(p, static_cast<unsigned char>('A' + Below(26)));
    }
  }
  // Every reading that appeared with the filler runs through a filler cell (placement left each
  // word readable once), so redrawing one of its filler cells removes it; that may create another
  // reading elsewhere, hence the loop and its bound.
  const int limit = 64 * _columns * _rows;
  for (int round = 0; round < limit; ++round) {
    int redraw = -1;
    for (size_t i = 0; i < _words.size() && redraw < 0; ++i) {
      const Word& word = _words[i];
      // Words that were not hidden may turn up by chance and are not policed.
      if (_levelOfWord[i] < 0 || Readings(word, word.multiplicity + 1) <= word.multiplicity) continue;
      const uint64_t* rowsOfFirst = _letterRows[word.letters[0] - 'A'];
      for (int r = 1; r <= _rows && redraw < 0; ++r) {
        for (uint64_t bits = rowsOfFirst[r]; bits != 0 && redraw < 0; bits &= bits - 1) {
          const int position = r * kStride + __builtin_ctzll(bits);
          for (int d = 0; d < 8 && redraw < 0; ++d) {
            const int step = kSteps[d];
            int k = 1;
            while (k < word.length && _grid[position + k * step] == word.letters[k]) ++k;
            if (k < word.length || IsOwnReading(word, _levelOfWord[i], position, d)) continue;
            // The first filler cell along the extra reading is enough, since changing one letter
            // breaks it.
            for (k = 0; k < word.length; ++k) {
              if (_filler[position + k * step]) {
                redraw = position + k * step;
                break;
              }
            }
          }
        }
      }
      // The word has too many readings but none of the extra ones touches a filler cell, so no
      // redraw can help.
      if (redraw < 0) return false;
    }
    if (redraw < 0) return true;
    const unsigned char old = _grid[redraw];
    Erase(redraw);
    // Shifts the old letter by 1 to 25 places, so the new one always differs: Z with a draw of 3
    // gives (25 + 1 + 3) % 26 = 3, which is D. Erase has to come first to clear the old letter's
    // bit.
    Write(redraw, static_cast<unsigned char>('A' + (old - 'A' + 1 + Below(25)) % 26));
  }
  return false;
}

bool Generator::Generate(const Request& request, Board& out) {
  const size_t requested = request.words.size();
  std::vector<int>& status = _status;
  status.assign(requested, kPlaced);
  out.placements.clear();
  out.unplaced.clear();

  const bool sizeOk =
      request.columns >= 1 && request.rows >= 1 && request.columns <= kMaxSide && request.rows <= kMaxSide;
  _columns = sizeOk ? request.columns : 0;
  _rows = sizeOk ? request.rows : 0;
  out.columns = _columns;
  out.rows = _rows;
  const int longest = std::max(_columns, _rows);

  _words.clear();
  for (size_t i = 0; i < requested; ++i) {
    const std::string& text = request.words[i];
    if (text.empty()) {
      status[i] = kEmpty;
    } else if (!std::all_of(text.begin(), text.end(), [](char ch) { return ch >= 'A' && ch <= 'Z'; })) {
      status[i] = kBadLetters;
    } else if (std::find(request.words.begin(), request.words.begin() + static_cast<std::ptrdiff_t>(i), text) !=
               request.words.begin() + static_cast<std::ptrdiff_t>(i)) {
      status[i] = kDuplicate;
    } else if (static_cast<int>(text.size()) > longest) {
      status[i] = kTooLong;
    }
    if (status[i] != kPlaced) continue;
    Word word;
    word.source = static_cast<int>(i);
    word.length = static_cast<int>(text.size());
    word.multiplicity = word.length == 1 ? 8 : IsPalindrome(text) ? 2 : 1;
    for (int k = 0; k < word.length; ++k) {
      word.letters[k] = static_cast<unsigned char>(text[static_cast<size_t>(k)]);
      word.letterMask |= 1u << (text[static_cast<size_t>(k)] - 'A');
      word.indexesOf[text[static_cast<size_t>(k)] - 'A'] |= uint64_t{1} << k;
    }
    _words.push_back(word);
  }
  // Long words first: they have the fewest places, and short ones fit around them.
  for (size_t i = 1; i < _words.size(); ++i) {
    for (size_t j = i; j > 0 && _words[j - 1].length < _words[j].length; --j) std::swap(_words[j - 1], _words[j]);
  }
  _levels.resize(_words.size());
  _levelOfWord.resize(_words.size());
  _candidateCount = static_cast<uint32_t>(_columns * _rows * 8);
  _directions = request.directions & 0xFF;

  _rngState = request.seed;
  bool complete = false;
  if (sizeOk) {
    for (int attempt = 0; attempt < kRestarts && !complete; ++attempt) {
      ClearGrid();
      if (Search(kSearchBudget)) {
        complete = Fill();
        continue;
      }
      if (_work == ~uint64_t{0}) break;
    }
    if (!complete) {
      // Keep the greedy attempt that hides the most words; replay it from its saved generator state.
      int bestPlaced = -1;
      uint64_t bestState = _rngState;
      for (int attempt = 0; attempt < kGreedyAttempts; ++attempt) {
        const uint64_t state = _rngState;
        ClearGrid();
        PlaceGreedy();
        const bool filled = Fill();
        const int placed = static_cast<int>(
            std::count_if(_levelOfWord.begin(), _levelOfWord.end(), [](int level) { return level >= 0; }));
        if (filled && placed > bestPlaced) {
          bestPlaced = placed;
          bestState = state;
        }
      }
      _rngState = bestState;
      ClearGrid();
      PlaceGreedy();
      if (bestPlaced < 0 || !Fill()) {
        for (int& level : _levelOfWord) level = -1;
        for (const Word& word : _words) status[static_cast<size_t>(word.source)] = kFillFailed;
        ClearGrid();
        for (int r = 1; r <= _rows; ++r) {
          for (int c = 1; c <= _columns; ++c) Write(r * kStride + c, static_cast<unsigned char>('A' + Below(26)));
        }
      }
    }
  }
  if (!sizeOk) {
    for (size_t i = 0; i < requested; ++i) status[i] = kTooLong;
  }

  out.cells.resize(static_cast<size_t>(_columns * _rows));
  for (int r = 0; r < _rows; ++r) {
    for (int c = 0; c < _columns; ++c) {
      out.cells[static_cast<size_t>(r * _columns + c)] = static_cast<char>(_grid[(r + 1) * kStride + c + 1]);
    }
  }
  std::vector<int>& levelOfSource = _levelOfSource;
  levelOfSource.assign(requested, -1);
  for (size_t i = 0; i < _words.size(); ++i) {
    if (_levelOfWord[i] < 0) {
      if (status[static_cast<size_t>(_words[i].source)] == kPlaced)
        status[static_cast<size_t>(_words[i].source)] = kNoRoom;
      continue;
    }
    levelOfSource[static_cast<size_t>(_words[i].source)] = static_cast<int>(i);
  }
  for (size_t i = 0; i < requested; ++i) {
    if (status[i] != kPlaced) {
      std::string reason = sizeOk ? Reason(static_cast<Status>(status[i]), request.words[i], _columns, _rows)
                                  : "the board size must be 1 to " + std::to_string(kMaxSide) + " on each side";
      out.unplaced.push_back({request.words[i], std::move(reason)});
      continue;
    }
    const Level& level = _levels[static_cast<size_t>(levelOfSource[i])];
    Placement placement;
    placement.word = request.words[i];
    placement.column = level.start % kStride - 1;
    placement.row = level.start / kStride - 1;
    placement.direction = level.direction;
    out.placements.push_back(std::move(placement));
  }
  return out.unplaced.empty();
}

// Repeated names simply set the same bit again. "right" and "down" give 1 | 4 = 5. After false for
// an unknown name, mask holds the names before it and should not be used.
bool DirectionMask(const std::vector<std::string>& names, uint32_t& mask) {
  mask = 0;
  for (const std::string& name : names) {
    const Direction* found = std::find_if(std::begin(kDirections), std::end(kDirections),
                                          [&](const Direction& d) { return name == d.name; });
    if (found == std::end(kDirections)) return false;
    mask |= 1u << (found - std::begin(kDirections));
  }
  return mask != 0;
}

// Works from the finished cells with explicit bounds checks and shares no state with Generator, so
// it can serve as an independent check of a board.
int CountPlacements(const Board& board, std::string_view word) {
  if (word.empty()) return 0;
  const int length = static_cast<int>(word.size());
  std::vector<int> seen;
  for (int row = 0; row < board.rows; ++row) {
    for (int column = 0; column < board.columns; ++column) {
      for (int d = 0; d < 8; ++d) {
        const int dx = kDirections[d].dx;
        const int dy = kDirections[d].dy;
        const int endColumn = column + dx * (length - 1);
        const int endRow = row + dy * (length - 1);
        if (endColumn < 0 || endColumn >= board.columns || endRow < 0 || endRow >= board.rows) continue;
        int k = 0;
        while (k < length && board.At(column + dx * k, row + dy * k) == word[static_cast<size_t>(k)]) ++k;
        if (k < length) continue;
        // One placement, whichever end it is read from: name it by its smaller (start, direction).
        int key = (row * board.columns + column) * 8 + d;
        if (length == 1) {
          key = row * board.columns + column;
        } else {
          // Both ends of a palindrome yield the same key. NOON across the top of a 4-column board
          // gives 0 read rightwards and 3 * 8 + 1 = 25 leftwards; the minimum is 0 for both.
          key = std::min(key, (endRow * board.columns + endColumn) * 8 + (d ^ 1));
        }
        if (std::find(seen.begin(), seen.end(), key) == seen.end()) seen.push_back(key);
      }
    }
  }
  return static_cast<int>(seen.size());
}

// Turns the row-major cells into a list of columns: a 4 x 6 board gives 4 entries of 6 one-letter
// strings. "Row" therefore holds a column's cells from top to bottom. Words that could not be
// hidden are left out of SearchWords.
nlohmann::ordered_json ToJson(const Board& board, double timeInSeconds) {
  nlohmann::ordered_json json;
  json["timeInSeconds"] = timeInSeconds;
  json["Columns"] = board.columns;
  json["Rows"] = board.rows;
  json["Board"] = nlohmann::ordered_json::array();
  for (int column = 0; column < board.columns; ++column) {
    nlohmann::ordered_json cells = nlohmann::ordered_json::array();
    for (int row = 0; row < board.rows; ++row) cells.push_back(std::string(1, board.At(column, row)));
    nlohmann::ordered_json entry;
    entry["Size"] = board.rows;
    entry["Row"] = std::move(cells);
    json["Board"].push_back(std::move(entry));
  }
  json["SearchWords"] = nlohmann::ordered_json::array();
  for (const Placement& placement : board.placements) {
    nlohmann::ordered_json entry;
    entry["Found"] = false;
    entry["Word"] = placement.word;
    json["SearchWords"].push_back(std::move(entry));
  }
  return json;
}

// Expects a JSON object and spreads out just two levels; an array's elements are dumped compactly,
// one per line. Parsing the text gives the same JSON back.
std::string FormatBoardJson(const nlohmann::ordered_json& board) {
  std::string text = "{";
  bool firstKey = true;
  for (const auto& [key, value] : board.items()) {
    text += firstKey ? "\n  " : ",\n  ";
    firstKey = false;
    // Dumping the key as JSON adds its quotes and any escapes.
    text += nlohmann::ordered_json(key).dump() + ": ";
    // An empty array goes this way too and is written as [] on the key's line.
    if (!value.is_array() || value.empty()) {
      text += value.dump();
      continue;
    }
    text += "[";
    for (size_t i = 0; i < value.size(); ++i) text += (i == 0 ? "\n    " : ",\n    ") + value[i].dump();
    text += "\n  ]";
  }
  text += "\n}\n";
  return text;
}

}  // namespace boardgen
