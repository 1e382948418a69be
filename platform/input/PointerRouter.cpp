#include "platform/input/PointerRouter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/input/Input.h"
#include "platform/input/KeyboardFocus.h"
#include "platform/input/Modal.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Graphic.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Registry.h"

namespace {
// Sub-step length of a drag, in world units: well under the smallest collider we use.
constexpr float kDragStep = 0.05f;

struct RouterState {
  Handle<GameObject> pressedCollider;
  Handle<GameObject> pressedUi;
  Handle<GameObject> entered;
  Vector2 last;
  bool held = false;
  bool blocked = false;  // the press fell outside an open panel: this drag delivers nothing
};
RouterState& State() {
  static RouterState state;
  return state;
}

template <class F>
void Deliver(GameObject* o, F&& call) {
  if (!o) return;
  // Handlers may destroy or add components; walk live ones by handle.
  std::vector<Handle<Component>> targets;
  for (auto& c : o->components())
    if (c->isActiveAndEnabled()) targets.emplace_back(c.get());
  for (auto& h : targets)
    if (Component* c = h.Get(); c && c->isActiveAndEnabled()) call(*c);
}

GameObject* HandlerOf(GameObject* o) {
  for (; o; o = o->parentObject())
    for (auto& c : o->components())
      if (c->isActiveAndEnabled() && c->HandlesPointer()) return o;
  return nullptr;
}

// The user-interface element drawn on top under p that takes the pointer, or null: the highest
// canvas order, then the highest sorting order, then the last in hierarchy order (drawn last).
GameObject* TopUi(Vector2 p) {
  GameObject* top = nullptr;
  std::pair<int, int> topKey;
  // Live graphics come in hierarchy order (the active scene, then the survivors), so a later
  // element with the same orders replaces an earlier one.
  for (Graphic* g : Live<Graphic>::List()) {
    if (!g->raycastTarget) continue;
    Vector2 min, max;
    if (!g->WorldRect(min, max) || p.x < min.x || p.x > max.x || p.y < min.y || p.y > max.y) continue;
    if (dynamic_cast<SpriteRenderer*>(g)) continue;
    GameObject* handler = HandlerOf(g->gameObject());
    if (!handler) continue;
    std::pair<int, int> key{PointerRouter::CanvasOrderOf(g->gameObject()), g->sortingOrder};
    if (top && key < topKey) continue;
    top = handler;
    topKey = key;
  }
  return top;
}

GameObject* TopCollider(Vector2 p) {
  auto hits = Physics2D::OverlapPointAll(p);
  return hits.empty() ? nullptr : hits.front()->gameObject();
}

Vector2 ToWorld(Vector2 screen) {
  Camera* cam = Camera::main();
  return cam ? cam->ScreenToWorldPoint(screen) : screen;
}

void EnterAt(const ColliderSnapshot& colliders, Vector2 p) {
  auto& s = State();
  BoxCollider2D* top = colliders.TopAt(p);
  GameObject* now = top ? top->gameObject() : nullptr;
  GameObject* before = s.entered.Get();
  if (now == before) return;
  Deliver(before, [](Component& c) { c.OnMouseExit(); });
  s.entered = now;
  Deliver(now, [](Component& c) { c.OnMouseEnter(); });
}

void Down(Vector2 p) {
  auto& s = State();
  s.held = true;
  s.last = p;
  GameObject* ui = TopUi(p);
  GameObject* hit = ui ? nullptr : TopCollider(p);
  if ((ui || hit) && !Modal::Admits(ui ? ui : hit)) {
    s.blocked = true;
    return;
  }
  if (ui) {
    s.pressedUi = ui;
    Deliver(ui, [](Component& c) { c.OnPointerDown(); });
    return;
  }
  s.pressedCollider = hit;
  s.entered = hit;
  Deliver(hit, [](Component& c) { c.OnMouseDown(); });
}

void Move(Vector2 p) {
  auto& s = State();
  if (!s.held || s.blocked) {
    s.last = p;
    return;
  }
  if (s.pressedCollider.Get() || s.entered.Get() || !s.pressedUi.Get()) {
    Vector2 d = p - s.last;
    int steps = std::clamp(static_cast<int>(std::ceil(d.Magnitude() / kDragStep)), 1, 400);
    // Handlers run between steps and may move or disable colliders; take a new snapshot after
    // any step that delivered something.
    ColliderSnapshot colliders = Physics2D::Snapshot();
    for (int i = 1; i <= steps; ++i) {
      GameObject* before = s.entered.Get();
      EnterAt(colliders, s.last + d * (static_cast<float>(i) / steps));
      if (s.entered.Get() != before) colliders = Physics2D::Snapshot();
    }
  }
  s.last = p;
}

void Up(Vector2 p) {
  auto& s = State();
  Move(p);
  s.held = false;
  s.blocked = false;
  if (GameObject* ui = s.pressedUi.Get()) {
    Deliver(ui, [](Component& c) { c.OnPointerUp(); });
    if (TopUi(p) == ui) Deliver(ui, [](Component& c) { c.OnPointerClick(); });
  }
  if (GameObject* pressed = s.pressedCollider.Get()) Deliver(pressed, [](Component& c) { c.OnMouseUp(); });
  if (GameObject* e = s.entered.Get()) Deliver(e, [](Component& c) { c.OnMouseExit(); });
  s.pressedUi = {};
  s.pressedCollider = {};
  s.entered = {};
}
}  // namespace

void PointerRouter::Route() {
  Input::BeginFrame();
  for (const PointerEvent& e : Input::TakePointerEvents()) {
    Vector2 p = ToWorld(e.screen);
    switch (e.phase) {
      case PointerPhase::Down: Down(p); break;
      case PointerPhase::Move: Move(p); break;
      case PointerPhase::Up: Up(p); break;
    }
  }
  KeyboardFocus::Route();
}

GameObject* PointerRouter::UiAt(Vector2 world) { return TopUi(world); }

int PointerRouter::CanvasOrderOf(GameObject* o) {
  for (; o; o = o->parentObject())
    if (Canvas* c = o->GetComponent<Canvas>()) return c->sortingOrder;
  return -1 << 30;
}

void PointerRouter::Send(GameObject* object, void (Component::*handler)()) {
  Deliver(object, [handler](Component& c) { (c.*handler)(); });
}

GameObject* PointerRouter::PressedObject() {
  auto& s = State();
  if (GameObject* o = s.pressedUi.Get()) return o;
  return s.pressedCollider.Get();
}

void PointerRouter::Reset() {
  State() = RouterState{};
  Input::Reset();
  KeyboardFocus::Reset();
}
