#include "game/screens/WordInfo.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "game/progress/CategoryPictures.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Log.h"
#include "platform/render/Graphic.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/Storage.h"

WH_REGISTER_COMPONENT(WordInfo) {
  type.Field("wordImage", &WordInfo::wordImage)
      .Field("wordText", &WordInfo::wordText)
      .Field("wordLabel", &WordInfo::wordLabel)
      .Field("gameData", &WordInfo::gameData)
      .Field("categorySprites", &WordInfo::categorySprites);
}

namespace {
constexpr const char* kDefinitionsFile = "definitions.json";

// An empty optional means "not read yet"; an empty object means "read, no meanings".
std::optional<json>& Definitions() {
  static std::optional<json> doc;
  return doc;
}

std::string Upper(std::string s) {
  // Taking unsigned char matters: toupper is undefined for negative char values.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

// The string under `word` (any case) in an object of words, or "".
std::string LookUp(const json& words, const std::string& word) {
  if (!words.is_object()) return "";
  const std::string want = Upper(word);
  for (auto& [key, value] : words.items())
    if (value.is_string() && Upper(key) == want) return value.get<std::string>();
  return "";
}
}  // namespace

void WordInfo::ForgetDefinitions() { Definitions().reset(); }

std::string WordInfo::MeaningOf(const std::string& category, const std::string& word) {
  std::optional<json>& doc = Definitions();
  if (!doc) {
    // Stored before reading, so a missing or bad file is remembered and not tried again on each
    // lookup.
    doc = json::object();
    if (Storage::Exists(Storage::ContentPath(kDefinitionsFile))) {
      LoadContext ctx;
      json read = Assets::ReadContentJson(kDefinitionsFile, ctx);
      if (ctx.failed() || !read.is_object()) Log::Warning("word meanings not read: " + ctx.error());
      else doc = std::move(read);
    }
  }
  // The category name must match exactly, unlike the word. With {"Animal": {"Lion": "a big cat"}},
  // "Animal" and "LION" give "a big cat"; a miss falls through to the flat layout.
  if (doc->contains(category)) {
    std::string meaning = LookUp((*doc)[category], word);
    if (!meaning.empty()) return meaning;
  }
  return LookUp(*doc, word);
}

void WordInfo::Start() {
  if (Transform* t = transform().Find("word_Image")) wordImage = t->gameObject()->GetComponent<Image>();
  if (Transform* t = transform().Find("word_Text")) wordText = t->gameObject()->GetComponent<Text>();
  if (wordText) {
    _meaningY = wordText->transform().localPosition.y;
    _meaningHeight = wordText->size.y;
  }
  for (const char* name : {"Word", "word_Image", "Close"}) {
    if (Transform* t = transform().Find(name)) _placed.push_back({t, t->localPosition});
  }
  if (Transform* t = transform().Find("Panel")) _panel = t->gameObject()->GetComponent<Image>();
  if (_panel) _panelSize = _panel->size;
  Refresh();
}

void WordInfo::LayOut(bool withMeaning) {
  if (!wordText) return;
  wordText->gameObject()->SetActive(withMeaning);
  // Without the meaning its band goes: what stands above it comes down by half the band, what
  // stands below comes up by half, and the panel loses the band's height.
  const float half = withMeaning ? 0 : _meaningHeight / 2;
  for (const Placed& placed : _placed) {
    Vector3 position = placed.position;
    position.y += position.y > _meaningY ? -half : half;
    placed.transform->localPosition = position;
  }
  if (_panel) _panel->size = {_panelSize.x, _panelSize.y - 2 * half};
}

void WordInfo::OnGUI() {
  // With no label to follow, this refreshes on every GUI pass.
  if (!_shown || !wordLabel || wordLabel->text != _shownWord) Refresh();
}

void WordInfo::Refresh() {
  _shown = true;
  _shownWord = wordLabel ? wordLabel->text : std::string();
  const std::string category = gameData ? gameData->selectedCategoryName : std::string();
  if (wordImage && !categorySprites.empty()) {
    const int index = std::max(0, CategoryPictureIndex(category));
    if (index < static_cast<int>(categorySprites.size()))
      wordImage->sprite = categorySprites[static_cast<size_t>(index)];
  }
  if (wordText) {
    wordText->text = MeaningOf(category, _shownWord);
    LayOut(!wordText->text.empty());
  }
}
