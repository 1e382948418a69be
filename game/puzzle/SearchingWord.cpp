#include "game/puzzle/SearchingWord.h"

#include <algorithm>
#include <cstring>

#include "game/events/GameEvents.h"
#include "game/puzzle/FoundWordBands.h"
#include "platform/core/Log.h"
#include "platform/render/Font.h"
#include "platform/render/Graphic.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

WH_REGISTER_COMPONENT(SearchingWord) {
  type.Field("displayedText", &SearchingWord::displayedText)
      .Field("displayedText_FoundWord", &SearchingWord::displayedText_FoundWord)
      .Field("wordToFind", &SearchingWord::wordToFind)
      .Field("wordFound", &SearchingWord::wordFound)
      .Field("foundLine", &SearchingWord::foundLine)
      .Field("_word", &SearchingWord::_word)
      .Operation("Btn_WordDescription", &SearchingWord::Btn_WordDescription)
      .Operation("WordInfo", &SearchingWord::WordInfo);
}

namespace {
// The component of the registered type `typeName` on the object carrying `tag`, or null. The
// list reaches the screen controller and the checker by name so that it needs neither to build.
Component* FindTaggedComponent(const std::string& tag, const char* typeName) {
  GameObject* object = GameObject::FindWithTag(tag);
  if (!object) return nullptr;
  for (const auto& component : object->components())
    if (std::strcmp(component->TypeName(), typeName) == 0) return component.get();
  return nullptr;
}

// The text label that a component field of `owner` refers to, through the field's registered
// form ({"object": path} in the active scene); null when the field is absent or unset.
Text* ReferencedText(const Component& owner, const char* field) {
  const ComponentTypeInfo* info = ComponentRegistry::FindFor(owner);
  const FieldInfo* fieldInfo = info ? info->FindField(field) : nullptr;
  if (!fieldInfo) return nullptr;
  const ordered_json ref = fieldInfo->write(info->self(const_cast<Component*>(&owner)));
  if (!ref.is_object() || !ref.contains("object") || !ref["object"].is_string()) return nullptr;
  GameObject* object = SceneManager::activeScene().FindPath(ref["object"].get<std::string>());
  return object ? object->GetComponent<Text>() : nullptr;
}
}  // namespace

void SearchingWord::SetWord(const std::string& word) {
  _word = word;
  if (displayedText) displayedText->text = word;
  if (foundLine && displayedText_FoundWord) {
    // The line overhangs the word a little on both sides and never leaves the label.
    const Text& label = *displayedText_FoundWord;
    foundLine->size.x = std::min(label.size.x, WordLineWidth(word, label.fontSize, label.bold) + 24);
  }
}

void SearchingWord::SetFontSize(float fontSize) {
  for (Text* label : {displayedText, displayedText_FoundWord})
    if (label) label->fontSize = fontSize;
}

float WordLineWidth(const std::string& word, float fontSize, bool bold) {
  constexpr int kMeasurePixels = 100;
  const int measured = Font::LineWidth(word, kMeasurePixels, bold);
  // Capitals of the bold game font average about 0.72 em.
  if (measured <= 0) return 0.72f * fontSize * static_cast<float>(word.size());
  return static_cast<float>(measured) * fontSize / kMeasurePixels;
}

void SearchingWord::OnEnable() { GameEvents::OnCorrectWord.Subscribe(this, &SearchingWord::CorrectWord); }

void SearchingWord::OnDisable() { GameEvents::OnCorrectWord.Unsubscribe(this, &SearchingWord::CorrectWord); }

void SearchingWord::Start() {
  gameUIHandler = FindTaggedComponent("GameUIHandler", "GameUIHandler");
  wordChecker = FindTaggedComponent("WordsGrid", "WordChecker");
  ShowLook();
}

// A find that lands before this entry's first frame keeps its found look.
void SearchingWord::ShowLook() {
  if (wordToFind) wordToFind->SetActive(!_found);
  if (wordFound) wordFound->SetActive(_found);
}

void SearchingWord::CorrectWord(const std::string& word, const std::vector<int>&) {
  if (word != _word) return;
  _found = true;
  ShowLook();
  if (displayedText_FoundWord) displayedText_FoundWord->text = word;
}

void SearchingWord::Btn_WordDescription() {
  const std::string shown = displayedText ? displayedText->text : _word;
  Log::Info("Btn Description: " + shown);
  if (_found && FoundWordBands::instance) FoundWordBands::instance->PulseAfterWordInfo(_word);
  if (!gameUIHandler) return;
  if (const ComponentTypeInfo* info = ComponentRegistry::FindFor(*gameUIHandler))
    if (const OperationInfo* open = info->FindOperation("WordInfo_Open")) open->call(*gameUIHandler);
  if (Text* wordInfoWord = ReferencedText(*gameUIHandler, "wordInfoWord")) wordInfoWord->text = shown;
}
