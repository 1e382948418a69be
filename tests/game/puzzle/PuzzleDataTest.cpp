#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/puzzle/AlphabetData.h"
#include "game/puzzle/BoardData.h"
#include "game/puzzle/GameData.h"
#include "game/puzzle/GameLevelData.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/storage/Storage.h"
#include "support/EngineFixture.h"

namespace {
class PuzzleData : public EngineTest {};

// A blank cell is a single space, not an empty string. A column with no cells also counts as blank
// because the loop never runs, so callers that care about the shape check the sizes separately.
bool AllBlank(const BoardData::BoardRow& column) {
  for (auto& cell : column.Row)
    if (cell != " ") return false;
  return true;
}

// Columns is the outer dimension: 3x4 gives three columns of four cells. 6x0 still gives six
// columns, all without cells, while 0x5 gives no columns at all and the inner loop has nothing to
// check.
TEST_F(PuzzleData, CreateNewBoardGivesColumnsOfRowsBlankCells) {
  struct Case {
    int columns, rows;
  };
  for (Case c : {Case{3, 4}, Case{1, 1}, Case{6, 0}, Case{0, 5}}) {
    SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows));
    BoardData board;
    board.Columns = c.columns;
    board.Rows = c.rows;
    board.Board = {BoardData::BoardRow(9)};  // an old shape that must go
    board.CreateNewBoard();
    // Fatal on mismatch, because the checks below run per stored column and would say little about
    // a board of the wrong width.
    ASSERT_EQ(board.Board.size(), static_cast<size_t>(c.columns));
    for (auto& column : board.Board) {
      EXPECT_EQ(column.Size, c.rows);
      EXPECT_EQ(column.Row.size(), static_cast<size_t>(c.rows));
      EXPECT_TRUE(AllBlank(column));
    }
  }
}

TEST_F(PuzzleData, ColumnsOfSizeZeroAreEmptyAndClearingThemDoesNothing) {
  BoardData::BoardRow column;
  EXPECT_EQ(column.Size, 0);
  EXPECT_TRUE(column.Row.empty());
  column.CreateRow(0);
  column.ClearRow();
  EXPECT_EQ(column.Size, 0);
  EXPECT_TRUE(column.Row.empty());

  // A column whose Size claims more cells than it has blanks only the cells that exist.
  BoardData::BoardRow lying;
  lying.Size = 5;
  lying.Row = {"A", "B"};
  lying.ClearRow();
  EXPECT_EQ(lying.Row, (std::vector<std::string>{" ", " "}));
}

// Columns sets how many stored columns are cleared, not the length of Board. With Columns at 2 and
// three columns stored, the third keeps its A and B until the second call.
TEST_F(PuzzleData, ClearWithEmptyStringBlanksTheFirstColumnsColumns) {
  BoardData board;
  board.Columns = 2;
  board.Rows = 2;
  board.Board.resize(3);
  for (auto& column : board.Board) column.Size = 2, column.Row = {"A", "B"};
  board.ClearWithEmptyString();
  EXPECT_TRUE(AllBlank(board.Board[0]));
  EXPECT_TRUE(AllBlank(board.Board[1]));
  EXPECT_EQ(board.Board[2].Row, (std::vector<std::string>{"A", "B"}));
  // The call has to stop at the three stored columns; running to seven would index past the end of
  // Board.
  board.Columns = 7;  // more columns claimed than stored
  board.ClearWithEmptyString();
  EXPECT_TRUE(AllBlank(board.Board[2]));
}

TEST_F(PuzzleData, ClearDataUnfindsEveryWordAndChangesNothingElse) {
  auto board = Assets::Load<BoardData>("boards/Bird/Bird_0.json");
  ASSERT_NE(board, nullptr);
  // Every word is marked found first, so that the check below proves ClearData reset the flag and
  // not that the file already said false.
  for (auto& w : board->SearchWords) w.Found = true;
  // Copies the object, not the pointer. A second handle would refer to the same board, and the
  // comparisons below would then compare it with itself.
  BoardData before = *board;
  board->ClearData();
  // Without this an empty word list would skip the loop and let the test pass having checked
  // nothing.
  ASSERT_FALSE(board->SearchWords.empty());
  for (size_t i = 0; i < board->SearchWords.size(); ++i) {
    EXPECT_FALSE(board->SearchWords[i].Found);
    EXPECT_EQ(board->SearchWords[i].Word, before.SearchWords[i].Word);
  }
  EXPECT_EQ(board->timeInSeconds, before.timeInSeconds);
  EXPECT_EQ(board->Columns, before.Columns);
  ASSERT_EQ(board->Board.size(), before.Board.size());
  for (size_t c = 0; c < board->Board.size(); ++c) EXPECT_EQ(board->Board[c].Row, before.Board[c].Row);
}

TEST_F(PuzzleData, ACategoryRecordReadFromTheCatalogueIsACopy) {
  auto catalogue = Assets::Load<GameLevelData>("catalogues/Casual.json");
  ASSERT_NE(catalogue, nullptr);
  ASSERT_FALSE(catalogue->data.empty());
  // Declared by value on purpose: a reference would carry the edits below into the catalogue. The
  // copy has its own vector of board pointers, so clearing it drops those handles and leaves the
  // catalogue's list at its old length.
  GameLevelData::CategoryRecord record = catalogue->data[0];
  std::string name = record.categoryName;
  size_t boards = record.boardData.size();
  record.categoryName = "Changed";
  record.boardData.clear();
  EXPECT_EQ(catalogue->data[0].categoryName, name);
  EXPECT_EQ(catalogue->data[0].boardData.size(), boards);
}

TEST_F(PuzzleData, BoardsAndTheSelectionAreSharedAssets) {
  auto casual = Assets::Load<GameLevelData>("catalogues/Casual.json");
  auto bird = Assets::Load<BoardData>("boards/Bird/Bird_0.json");
  ASSERT_TRUE(casual && bird);
  EXPECT_EQ(casual->data[0].categoryName, "Bird");
  // Compares pointers, so it holds when both are the same object, not merely boards with equal
  // contents.
  EXPECT_EQ(casual->data[0].boardData[0], bird) << "a catalogue holds the board asset itself";

  auto a = Assets::Load<GameData>("gamedata/GameData.json");
  auto b = Assets::Load<GameData>("gamedata/GameData.json");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  // Needs a selection that no earlier test has changed, as the object is shared and writable.
  EXPECT_EQ(a->selectedCategoryName, "Bird") << "the category played before any is chosen";
  EXPECT_EQ(a->selectedBoardData, nullptr);
  // Written through one handle and read through the other, which shows that the selection can
  // carry state between its users.
  a->selectedCategoryName = "Car";
  EXPECT_EQ(b->selectedCategoryName, "Car");
}

TEST_F(PuzzleData, EveryCatalogueBoardAndTheAlphabetLoad) {
  auto alphabet = Assets::Load<AlphabetData>("alphabet.json");
  ASSERT_NE(alphabet, nullptr);
  for (auto* list : {&alphabet->AlphabetNormal, &alphabet->AlphabetHighlighted, &alphabet->AlphabetIncorrect}) {
    ASSERT_EQ(list->size(), 26u);
    for (auto& entry : *list) {
      ASSERT_NE(entry.image, nullptr) << entry.letter;
      EXPECT_EQ(entry.image->glyph, entry.letter);
    }
  }
  EXPECT_EQ(alphabet->AlphabetNormal[0].letter, "A");

  for (const char* mode : {"Casual", "Daily", "Challenge"}) {
    SCOPED_TRACE(mode);
    auto catalogue = Assets::Load<GameLevelData>(std::string("catalogues/") + mode + ".json");
    ASSERT_NE(catalogue, nullptr);
    ASSERT_FALSE(catalogue->data.empty());
    for (auto& record : catalogue->data) {
      EXPECT_FALSE(record.boardData.empty()) << record.categoryName;
      for (auto& board : record.boardData) {
        ASSERT_NE(board, nullptr) << record.categoryName;
        EXPECT_EQ(board->Board.size(), static_cast<size_t>(board->Columns)) << record.categoryName;
        EXPECT_FALSE(board->SearchWords.empty()) << record.categoryName;
        EXPECT_GT(board->timeInSeconds, 0) << record.categoryName;
      }
    }
  }
  // Every board file on disk loads, catalogued or not.
  auto files = Storage::ListFiles(Storage::ContentPath("boards"), ".json", true);
  ASSERT_FALSE(files.empty());
  for (auto& f : files) EXPECT_NE(Assets::Load<BoardData>("boards/" + f), nullptr) << f;
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}
// Bad content files as the game loads them: each is refused with an error naming the file and the
// fault, never an exception, a freeze or a crash.
TEST_F(PuzzleData, BadContentFilesAreRefusedNamingTheFile) {
  const std::string dir = MakeTempDir("bad-content");
  std::filesystem::create_directories(dir + "/boards");
  std::filesystem::create_directories(dir + "/catalogues");
  const std::string good = Storage::ReadText(Storage::ContentPath("boards/Bird/Bird_0.json")).value();
  auto withSides = [&](int columns, int rows) {
    auto doc = nlohmann::ordered_json::parse(good);
    doc["Columns"] = columns;
    doc["Rows"] = rows;
    return doc.dump();
  };
  struct Case {
    std::string file;
    std::string text;  // "FIFO" makes a FIFO instead
    std::string error;
  };
  std::vector<Case> cases = {
      // A 400 x 400 board used to freeze the game (91 s for 15 s of play).
      {"boards/Huge.json", withSides(400, 400), "boards/Huge.json: Columns: must be from 1 to 30, not 400"},
      {"boards/Tall.json", withSides(6, 31), "boards/Tall.json: Rows: must be from 1 to 30, not 31"},
      {"boards/Wide.json",
       R"({"timeInSeconds": 60, "Columns": 2, "Rows": 1, "Board": [)" +
           [] {
             std::string columns;
             for (int i = 0; i < 40; ++i) columns += std::string(i ? "," : "") + R"({"Size": 1, "Row": ["A"]})";
             return columns;
           }() +
           R"(], "SearchWords": [{"Found": false, "Word": "AA"}]})",
       "boards/Wide.json: Board: holds more than 30 columns"},
      // Too large for a double: the parser's out-of-range error used to escape as an exception.
      {"boards/Overflow.json", R"({"timeInSeconds": 1e400})",
       "boards/Overflow.json: line 1, column 23: key \"timeInSeconds\": malformed JSON (number overflow parsing "
       "'1e400')"},
      {"catalogues/Overflow.json", R"({"data": [{"categoryName": "Bird", "boardData": [5E998]}]})",
       "catalogues/Overflow.json: line 1, column 54: key \"data[0].boardData[0]\": malformed JSON (number overflow "
       "parsing '5E998')"},
      // A board of 64 MiB used to be read whole.
      {"boards/Big.json", std::string(size_t{17} << 20, ' '),
       "boards/Big.json: cannot read the file (larger than 16777216 bytes)"},
      {"boards/Pipe.json", "FIFO", "boards/Pipe.json: cannot read the file (not a regular file)"},
  };
  Storage::SetContentDirectory(dir);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    if (c.text == "FIFO") {
      ASSERT_EQ(::mkfifo((dir + "/" + c.file).c_str(), 0644), 0);
    } else {
      std::ofstream(dir + "/" + c.file) << c.text;
    }
    LoadContext ctx;
    bool loaded = c.file.rfind("boards/", 0) == 0 ? Assets::Load<BoardData>(c.file, ctx) != nullptr
                                                  : Assets::Load<GameLevelData>(c.file, ctx) != nullptr;
    EXPECT_FALSE(loaded);
    EXPECT_NE(ctx.error().find(c.error), std::string::npos) << ctx.error();
  }
  Storage::SetContentDirectory(WORDHUNT_CONTENT_DIR);
  std::filesystem::remove_all(dir);
}
}  // namespace
