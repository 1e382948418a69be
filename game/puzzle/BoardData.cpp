#include "game/puzzle/BoardData.h"

#include <algorithm>

BoardData::BoardRow::BoardRow(int size) { CreateRow(size); }

void BoardData::BoardRow::CreateRow(int _size) {
  Size = std::max(_size, 0);
  Row.assign(static_cast<size_t>(Size), std::string());
  ClearRow();
}

void BoardData::BoardRow::ClearRow() {
  // Authored columns can disagree with their Size; never index past the cells that exist.
  size_t n = std::min(static_cast<size_t>(std::max(Size, 0)), Row.size());
  for (size_t i = 0; i < n; ++i) Row[i] = " ";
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
