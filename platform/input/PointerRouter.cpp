#include "platform/input/PointerRouter.h"

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/input/KeyboardFocus.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Graphic.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace {
// Sub-step length of a drag, in world units: well under the smallest collider we use.
constexpr float kDragStep = 0.05f;

struct RouterState {
  Handle<GameObject> pressedCollider;
  Handle<GameObject> pressedUi;
  Handle<GameObject> entered;
  Vector2 last;
  bool held = false;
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

struct UiCandidate {
  int canvasOrder;
  int order;
  size_t sequence;
  GameObject* handler;
};

void CollectUi(GameObject& o, int canvasOrder, size_t& sequence, Vector2 p, std::vector<UiCandidate>& out) {
  if (!o.activeInHierarchy()) return;
  if (Canvas* c = o.GetComponent<Canvas>()) canvasOrder = c->sortingOrder;
  for (auto& comp : o.components()) {
    auto* g = dynamic_cast<Graphic*>(comp.get());
    if (!g || !g->isActiveAndEnabled() || !g->raycastTarget || dynamic_cast<SpriteRenderer*>(g)) continue;
    Vector2 min, max;
    if (!g->WorldRect(min, max) || p.x < min.x || p.x > max.x || p.y < min.y || p.y > max.y) continue;
    if (GameObject* h = HandlerOf(&o)) out.push_back({canvasOrder, g->sortingOrder, sequence++, h});
  }
  for (auto& child : o.children()) CollectUi(*child, canvasOrder, sequence, p, out);
}

// The user-interface element drawn on top under p that takes the pointer, or null.
GameObject* TopUi(Vector2 p) {
  std::vector<UiCandidate> found;
  size_t sequence = 0;
  for (Scene* s : {&SceneManager::activeScene(), &SceneManager::survivors()})
    for (auto& root : s->roots()) CollectUi(*root, -1 << 30, sequence, p, found);
  if (found.empty()) return nullptr;
  auto top = std::max_element(found.begin(), found.end(), [](auto& a, auto& b) {
    if (a.canvasOrder != b.canvasOrder) return a.canvasOrder < b.canvasOrder;
    if (a.order != b.order) return a.order < b.order;
    return a.sequence < b.sequence;
  });
  return top->handler;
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
  if (GameObject* ui = TopUi(p)) {
    s.pressedUi = ui;
    Deliver(ui, [](Component& c) { c.OnPointerDown(); });
    return;
  }
  GameObject* hit = TopCollider(p);
  s.pressedCollider = hit;
  s.entered = hit;
  Deliver(hit, [](Component& c) { c.OnMouseDown(); });
}

void Move(Vector2 p) {
  auto& s = State();
  if (!s.held) {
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

const bool kInstalled = [] {
  Runtime::SetStage(FrameStage::Input, &PointerRouter::Route);
  return true;
}();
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
