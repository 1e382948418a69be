// One letter square of the grid: a world sprite with a box collider that shows its letter in one
// of three looks (normal, selected while dragged, found) and turns presses, drags and releases
// into bus events. It never talks to the word checker directly; everything goes through
// GameEvents. Depends on the alphabet data, the event bus and the audio player.
#pragma once

#include <string>
#include <vector>

#include "game/puzzle/AlphabetData.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Math.h"

class SpriteRenderer;

class GridSquare : public Component {
  WH_COMPONENT(GridSquare)
 public:
  // normalLetterData.letter is the letter the square reports.
  AlphabetData::LetterData normalLetterData;
  AlphabetData::LetterData selectedLetterData;
  AlphabetData::LetterData correctLetterData;
  // Tints for found words, set in the square template; the checker draws an index below
  // color_length.
  std::vector<Color> colorlist;
  // Entries of colorlist, written by every square when its scene starts. All squares share
  // one template, so they agree.
  static int color_length;

  // Called by the grid right after creating the square (before its scene start): keeps the
  // three looks and shows the normal one.
  void SetSprite(const AlphabetData::LetterData& _normalLetterData, const AlphabetData::LetterData& _selectedLetterData,
                 const AlphabetData::LetterData& _correctLetterData);
  void SetIndex(int index) { _index = index; }
  int GetIndex() const { return _index; }

  // Reports the square to the checker (sound, then CheckSquare), at most once between two
  // presses and only while a drag that began on a square is in progress.
  void CheckSquare();

  // Bus handlers, subscribed while enabled.
  void OnEnableSquareSelection();
  void OnDisableSquareSelection();
  void SelectSquare(const Vector3& position);
  void CorrectWord(const std::string& word, const std::vector<int>& squareIndexes);

  // A brief sideways shake about the square's place in the grid (a selection that spelled no
  // word); a second shake before the first ends shakes about the same place.
  void Shake();
  // The square's place in the grid, also while a shake moves it off it.
  Vector3 RestLocalPosition() const;

  void OnMouseDown() override;
  void OnMouseEnter() override;
  void OnMouseUp() override;

  bool selected() const { return _selected; }
  bool clicked() const { return _clicked; }
  bool correct() const { return _correct; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Show(const AlphabetData::LetterData& look);
  SpriteRenderer* Display();

  SpriteRenderer* _displayImage = nullptr;
  bool _selected = false;
  bool _clicked = false;
  int _index = -1;
  bool _correct = false;
  static constexpr double kShakeSeconds = 0.2;
  Vector3 _shakeRest;
  double _shakeEnds = -1;  // game time
};
