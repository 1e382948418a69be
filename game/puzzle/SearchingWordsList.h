// The word list panel of the game screen: one entry per word of the board being played, made
// from the entry template and laid out as a table that fits the panel. Lives on the panel object
// (tag "SearchingWordsList"). Depends on the shared selection (GameData) and the entry template;
// the entries themselves (SearchingWord) follow the finds on the event bus.
//
// Units: everything is in canvas units of the panel. An element's rectangle is the size of the
// Image on its object (or of its Text when it has no Image), centred on the object's position,
// so the panel's origin is its centre.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/puzzle/GameData.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Math.h"
#include "platform/scene/Template.h"

class SearchingWordsList : public Component {
  WH_COMPONENT(SearchingWordsList)
 public:
  std::shared_ptr<GameData> currentGameData;
  // A user-interface element carrying a SearchingWord.
  Template searchingWordTemplate;
  // Gap added to an entry's width and height when spacing entries.
  float offset = 0;
  int maxColumns = 6;
  // The column choice adds columns until the (whole) rows fall below this.
  int maxRows = 4;

  // Creates one entry per word, in the board's order, as children of the panel; each shows its
  // word, every word at one text size (WordFontSize). Entries of an earlier call stay.
  void CreateWordObjects();
  // Places the entries row by row from the top, _columns per row, rows centred on the panel's
  // origin; a last partial row starts at the left column. No entries: nothing happens.
  void SetWordsPosition();
  // Local position of the first entry (top left of the table), measured on the first entry.
  Vector2 GetFirstSquarePosition() const;
  // Shrinks defaultScale in steps of 0.01 (x and y together) while ShouldScaleDown holds;
  // never below 0.01.
  Vector3 GetSquareScale(Vector3 defaultScale);
  // True when a row of template-sized entries at targetScale is wider than the panel, or when
  // the rows actually placed are taller than it.
  bool ShouldScaleDown(Vector3 targetScale);
  // One more column if maxColumns allows it (false, and columns capped, when it does not).
  bool TryIncreaseColumnNumber();
  // The template's text size, or less so that the longest of the words fits its label on one
  // line with a little room (a long word is never broken inside).
  float WordFontSize(const std::vector<std::string>& words) const;
  // The column choice of the scene start, again.
  void CalculateColumnsAndRowsNumber();

  int columns() const { return _columns; }
  int rows() const { return _rows; }
  int wordsNumber() const { return _wordsNumber; }
  const std::vector<GameObject*>& words() const { return _words; }

 protected:
  void Start() override;

 private:
  // Step between neighbouring entries, measured on the first entry (rectangle times scale,
  // plus offset).
  Vector2 EntryStep() const;
  Vector2 PanelSize() const;
  Vector2 TemplateSize() const;

  int _columns = 2;
  int _rows = 0;
  int _wordsNumber = 0;
  std::vector<GameObject*> _words;
};

// The rectangle of a user-interface element: its Image's size, else its Text's size, else zero.
Vector2 ElementRectSize(const GameObject& element);
