#include "platform/input/Modal.h"

#include "platform/input/Input.h"
#include "platform/input/PointerRouter.h"
#include "platform/render/Button.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"

WH_REGISTER_COMPONENT(Modal) { type.Field("closeButton", &Modal::closeButton); }

namespace {
bool Under(const GameObject* object, const GameObject* root) {
  for (const GameObject* o = object; o; o = o->parentObject())
    if (o == root) return true;
  return false;
}
}  // namespace

Modal* Modal::Topmost() {
  Modal* top = nullptr;
  int topOrder = 0;
  // Live components come in hierarchy order, so a later one with the same canvas order wins.
  for (Modal* m : Live<Modal>::List()) {
    if (!m->isActiveAndEnabled()) continue;
    int order = PointerRouter::CanvasOrderOf(m->gameObject());
    if (top && order < topOrder) continue;
    top = m;
    topOrder = order;
  }
  return top;
}

bool Modal::Admits(GameObject* object) {
  if (!object) return false;
  Modal* top = Topmost();
  return !top || Under(object, top->gameObject()) ||
         PointerRouter::CanvasOrderOf(object) > PointerRouter::CanvasOrderOf(top->gameObject());
}

bool Modal::Holds(GameObject* object) {
  Modal* top = Topmost();
  return !top || (object && Under(object, top->gameObject()));
}

bool Modal::RouteBackKey() {
  if (!Input::GetBackKeyDown()) return false;
  Modal* top = Topmost();
  GameObject* close = top ? top->closeButton : nullptr;
  if (!close || !close->activeInHierarchy()) return false;
  if (auto* b = close->GetComponent<Button>(); b && !b->interactable) return false;
  PointerRouter::Send(close, &Component::OnPointerDown);
  PointerRouter::Send(close, &Component::OnPointerUp);
  PointerRouter::Send(close, &Component::OnPointerClick);
  return true;
}
