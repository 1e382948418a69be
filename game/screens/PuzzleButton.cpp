#include "game/screens/PuzzleButton.h"

#include <algorithm>

#include "game/progress/DataManager.h"
#include "game/screens/LockedCategoryHint.h"
#include "game/screens/UIManager.h"
#include "platform/core/Log.h"

#include "platform/render/Button.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"

WH_REGISTER_COMPONENT(PuzzleButton) {
  type.Field("gameData", &PuzzleButton::gameData)
      .Field("levelData", &PuzzleButton::levelData)
      .Field("categoryText", &PuzzleButton::categoryText)
      .Field("progressBarFilling", &PuzzleButton::progressBarFilling)
      .Field("lockImage", &PuzzleButton::lockImage)
      .Operation("UpdateButtonInfo", &PuzzleButton::UpdateButtonInfo)
      .Operation("OnButtonClick", &PuzzleButton::OnButtonClick)
      .Operation("Tween_BT", &PuzzleButton::Tween_BT);
}

void PuzzleButton::Start() {
  _levelLocked = false;
  Button* button = GetComponent<Button>();
  if (button) {
    Handle<Component> self(this);
    button->onClick.AddListener([self] {
      if (auto* me = static_cast<PuzzleButton*>(self.Get())) me->OnButtonClick();
    });
  }
  UpdateButtonInfo();
  if (button) button->interactable = !_levelLocked;
  if (lockImage) {
    // The lock's own object shows and hides with it; a lock drawn on the button's object itself
    // can only be switched as a component.
    if (lockImage->gameObject() != gameObject()) lockImage->gameObject()->SetActive(_levelLocked);
    else lockImage->SetEnabled(_levelLocked);
  }
}

namespace {
// The record before `at` in the catalogue is finished (every board won; an index past the end
// shows as finished too).
bool PreviousFinished(const GameLevelData& levelData, size_t at) {
  if (at == 0) return false;
  const GameLevelData::CategoryRecord& previous = levelData.data[at - 1];
  if (previous.boardData.empty()) return false;
  Level_Data loaded = DataManager::Load_LevelData(previous.categoryName, previous.categoryName);
  return loaded.categoryName == previous.categoryName &&
         loaded.currentBoardIndex >= static_cast<int>(previous.boardData.size());
}
}  // namespace

void PuzzleButton::UpdateButtonInfo() {
  int done = -1;
  int total = 0;
  const std::string& name = gameObject()->name;
  if (levelData) {
    for (size_t at = 0; at < levelData->data.size(); ++at) {
      const GameLevelData::CategoryRecord& record = levelData->data[at];
      if (record.categoryName != name) continue;
      Level_Data loaded = DataManager::Load_LevelData(name, name);
      if (loaded.categoryName == name) done = loaded.currentBoardIndex;
      total = static_cast<int>(record.boardData.size());
      // The win of a category's last board and the next category's unlock are two writes; a
      // game stopped between them (killed, power lost) left the next one locked for good. Its
      // own locked record after a finished category is that cut-short unlock, done again here
      // (it also mends files of older versions). Other damage is left as it is.
      if (loaded.categoryName == name && loaded.currentBoardIndex == -1 && PreviousFinished(*levelData, at)) {
        Log::Info("Category \"" + name + "\" is opened: \"" + levelData->data[at - 1].categoryName +
                  "\" before it is finished (an earlier run stopped before saving the unlock)");
        DataManager::Save_LevelData(Level_Data(name, 0), name);
        done = DataManager::Load_LevelData(name, name).currentBoardIndex;
      }
      // Any negative index is a locked category: -1 is the only one the game writes, and a
      // damaged file must not show "-5/3".
      if (done < 0) done = -1;
      if (done < 0 && name == levelData->data.front().categoryName) {
        DataManager::Save_LevelData(Level_Data(name, 0), name);
        done = DataManager::Load_LevelData(name, name).currentBoardIndex;
        total = static_cast<int>(record.boardData.size());
        if (done < 0) done = -1;
      }
    }
  }
  if (done == -1) {
    _levelLocked = true;
    if (categoryText) categoryText->text = "";
  } else {
    // A finished category is saved at its board count; anything beyond shows as all done.
    done = std::min(done, total);
    if (categoryText) categoryText->text = std::to_string(done) + "/" + std::to_string(total);
  }
  if (progressBarFilling)
    progressBarFilling->fillAmount = done >= 1 && total >= 1 ? static_cast<float>(done) / static_cast<float>(total) : 0;
}

void PuzzleButton::OnButtonClick() {
  if (gameData) gameData->selectedCategoryName = gameObject()->name;
  Tween_BT();
  StartCoroutine(StartGameAfterPulse());
}

void PuzzleButton::OnPointerClick() {
  if (_levelLocked && LockedCategoryHint::instance) LockedCategoryHint::instance->Show(*this);
}

void PuzzleButton::Tween_BT() {
  Tween::Scale(gameObject(), {0.95f, 0.95f, 0.95f}, 0.15f).SetEase(EaseKind::animationCurve);
  Tween::Scale(gameObject(), {1, 1, 1}, 0.15f).SetDelay(0.1f).SetEase(EaseKind::animationCurve);
}

Sequence PuzzleButton::StartGameAfterPulse() {
  co_await WaitForSeconds{0.15f};
  if (UIManager::instance) UIManager::instance->Casual_Start();
}
