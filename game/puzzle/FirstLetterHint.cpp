#include "game/puzzle/FirstLetterHint.h"

#include "game/ads/AdManager.h"
#include "game/ads/Admob_Rewarded.h"
#include "game/progress/PlayerFile.h"
#include "game/puzzle/GameData.h"
#include "game/puzzle/WordChecker.h"
#include "game/puzzle/WordsGrid.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/Tween.h"

namespace {
int RewardsEarned() {
  Admob_Rewarded* rewarded = AdManager::instance ? AdManager::instance->admobRewarded : nullptr;
  return rewarded ? rewarded->rewardsEarned : 0;
}
}  // namespace

int FirstLetterHint::FirstLetterSquare(const BoardData& board, const std::string& word) {
  int first, last;
  return WordEnds(board, word, first, last) ? first : -1;
}

bool FirstLetterHint::WordEnds(const BoardData& board, const std::string& word, int& first, int& last) {
  first = last = -1;
  if (word.empty()) return false;
  auto cell = [&](int c, int r) -> const std::string* {
    if (c < 0 || r < 0 || c >= static_cast<int>(board.Board.size())) return nullptr;
    const auto& column = board.Board[static_cast<size_t>(c)].Row;
    return r < static_cast<int>(column.size()) ? &column[static_cast<size_t>(r)] : nullptr;
  };
  const int steps[8][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
  for (int c = 0; c < static_cast<int>(board.Board.size()); ++c)
    for (int r = 0; r < static_cast<int>(board.Board[static_cast<size_t>(c)].Row.size()); ++r)
      for (const auto& s : steps) {
        // Cells hold one letter each; a word is read cell by cell.
        size_t at = 0;
        int cc = c, rr = r;
        while (at < word.size()) {
          const std::string* letter = cell(cc, rr);
          if (!letter || letter->empty() || word.compare(at, letter->size(), *letter) != 0) break;
          at += letter->size();
          cc += s[0], rr += s[1];
        }
        if (at == word.size()) {
          first = c * board.Rows + r;
          last = (cc - s[0]) * board.Rows + (rr - s[1]);
          return true;
        }
      }
  return false;
}

std::string FirstLetterHint::ChooseHintWord(const BoardData& board) {
  for (const BoardData::SearchingWord& w : board.SearchWords)
    if (!w.Found && FirstLetterSquare(board, w.Word) >= 0) return w.Word;
  return {};
}

void FirstLetterHint::Awake() { instance = this; }

void FirstLetterHint::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void FirstLetterHint::Start() {
  ordered_json saved;
  PlayerFile::Load(kFileName, saved);
  _hintsShown = PlayerFile::Count(saved, "hintsShown");
  _advertHints = PlayerFile::Count(saved, "advertHints");
  auto board = saved.find("freeHintBoard");
  _freeHintBoard = board != saved.end() && board->is_string() ? board->get<std::string>() : "";
  _freeUsed = !_freeHintBoard.empty() && _freeHintBoard == BoardKey();
}

BoardData* FirstLetterHint::Board() const {
  auto* checker = GetComponent<WordChecker>();
  return checker && checker->currentGameData ? checker->currentGameData->selectedBoardData.get() : nullptr;
}

// The scene, the category and the board's place in its catalogue record: the same board again
// (a retry, or back from the menu) has the same key.
std::string FirstLetterHint::BoardKey() const {
  auto* checker = GetComponent<WordChecker>();
  if (!checker || !checker->currentGameData) return {};
  const std::string& category = checker->currentGameData->selectedCategoryName;
  int index = -1;
  if (checker->gameLevelData)
    for (const auto& record : checker->gameLevelData->data)
      if (record.categoryName == category)
        for (size_t i = 0; i < record.boardData.size(); ++i)
          if (record.boardData[i] == checker->currentGameData->selectedBoardData) index = static_cast<int>(i);
  return SceneManager::GetActiveSceneName() + "/" + category + "/" + std::to_string(index);
}

bool FirstLetterHint::FreeHintLeft() const { return !_freeUsed; }

FirstLetterHint::Ask FirstLetterHint::ShowFirstLetter() {
  if (!_hintWord.empty()) return Ask::Shown;
  BoardData* board = Board();
  std::string word = board ? ChooseHintWord(*board) : std::string();
  if (word.empty()) return Ask::NothingToHint;
  if (_freeUsed) return Ask::NeedsAdvert;
  Show(*board, word, false);
  return Ask::Shown;
}

void FirstLetterHint::ShowFirstLetterAfterAdvert() {
  if (!AdManager::instance) return;
  _rewardsBefore = RewardsEarned();
  _waitingForAdvert = true;
  AdManager::instance->ShowRewardedAd();
}

void FirstLetterHint::Update() {
  if (!_waitingForAdvert || RewardsEarned() <= _rewardsBefore) return;
  _waitingForAdvert = false;
  BoardData* board = Board();
  if (!_hintWord.empty() || !board) return;
  if (std::string word = ChooseHintWord(*board); !word.empty()) Show(*board, word, true);
}

// The word is the board's hint word, chosen once by the caller.
void FirstLetterHint::Show(const BoardData& board, const std::string& word, bool paid) {
  _hintWord = word;
  _hintSquare = FirstLetterSquare(board, _hintWord);
  ++_hintsShown;
  if (paid) {
    ++_advertHints;
  } else {
    _freeUsed = true;
    _freeHintBoard = BoardKey();
  }
  Save();
  if (GameObject* square = HintSquareObject()) _restScale = square->transform().localScale;
  // Asked from the tools panel, the grid is hidden: the pulse starts when it is shown again.
  if (!_pulsing && isActiveAndEnabled()) StartCoroutine(Pulse());
}

void FirstLetterHint::Save() const {
  ordered_json value = {{"hintsShown", _hintsShown}, {"advertHints", _advertHints}, {"freeHintBoard", _freeHintBoard}};
  PlayerFile::SaveBehind(kFileName, value);
}

GameObject* FirstLetterHint::HintSquareObject() const {
  auto* grid = GetComponent<WordsGrid>();
  if (!grid || _hintSquare < 0 || _hintSquare >= static_cast<int>(grid->squareList().size())) return nullptr;
  return grid->squareList()[static_cast<size_t>(_hintSquare)];
}

Sequence FirstLetterHint::Pulse() {
  _pulsing = true;
  while (!_hintWord.empty()) {
    if (GameObject* square = HintSquareObject()) {
      Tween::Scale(square, _restScale * pulseScale, pulsePeriod / 3).SetEase(EaseKind::easeOutQuad);
      Tween::Scale(square, _restScale, pulsePeriod / 3).SetDelay(pulsePeriod / 3).SetEase(EaseKind::easeInQuad);
    }
    co_await WaitForSeconds{pulsePeriod};
  }
  _pulsing = false;
}

// Hidden with the play area (a popup), the pulse's sequence ends; it starts again when shown.
void FirstLetterHint::OnEnable() {
  if (!_hintWord.empty() && !_pulsing) StartCoroutine(Pulse());
}

void FirstLetterHint::OnDisable() { _pulsing = false; }

bool FirstLetterHint::TakeHintedFind(const std::string& word) {
  if (_hintWord.empty() || word != _hintWord) return false;
  _hintWord.clear();
  if (GameObject* square = HintSquareObject()) Tween::Scale(square, _restScale, 0.1f);
  _hintSquare = -1;
  return true;
}

WH_REGISTER_COMPONENT(FirstLetterHint) {
  type.Field("pulseScale", &FirstLetterHint::pulseScale)
      .Field("pulsePeriod", &FirstLetterHint::pulsePeriod)
      .Field("_hintWord", &FirstLetterHint::_hintWord)
      .Field("_hintSquare", &FirstLetterHint::_hintSquare)
      .Field("_hintsShown", &FirstLetterHint::_hintsShown)
      .Field("_advertHints", &FirstLetterHint::_advertHints);
}
