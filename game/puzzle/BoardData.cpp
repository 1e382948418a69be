/*
 * Builds and blanks the letter grid and loads a board from its JSON file. Loading reads the
 * fields, runs the deferred work, then checks the declared sides and last the stored grid; a
 * failure at any stage returns null, so a caller never gets a half-read board.
 */
#include "game/puzzle/BoardData.h"

#include <algorithm>

#include "game/puzzle/BoardLimits.h"

BoardData::BoardRow::BoardRow(int size) { CreateRow(size); }

void BoardData::BoardRow::CreateRow(int _size) {
  Size = std::max(_size, 0);
  Row.assign(static_cast<size_t>(Size), std::string());
  ClearRow();
}

void BoardData::BoardRow::ClearRow() {
  // Authored columns can disagree with their Size; never index past the cells that exist.
  size_t n = std::min(static_cast<size_t>(std::max(Size, 0)), Row.size());
  // A blank cell is one space, not an empty string.
  for (size_t i = 0; i < n; ++i) Row[i].assign(1, ' ');
}

void BoardData::BoardRow::Fields(RecordBuilder<BoardRow>& r) {
  r.Field("Size", &BoardRow::Size).Field("Row", &BoardRow::Row);
}

void BoardData::SearchingWord::Fields(RecordBuilder<SearchingWord>& r) {
  r.Field("Found", &SearchingWord::Found).Field("Word", &SearchingWord::Word);
}

void BoardData::ClearData() {
  for (auto& word : SearchWords) word.Found = false;
}

void BoardData::ClearWithEmptyString() {
  size_t n = std::min(static_cast<size_t>(std::max(Columns, 0)), Board.size());
  for (size_t c = 0; c < n; ++c) Board[c].ClearRow();
}

void BoardData::CreateNewBoard() {
  // The columns are built aside and moved in, so nothing of the old grid remains.
  std::vector<BoardRow> columns;
  for (int c = 0; c < Columns; ++c) columns.emplace_back(Rows);
  Board = std::move(columns);
}

void BoardData::Fields(RecordBuilder<BoardData>& r) {
  r.Field("timeInSeconds", &BoardData::timeInSeconds)
      .Field("Columns", &BoardData::Columns)
      .Field("Rows", &BoardData::Rows)
      .Field("Board", &BoardData::Board)
      .Field("SearchWords", &BoardData::SearchWords);
}

std::shared_ptr<BoardData> BoardData::LoadAsset(const std::string& path, LoadContext& ctx) {
  json doc = Assets::ReadContentJson(path, ctx);
  if (ctx.failed()) return nullptr;
  auto board = std::make_shared<BoardData>();
  if (!ReadFields(RecordFields<BoardData>(), board.get(), doc, ctx) || !ctx.RunDeferred()) return nullptr;
  const std::string most = std::to_string(kMaxBoardSide);
  for (auto [name, side] : {std::pair{"Columns", board->Columns}, std::pair{"Rows", board->Rows}}) {
    // With Columns 12 and Rows 31, the first turn passes and the second fails with the field set
    // to Rows.
    if (side >= 1 && side <= kMaxBoardSide) continue;
    ctx.field = name;
    ctx.Fail("must be from 1 to " + most + ", not " + std::to_string(side) + " (no screen shows a larger board)");
    return nullptr;
  }
  // The stored grid is measured apart from the declared sides, since a file can say 10 by 10 and
  // still hold 400 columns.
  bool tooMany = board->Board.size() > static_cast<size_t>(kMaxBoardSide);
  for (const BoardRow& column : board->Board) tooMany |= column.Row.size() > static_cast<size_t>(kMaxBoardSide);
  if (tooMany) {
    ctx.field = "Board";
    ctx.Fail("holds more than " + most + " columns or cells in a column");
    return nullptr;
  }
  return board;
}
