// The popup that announces a newly opened category, with its name and picture, after Next on
// the won last board of a category. Its one button leads to the category screen. It answers
// UnlockNextCategory while enabled; the unlocked name is the word checker's nextCategoryName, put
// in the closed popup as soon as the board that unlocks it is won (BoardCompleted).
// Depends on the timer, the screen controller and the checker (found by tag at scene start),
// the choreographer and the audio player.
#pragma once

#include <memory>
#include <vector>

#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/sequence/Sequence.h"

class GameUIHandler;
class Image;
class Text;
class Timer;
class WordChecker;

class LevelUnlockedPopup : public Component {
  WH_COMPONENT(LevelUnlockedPopup)
 public:
  Timer* timer = nullptr;
  GameObject* categoryBtn = nullptr;
  GameObject* unlockPopup = nullptr;
  Text* categoryNameText = nullptr;
  // One picture per category, in the category picture table's order.
  std::vector<std::shared_ptr<Sprite>> categorySpriteList;
  Image* categoryImage = nullptr;
  int imageIndex = 0;
  GameUIHandler* gameUIHandler = nullptr;
  WordChecker* wordChecker = nullptr;

  void OnUnlockNextCategory();
  void OnBoardCompleted();
  // imageIndex from the table; a name the table lacks keeps the previous index (0 at first).
  void SetBackground();
  // Picture imageIndex on categoryImage; an index the list does not hold changes nothing.
  void SetSprite();
  void Button_Category();
  void Tween_Btn();

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  // The next category's name and picture in the popup.
  void ShowNextCategory();
  Sequence UnlockedSequence();
  Sequence LeaveSequence();
};
