// One puzzle board: the letter grid (stored column by column) and the words hidden in it.
// Loaded from content/boards/<Category>/<Category>_<n>.json and shared for the run, so the found
// flags set while playing are seen by every holder of the board.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Fields.h"

struct BoardData {
  // One COLUMN of the grid, despite its name: cells from top to bottom, " " for a blank cell.
  struct BoardRow {
    int Size = 0;
    std::vector<std::string> Row;

    // An empty column: Size 0, no cells.
    BoardRow() = default;
    // A column of `size` blank cells.
    explicit BoardRow(int size);

    // Resizes to `_size` cells, all blank; a negative size gives an empty column.
    void CreateRow(int _size);
    // Blanks the first Size cells (only the cells that exist, if Row is shorter than Size).
    void ClearRow();

    static void Fields(RecordBuilder<BoardRow>& r);
  };

  struct SearchingWord {
    bool Found = false;
    std::string Word;

    static void Fields(RecordBuilder<SearchingWord>& r);
  };

  float timeInSeconds = 0;
  int Columns = 0;
  int Rows = 0;
  std::vector<BoardRow> Board;
  std::vector<SearchingWord> SearchWords;

  // Marks every word unfound; nothing else changes.
  void ClearData();
  // Blanks every cell of the first Columns columns (columns that exist, if Board is shorter).
  void ClearWithEmptyString();
  // Replaces Board with Columns blank columns of Rows cells (none when Columns is not positive).
  void CreateNewBoard();

  static void Fields(RecordBuilder<BoardData>& r);
  // The board of a content file. Fails, with an error naming the file and field, for a board
  // with a side outside 1 to kMaxBoardSide (BoardLimits.h) or more columns or cells than that.
  static std::shared_ptr<BoardData> LoadAsset(const std::string& path, LoadContext& ctx);
};
