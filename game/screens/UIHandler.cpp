/*
 * Finds its label in Awake and fills it in Start, doing nothing when no label was found.
 */
#include "game/screens/UIHandler.h"

#include "platform/render/Graphic.h"
#include "platform/scene/GameObject.h"

WH_REGISTER_COMPONENT(UIHandler) {}

void UIHandler::Awake() {
  if (GameObject* o = GameObject::FindWithTag("CategoryNameText")) categoryNameText = o->GetComponent<Text>();
}

void UIHandler::Start() {
  if (categoryNameText) categoryNameText->text = "Animal";
}
