#include "game/screens/LockedCategoryHint.h"

#include "game/screens/PuzzleButton.h"
#include "platform/render/Graphic.h"
#include "platform/scene/GameObject.h"

WH_REGISTER_COMPONENT(LockedCategoryHint) {
  type.Field("hint", &LockedCategoryHint::hint)
      .Field("label", &LockedCategoryHint::label)
      .Field("showSeconds", &LockedCategoryHint::showSeconds);
}

namespace {
// What the player reads on a category's button (its "Name" label), else the category's name.
std::string ShownName(const GameObject& button) {
  for (auto& child : button.children())
    if (child->name == "Name")
      if (auto* text = child->GetComponent<Text>(); text && !text->text.empty()) return text->text;
  return button.name;
}
}  // namespace

void LockedCategoryHint::Awake() { instance = this; }

void LockedCategoryHint::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void LockedCategoryHint::Start() {
  if (hint) hint->SetActive(false);
}

std::string LockedCategoryHint::Message(const PuzzleButton& locked) {
  if (!locked.levelData) return "";
  const auto& data = locked.levelData->data;
  const GameObject& button = *locked.gameObject();
  for (size_t at = 1; at < data.size(); ++at) {
    if (data[at].categoryName != button.name) continue;
    const std::string& before = data[at - 1].categoryName;
    // The name as its own button shows it, when that button is beside this one.
    std::string shownBefore = before;
    if (const GameObject* parent = button.parentObject())
      for (auto& sibling : parent->children())
        if (sibling->name == before) shownBefore = ShownName(*sibling);
    return "Finish " + shownBefore + " to open " + ShownName(button);
  }
  return "";
}

void LockedCategoryHint::Show(const PuzzleButton& locked) {
  std::string message = Message(locked);
  if (message.empty() || !hint) return;
  if (label) label->text = message;
  hint->SetActive(true);
  StartCoroutine(HideLater(++_shown));
}

Sequence LockedCategoryHint::HideLater(int shown) {
  co_await WaitForSeconds{showSeconds};
  if (shown == _shown && hint) hint->SetActive(false);
}
