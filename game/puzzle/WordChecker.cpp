#include "game/puzzle/WordChecker.h"

#include <cmath>

#include "game/ads/AdCounter.h"
#include "game/audio/AudioPlayer.h"
#include "game/events/GameEvents.h"
#include "game/puzzle/FirstLetterHint.h"
#include "game/puzzle/GridSquare.h"
#include "game/puzzle/ScoreManager.h"
#include "game/puzzle/WordsGrid.h"
#include "platform/assets/ClassFields.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

int WordChecker::color_randomInteger = 0;
bool WordChecker::boardCompleted = false;
bool WordChecker::lastBoardCompleted = false;
bool WordChecker::unlockNextCategory = false;
// Shown by automation dumps: the board outcome flags and the tint index carry across scene loads.
static const bool kClassFields =
    ClassFields::Add("WordChecker.color_randomInteger",
                     [] { return nlohmann::ordered_json(WordChecker::color_randomInteger); }) &&
    ClassFields::Add("WordChecker.boardCompleted",
                     [] { return nlohmann::ordered_json(WordChecker::boardCompleted); }) &&
    ClassFields::Add("WordChecker.lastBoardCompleted",
                     [] { return nlohmann::ordered_json(WordChecker::lastBoardCompleted); }) &&
    ClassFields::Add("WordChecker.unlockNextCategory",
                     [] { return nlohmann::ordered_json(WordChecker::unlockNextCategory); });

namespace {
// The float nearest the square root of one half.
constexpr float kDiagonal = 0.70710677f;
// The float nearest 1e-10 (see GridSquare.cpp).
constexpr float kSamePosition = 9.9999994e-11f;
// Longer than any grid: the ray only has to reach the far edge of the board.
constexpr float kRayLength = 100.0f;
}  // namespace

void WordChecker::Ray::Fields(RecordBuilder<Ray>& r) {
  r.Field("origin", &Ray::origin).Field("direction", &Ray::direction);
}

void WordChecker::Start() {
  sceneName = SceneManager::GetActiveSceneName();
  scoreManager = nullptr;
  if (GameObject* o = GameObject::FindWithTag("ScoreManager")) scoreManager = o->GetComponent<ScoreManager>();
  if (sceneName == "GameCasual" || sceneName == "GameDaily" || sceneName == "GameChallenge") gameScene = sceneName;
  // A board replayed in the same run starts with every word unfound.
  if (currentGameData && currentGameData->selectedBoardData) currentGameData->selectedBoardData->ClearData();
  _assignedPoints = 0;
  _completedWords = 0;
  // Each board hands out its tints afresh, from the first.
  _tintUses.clear();
  color_randomInteger = 0;
  unlockNextCategory = false;
  // Every board, however it was reached (Next, Menu and back, Retry), starts with the flag clear.
  // Left set by an earlier board of the run, it would answer the Next after the last board of the
  // last category (it is tested before lastBoardCompleted) by loading another board instead of
  // ending the game.
  boardCompleted = false;
}

void WordChecker::OnEnable() {
  GameEvents::OnCheckSquare.Subscribe(this, &WordChecker::SquareSelected);
  GameEvents::OnClearSelection.Subscribe(this, &WordChecker::ClearSelection);
  GameEvents::OnLoadNextLevel.Subscribe(this, &WordChecker::LoadNextGameLevel);
}

void WordChecker::OnDisable() {
  GameEvents::OnCheckSquare.Unsubscribe(this, &WordChecker::SquareSelected);
  GameEvents::OnClearSelection.Unsubscribe(this, &WordChecker::ClearSelection);
  GameEvents::OnLoadNextLevel.Unsubscribe(this, &WordChecker::LoadNextGameLevel);
}

void WordChecker::SquareSelected(const std::string& letter, const Vector3& squarePosition, int squareIndex) {
  if (_assignedPoints == 0) {
    _rayStartPosition = squarePosition;
    _correctSquareList.push_back(squareIndex);
    _word += letter;
    Vector3 o{squarePosition.x, squarePosition.y, 0};
    rayUp = {o, {0, 1, 0}};
    rayDown = {o, {0, -1, 0}};
    rayLeft = {o, {-1, 0, 0}};
    rayRight = {o, {1, 0, 0}};
    rayDiagonalLeftUp = {o, {-kDiagonal, kDiagonal, 0}};
    rayDiagonalLeftDown = {o, {-kDiagonal, -kDiagonal, 0}};
    rayDiagonalRightUp = {o, {kDiagonal, kDiagonal, 0}};
    rayDiagonalRightDown = {o, {kDiagonal, -kDiagonal, 0}};
    // The first square shows itself selected; one letter is never tested.
    _assignedPoints = 1;
    return;
  }
  if (_assignedPoints == 1) {
    // The second square is accepted in any direction; it only chooses the line.
    _correctSquareList.push_back(squareIndex);
    _currentRay = SelectRay(_rayStartPosition.xy(), squarePosition.xy());
    GameEvents::SelectSquareMethod(squarePosition);
    _word += letter;
    CheckWord();
    _assignedPoints = 2;
    return;
  }
  // Off the line: the square is spent for this drag but takes no part in the word.
  if (!IsPointOnRay(_currentRay, squarePosition)) {
    ++_assignedPoints;
    return;
  }
  _correctSquareList.push_back(squareIndex);
  GameEvents::SelectSquareMethod(squarePosition);
  _word += letter;
  CheckWord();
  ++_assignedPoints;
}

void WordChecker::ClearSelection() {
  // Released on a line of squares that spells no word (a find empties the list; a tap selects
  // one square): the squares shake and a soft sound answers. Nothing goes on the bus.
  if (_correctSquareList.size() >= 2) {
    if (AudioPlayer::instance) AudioPlayer::instance->PlayMenuSFX(AudioType::Game_SFX_Miss);
    if (auto* grid = GetComponent<WordsGrid>())
      for (int i : _correctSquareList)
        if (i >= 0 && i < static_cast<int>(grid->squareList().size()))
          if (auto* square = grid->squareList()[static_cast<size_t>(i)]->GetComponent<GridSquare>()) square->Shake();
  }
  _assignedPoints = 0;
  _correctSquareList.clear();
  _word.clear();
}

void WordChecker::LoadNextGameLevel() {
  // The reloaded scene's Start spends boardCompleted, so the next board begins with it clear.
  SceneManager::LoadScene(gameScene);
}

const WordChecker::Ray& WordChecker::SelectRay(Vector2 firstPosition, Vector2 secondPosition) const {
  Vector2 d = secondPosition - firstPosition;
  d = d.Magnitude() > 1e-5f ? d.Normalized() : Vector2{};
  if (std::fabs(d.x) < 0.1f) {
    if (std::fabs(d.y - 1) < 0.1f) return rayUp;
    if (std::fabs(d.y + 1) < 0.1f) return rayDown;
  }
  if (std::fabs(d.x + 1) < 0.1f && std::fabs(d.y) < 0.1f) return rayLeft;
  if (std::fabs(d.x - 1) < 0.1f && std::fabs(d.y) < 0.1f) return rayRight;
  if (d.x < 0 && d.y > 0) return rayDiagonalLeftUp;
  if (d.x < 0 && d.y < 0) return rayDiagonalLeftDown;
  if (d.x > 0 && d.y > 0) return rayDiagonalRightUp;
  if (d.x > 0 && d.y < 0) return rayDiagonalRightDown;
  return rayDown;
}

bool WordChecker::IsPointOnRay(const Ray& currentRay, Vector3 point) const {
  for (const RaycastHit2D& hit : Physics2D::RaycastAll(currentRay.origin.xy(), currentRay.direction.xy(), kRayLength)) {
    Vector3 d = hit.collider->transform().position() - point;
    if (Vector3::Dot(d, d) < kSamePosition) return true;
  }
  return false;
}

void WordChecker::CheckWord() {
  if (!currentGameData || !currentGameData->selectedBoardData) return;
  for (BoardData::SearchingWord& entry : currentGameData->selectedBoardData->SearchWords) {
    if (entry.Found || entry.Word != _word) continue;
    entry.Found = true;
    const int tint = color_randomInteger;
    GameEvents::CorrectWordMethod(_word, _correctSquareList);
    if (AudioPlayer::instance) AudioPlayer::instance->PlayMenuSFX(AudioType::Game_SFX_WordFound);
    // Chosen after the event, like the squares expect: this word took the index chosen at the
    // previous find, and the next takes the tint least used so far, so neighbours rarely share.
    if (GridSquare::color_length > 0) {
      _tintUses.resize(static_cast<size_t>(GridSquare::color_length), 0);
      if (tint >= 0 && tint < GridSquare::color_length) ++_tintUses[static_cast<size_t>(tint)];
      color_randomInteger = LeastUsedTint(_tintUses);
    }
    ++_completedWords;
    // A word whose first letter a hint showed scores as the slowest find, however soon it came.
    auto* hint = GetComponent<FirstLetterHint>();
    const bool hinted = hint && hint->TakeHintedFind(_word);
    _word.clear();
    _correctSquareList.clear();
    if (scoreManager) {
      if (hinted) scoreManager->AddScore(scoreManager->score_0);
      else scoreManager->AddScore();
    }
    CheckBoardCompleted();
    return;
  }
}

int WordChecker::LeastUsedTint(const std::vector<int>& uses) {
  int best = 0;
  for (size_t i = 1; i < uses.size(); ++i)
    if (uses[i] < uses[static_cast<size_t>(best)]) best = static_cast<int>(i);
  return best;
}

void WordChecker::CheckBoardCompleted() {
  if (!currentGameData || !currentGameData->selectedBoardData) return;
  if (_completedWords != static_cast<int>(currentGameData->selectedBoardData->SearchWords.size())) return;

  const std::string cat = currentGameData->selectedCategoryName;
  const int cur = DataManager::Load_LevelData(cat, cat).currentBoardIndex;

  // The last record of that name; a name the catalogue lacks is sized by record 0.
  const std::vector<GameLevelData::CategoryRecord>* data = gameLevelData ? &gameLevelData->data : nullptr;
  const int records = data ? static_cast<int>(data->size()) : 0;
  int index = 0;
  bool found = false;
  for (int i = 0; i < records; ++i)
    if ((*data)[static_cast<size_t>(i)].categoryName == cat) {
      index = i;
      found = true;
    }
  // An empty catalogue has no record 0: the category then counts as having no boards.
  const int size = records > 0 ? static_cast<int>((*data)[static_cast<size_t>(index)].boardData.size()) : 0;

  // A category read as -1 (no progress file yet, as when a game scene is entered without the
  // category screen) counts as no board completed: board selection plays board 0 for it, so
  // winning that board must save 1, or the same board would come round again.
  const int done = cur < 0 ? 0 : cur;
  const int nextIndex = done < size ? done + 1 : done;
  SaveData(cat, nextIndex);

  if (nextIndex < size || lastBoardCompleted) {
    boardCompleted = true;
  } else if (index + 1 < records) {
    const std::string n = (*data)[static_cast<size_t>(index + 1)].categoryName;
    const int saved = DataManager::Load_LevelData(n, n).currentBoardIndex;
    SaveData(n, saved > 0 ? saved : 0);
    // The second save of the next category: it would write board index 0 when cat is missing
    // from the catalogue or had no board saved yet. It is made only when the category has no
    // board completed (where 0 is what the first save wrote anyway), so it can never wipe the
    // progress of a category the player had already opened.
    if ((!found || cur <= 0) && saved <= 0) SaveData(n, 0);
    nextCategoryName = n;
    unlockNextCategory = true;
  } else {
    lastBoardCompleted = true;
  }

  GameEvents::BoardCompletedMethod();
  if (AdCounter::instance) AdCounter::instance->ShowInterstitialAd();
}

void WordChecker::SaveData(const std::string& _categoryName, int _currentBoardIndex) {
  if (scoreManager) {
    scoreManager->Save(_categoryName, _currentBoardIndex);
    return;
  }
  // A scene without a score keeper still keeps the player's progress, with no score.
  DataManager::Save_LevelData(Level_Data(_categoryName, _currentBoardIndex, 0), _categoryName);
}

Level_Data WordChecker::LoadData(const std::string& _categoryName, int) {
  return DataManager::Load_LevelData(_categoryName, _categoryName);
}

WH_REGISTER_COMPONENT(WordChecker) {
  type.Field("currentGameData", &WordChecker::currentGameData)
      .Field("gameLevelData", &WordChecker::gameLevelData)
      .Field("_word", &WordChecker::_word)
      .Field("nextCategoryName", &WordChecker::nextCategoryName)
      .Field("sceneName", &WordChecker::sceneName)
      .Field("gameScene", &WordChecker::gameScene)
      .Field("_assignedPoints", &WordChecker::_assignedPoints)
      .Field("_completedWords", &WordChecker::_completedWords)
      .Field("rayUp", &WordChecker::rayUp)
      .Field("rayDown", &WordChecker::rayDown)
      .Field("rayLeft", &WordChecker::rayLeft)
      .Field("rayRight", &WordChecker::rayRight)
      .Field("rayDiagonalLeftUp", &WordChecker::rayDiagonalLeftUp)
      .Field("rayDiagonalLeftDown", &WordChecker::rayDiagonalLeftDown)
      .Field("rayDiagonalRightUp", &WordChecker::rayDiagonalRightUp)
      .Field("rayDiagonalRightDown", &WordChecker::rayDiagonalRightDown)
      .Field("_currentRay", &WordChecker::_currentRay)
      .Field("_rayStartPosition", &WordChecker::_rayStartPosition)
      .Field("_correctSquareList", &WordChecker::_correctSquareList)
      .Field("scoreManager", &WordChecker::scoreManager);
}
