// One entry of the word list: shows its word until the word is found (CorrectWord on the event
// bus), then switches once to its found look for the rest of the scene. Pressing it opens the
// word-info window of the in-game screen controller. Depends on the event bus and text labels;
// the controller (tag "GameUIHandler") and the checker (tag "WordsGrid") are looked up when the
// scene starts and may be absent.
#pragma once

#include <string>
#include <vector>

#include "platform/assets/ComponentRegistry.h"

class Image;
class Text;

class SearchingWord : public Component {
  WH_COMPONENT(SearchingWord)
 public:
  // The in-game screen controller's component on the object tagged "GameUIHandler", reached
  // through its registered operations and fields; null when the scene has none.
  Component* gameUIHandler = nullptr;
  // The word checker on the object tagged "WordsGrid"; kept, not otherwise used.
  Component* wordChecker = nullptr;
  Text* displayedText = nullptr;
  Text* displayedText_FoundWord = nullptr;
  // Shown while the word is to be found / once it is found.
  GameObject* wordToFind = nullptr;
  GameObject* wordFound = nullptr;
  // The line that crosses the word out in the found look; SetWord sizes it to the word.
  Image* foundLine = nullptr;

  void SetWord(const std::string& word);
  // Sets the text size of both looks (canvas units); call before SetWord, which sizes the line.
  void SetFontSize(float fontSize);
  const std::string& word() const { return _word; }
  // Bus handler, subscribed while enabled: the found look when word equals this entry's word
  // exactly; anything else is ignored. The index list is not used.
  void CorrectWord(const std::string& word, const std::vector<int>& squareIndexes);
  // The entry's button: logs the word, opens the word-info window and writes the word into it.
  // Without a controller only the log line is written.
  void Btn_WordDescription();
  void WordInfo() {}

  bool isFound() const { return _found; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void ShowLook();

  std::string _word;
  bool _found = false;
};

// Width in canvas units of a word set on one line in the game font at fontSize canvas units,
// measured on the font (at 100 pixels, scaled); about 0.72 em a capital when no font opens.
float WordLineWidth(const std::string& word, float fontSize, bool bold);
