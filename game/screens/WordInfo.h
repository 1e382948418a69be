// The word-info window's content: the word large (the label the word-list entry writes, the
// screen controller's wordInfoWord), the picture of the category being played and the word's
// meaning from content/definitions.json when the content has one. A word with none has no
// empty band where the meaning would be: the meaning's text is hidden, the panel ("Panel") is
// shorter by its height, and the word, picture and Close button above and below it close up.
// Refreshed in the GUI pass whenever the word label changes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/puzzle/GameData.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/Sprite.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

class Image;
class Text;
class Transform;

class WordInfo : public Component {
  WH_COMPONENT(WordInfo)
 public:
  // Found at scene start among the window's children "word_Image" and "word_Text".
  Image* wordImage = nullptr;
  Text* wordText = nullptr;
  // The word label to follow and what picks the picture.
  Text* wordLabel = nullptr;
  std::shared_ptr<GameData> gameData;
  // One picture per category, in the category picture table's order; a name not in the table
  // shows picture 0.
  std::vector<std::shared_ptr<Sprite>> categorySprites;

  // The meaning of a word in content/definitions.json, "" when there is none. The file holds
  // either {"WORD": "meaning", ...} or {"Category": {"WORD": "meaning"}, ...}; words are
  // compared without regard to case. A missing or unreadable file means no meanings.
  static std::string MeaningOf(const std::string& category, const std::string& word);
  // Forgets the file read (tests).
  static void ForgetDefinitions();

 protected:
  void Start() override;
  void OnGUI() override;

 private:
  void Refresh();
  void LayOut(bool withMeaning);
  std::string _shownWord;
  bool _shown = false;
  // The window's pieces as the scene lays them out for a word with a meaning.
  struct Placed {
    Transform* transform = nullptr;
    Vector3 position;
  };
  std::vector<Placed> _placed;  // the word, the picture and Close
  Image* _panel = nullptr;
  Vector2 _panelSize;
  float _meaningY = 0;
  float _meaningHeight = 0;
};
