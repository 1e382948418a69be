// The tools panel's hint: the first letter of one unfound word pulses on the board until that
// word is found. One hint per board is free; a further one comes after a rewarded advert watched
// to the end (the stand-in network's rewarded path, asked for without pacing as the level-failed
// popup's watch-advert button does). A word found with a hint scores as the slowest find.
// Lives on the grid object beside the word checker; raises nothing on the bus. Keeps its count in
// "Hints.json" in the data folder (the progress files are never touched):
//   {"hintsShown":N,"advertHints":M,"freeHintBoard":"SCENE/CATEGORY/BOARD"}
// where freeHintBoard names the board whose free hint is spent (so leaving and coming back to the
// same board does not give another one). Depends on the grid, the checker's board and catalogue,
// and the ad manager.
#pragma once

#include <string>

#include "game/puzzle/BoardData.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/sequence/Sequence.h"

class FirstLetterHint : public Component {
  WH_COMPONENT(FirstLetterHint)
 public:
  static inline FirstLetterHint* instance = nullptr;
  static constexpr const char* kFileName = "Hints.json";

  // How much the letter's square grows at each pulse, and one pulse's length in seconds.
  float pulseScale = 1.2f;
  float pulsePeriod = 0.9f;

  enum class Ask {
    Shown,         // a letter pulses now (or already did: a hint is not spent twice)
    NeedsAdvert,   // the free hint of this board is spent
    NothingToHint  // every word is found (or none can be placed on the grid)
  };

  // The word a hint shows: the first unfound word of the list whose first letter is on the
  // grid; empty when there is none.
  static std::string ChooseHintWord(const BoardData& board);
  // The index of the square where the word starts, reading in any of the eight directions from
  // its first letter to its last (squares go down each column, Rows to a column); -1 if nowhere.
  static int FirstLetterSquare(const BoardData& board, const std::string& word);
  // The squares of the word's first and last letters; false (both -1) when it is nowhere.
  static bool WordEnds(const BoardData& board, const std::string& word, int& first, int& last);

  // Shows a hint when one is free (or paid for); says why not otherwise.
  Ask ShowFirstLetter();
  // Asks for the rewarded advert; its reward, when watched to the end, shows a hint.
  void ShowFirstLetterAfterAdvert();
  bool FreeHintLeft() const;
  // Called by the checker with each found word: true (and the hint ends) when it was the hinted one.
  bool TakeHintedFind(const std::string& word);

  const std::string& hintWord() const { return _hintWord; }
  int hintSquare() const { return _hintSquare; }
  int hintsShown() const { return _hintsShown; }
  int advertHints() const { return _advertHints; }
  bool waitingForAdvert() const { return _waitingForAdvert; }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  BoardData* Board() const;
  std::string BoardKey() const;
  void Show(const BoardData& board, const std::string& word, bool paid);
  void Save() const;
  Sequence Pulse();
  GameObject* HintSquareObject() const;

  std::string _hintWord;
  int _hintSquare = -1;
  bool _freeUsed = false;
  int _hintsShown = 0;
  int _advertHints = 0;
  std::string _freeHintBoard;
  bool _waitingForAdvert = false;
  int _rewardsBefore = 0;
  bool _pulsing = false;
  Vector3 _restScale;
};
