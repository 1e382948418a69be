#include "game/progress/SaveNotice.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Sprite.h"
#include "platform/core/Time.h"
#include "platform/render/Graphic.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

WH_REGISTER_COMPONENT(SaveNotice) {
  type.Field("secondsLeft", &SaveNotice::secondsLeft).Operation("Close", &SaveNotice::Close);
}

namespace {
// Over the scene canvases, under the advertising overlay (a full-screen advert covers it too).
constexpr int kNoticeOrder = 29000;

Handle<GameObject>& Current() {
  static Handle<GameObject> current;
  return current;
}
}  // namespace

void SaveNotice::Show(const std::string& message) {
  if (GameObject* old = Current().Get()) GameObject::Destroy(old);
  GameObject* root = GameObject::Create("SaveNotice");
  GameObject::DontDestroyOnLoad(root);
  root->AddComponent<Canvas>()->sortingOrder = kNoticeOrder;
  root->AddComponent<SaveNotice>();

  // Below the top strip and the header, above the board.
  GameObject* card = GameObject::Create("Card", &root->transform());
  card->transform().localPosition = {0, 560, 0};
  auto* image = card->AddComponent<Image>();
  image->sprite = Assets::Load<Sprite>("pictures/ui/panel_small.svg");
  image->size = {960, 300};
  // Presses go through to the screen below: the notice must never stand in a player's way.
  image->raycastTarget = false;

  GameObject* text = GameObject::Create("Message", &card->transform());
  auto* label = text->AddComponent<Text>();
  label->text = message + " The game goes on, and saves again as soon as it can.";
  label->fontSize = 42;
  label->size = {860, 240};
  Color::FromHex("#24323F", &label->color);
  Current() = root;
}

void SaveNotice::Close() {
  GameObject::Destroy(gameObject());
  Current() = Handle<GameObject>();
}

void SaveNotice::Update() {
  secondsLeft -= Time::deltaTime();
  if (secondsLeft <= 0) Close();
}
