#include "game/puzzle/SearchingWordsList.h"

#include "game/puzzle/SearchingWord.h"
#include "game/puzzle/ShrinkScale.h"
#include "platform/core/Log.h"
#include "platform/render/Graphic.h"
#include "platform/scene/GameObject.h"

WH_REGISTER_COMPONENT(SearchingWordsList) {
  type.Field("currentGameData", &SearchingWordsList::currentGameData)
      .Field("searchingWordTemplate", &SearchingWordsList::searchingWordTemplate)
      .Field("offset", &SearchingWordsList::offset)
      .Field("maxColumns", &SearchingWordsList::maxColumns)
      .Field("maxRows", &SearchingWordsList::maxRows)
      .Field("_columns", &SearchingWordsList::_columns)
      .Field("_rows", &SearchingWordsList::_rows)
      .Field("_wordsNumber", &SearchingWordsList::_wordsNumber)
      .Field("_words", &SearchingWordsList::_words)
      .Operation("CreateWordObjects", &SearchingWordsList::CreateWordObjects)
      .Operation("SetWordsPosition", &SearchingWordsList::SetWordsPosition)
      .Operation("CalculateColumnsAndRowsNumber", &SearchingWordsList::CalculateColumnsAndRowsNumber);
}

Vector2 ElementRectSize(const GameObject& element) {
  if (auto* image = element.GetComponent<Image>()) return image->size;
  if (auto* text = element.GetComponent<Text>()) return text->size;
  return {0, 0};
}

namespace {
// Null means that no board is selected, which Start reports as an error; a board without words
// gives a pointer to an empty list instead. The pointer refers into the board, so it must not
// outlive it.
const std::vector<BoardData::SearchingWord>* BoardWords(const GameData* data) {
  if (!data || !data->selectedBoardData) return nullptr;
  return &data->selectedBoardData->SearchWords;
}
}  // namespace

void SearchingWordsList::Start() {
  if (!BoardWords(currentGameData.get())) {
    Log::Error("SearchingWordsList on " + gameObject()->Path() + ": no board selected, the word list stays empty");
    return;
  }
  CalculateColumnsAndRowsNumber();
  CreateWordObjects();
  SetWordsPosition();
}

void SearchingWordsList::CalculateColumnsAndRowsNumber() {
  const auto* words = BoardWords(currentGameData.get());
  const int n = words ? static_cast<int>(words->size()) : 0;
  _wordsNumber = n;
  // A single word with the initial 2 columns ends here: one row, and the column count stays 2.
  if (n < _columns) {
    _rows = 1;
    return;
  }
  // Always at least one more column; the rows are whole rows only (a partial one is not counted).
  do {
    // The search goes up from the current _columns. With 20 words, 2 columns and maxRows 4 it
    // tries 3, 4 and 5 columns (6, 5 and 4 rows) and stops at 6 columns with 3 rows. maxRows must
    // be at least 1 for the loop to end, as the quotient never drops below 0.
    ++_columns;
    _rows = n / _columns;
  } while (_rows >= maxRows);
  // The column limit wins over the row limit: 30 words stop at 8 columns, are cut back to 6 and so
  // get 5 rows.
  if (_columns > maxColumns) {
    _columns = maxColumns;
    _rows = maxColumns > 0 ? n / maxColumns : 0;
  }
}

Vector2 SearchingWordsList::PanelSize() const { return ElementRectSize(*gameObject()); }

// Measured on the prototype because the scale is chosen before any entry exists.
Vector2 SearchingWordsList::TemplateSize() const {
  const GameObject* prototype = searchingWordTemplate.prototype();
  return prototype ? ElementRectSize(*prototype) : Vector2{0, 0};
}

bool SearchingWordsList::ShouldScaleDown(Vector3 targetScale) {
  const Vector2 entry = TemplateSize();
  const Vector2 panel = PanelSize();
  if ((offset + targetScale.x * entry.x) * static_cast<float>(_columns) > panel.x) return true;
  // Height: the rows actually placed, a last partial row included, must fit too; otherwise a
  // long list would run out of the bottom of its panel.
  const int placedRows = _columns > 0 ? (_wordsNumber + _columns - 1) / _columns : 0;
  return (offset + targetScale.y * entry.y) * static_cast<float>(placedRows) > panel.y;
}

Vector3 SearchingWordsList::GetSquareScale(Vector3 defaultScale) {
  return ShrinkScale(defaultScale, [this](Vector3 s) { return ShouldScaleDown(s); });
}

bool SearchingWordsList::TryIncreaseColumnNumber() {
  ++_columns;
  if (_columns > maxColumns) {
    _columns = maxColumns;
    _rows = maxColumns > 0 ? _wordsNumber / maxColumns : 0;
    return false;
  }
  if (_wordsNumber % _columns != 0) ++_rows;
  return true;
}

void SearchingWordsList::CreateWordObjects() {
  const auto* words = BoardWords(currentGameData.get());
  if (!words) return;
  if (!searchingWordTemplate) {
    Log::Error("SearchingWordsList on " + gameObject()->Path() + ": field searchingWordTemplate is not set");
    return;
  }
  const Vector3 scale = GetSquareScale({1, 1, 0.01f});
  std::vector<std::string> texts;
  for (const auto& word : *words) texts.push_back(word.Word);
  const float fontSize = WordFontSize(texts);
  for (const auto& word : *words) {
    GameObject* entry = GameObject::Instantiate(searchingWordTemplate, &transform());
    _words.push_back(entry);
    entry->transform().localScale = scale;
    entry->transform().localPosition = Vector3{0, 0, 0};
    if (auto* searchingWord = entry->GetComponent<SearchingWord>()) {
      if (fontSize > 0) searchingWord->SetFontSize(fontSize);
      searchingWord->SetWord(word.Word);
    }
  }
}

float SearchingWordsList::WordFontSize(const std::vector<std::string>& words) const {
  const GameObject* prototype = searchingWordTemplate.prototype();
  const Text* label = prototype ? prototype->GetComponentInChildren<Text>(true) : nullptr;
  if (!label) return 0;
  // Room for the rounding of small pixel sizes, which sets a word a little wider than measured.
  const float room = label->size.x * 0.9f;
  float fontSize = label->fontSize;
  for (const std::string& word : words) {
    const float width = WordLineWidth(word, fontSize, label->bold);
    if (width > room) fontSize *= room / width;
  }
  return fontSize;
}

// Needs at least one entry, since front() on an empty vector is undefined; both callers check
// first.
Vector2 SearchingWordsList::EntryStep() const {
  const GameObject* first = _words.front();
  const Vector2 size = ElementRectSize(*first);
  const Vector3 scale = first->transform().localScale;
  return {offset + size.x * scale.x, offset + size.y * scale.y};
}

Vector2 SearchingWordsList::GetFirstSquarePosition() const {
  if (_words.empty()) return {0, 0};
  const Vector2 step = EntryStep();
  const Vector2 panel = PanelSize();
  // The panel width cancels out, leaving half a step left of centre for each column beyond the
  // first: with step 100 and 4 columns x is -150, and the columns stand at -150, -50, 50 and 150.
  // Vertically the first row sits half a step below the panel's top edge.
  return {(panel.x - step.x * static_cast<float>(_columns)) * 0.5f - (panel.x - step.x) * 0.5f,
          (panel.y - step.y) * 0.5f};
}

void SearchingWordsList::SetWordsPosition() {
  // A board without words leaves nothing to measure.
  if (_words.empty()) return;
  const Vector2 step = EntryStep();
  const Vector2 first = GetFirstSquarePosition();
  int column = 0;
  int row = 0;
  for (GameObject* entry : _words) {
    if (column + 1 > _columns) {
      column = 0;
      ++row;
    }
    // Rows go down by subtracting from y, so y points up here.
    entry->transform().localPosition =
        Vector3{first.x + step.x * static_cast<float>(column), first.y - step.y * static_cast<float>(row), 0};
    ++column;
  }
}
