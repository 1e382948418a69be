#include "platform/input/KeyboardFocus.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Modal.h"
#include "platform/input/PointerRouter.h"
#include "platform/render/Button.h"
#include "platform/render/Graphic.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace {
// Above the advert overlay (30000), so the ring shows on an advert's close button too.
constexpr int kRingOrder = 30001;
// Canvas units: the gap between the button and the ring, and the two bands of the ring (a dark
// one outside a bright one, so it reads on light and dark screens alike).
constexpr float kGap = 6, kDark = 10, kBright = 6;
const Color kDarkColour{0.07f, 0.09f, 0.15f, 1};
const Color kBrightColour{1.0f, 0.82f, 0.12f, 1};

struct FocusState {
  Handle<GameObject> focused;
  Handle<Component> arrowOwner;
  Handle<GameObject> ring;
  std::map<std::string, int64_t> took;  // key -> frame it was taken in
};
FocusState& S() {
  static FocusState s;
  return s;
}

Graphic* TargetOf(Button& b) {
  if (b.targetGraphic) return b.targetGraphic;
  return b.gameObject()->GetComponent<Graphic>();
}

bool RectOf(GameObject& o, Vector2& min, Vector2& max) {
  auto* b = o.GetComponent<Button>();
  Graphic* g = b ? TargetOf(*b) : o.GetComponent<Graphic>();
  return g && g->WorldRect(min, max);
}

struct Candidate {
  GameObject* object;
  Vector2 centre;  // world
  float height;
};

// A button whose press does something: bound or listened to, or sharing its object with another
// component that takes the pointer. A popup's shade is a button that only catches the pointer.
bool Acts(const GameObject& o, const Button& b) {
  if (!b.onClick.calls.empty() || b.onClick.listenerCount() > 0) return true;
  for (auto& c : o.components())
    if (c.get() != &b && c->isActiveAndEnabled() && c->HandlesPointer()) return true;
  return false;
}

void Collect(GameObject& o, std::vector<Candidate>& out) {
  if (!o.activeInHierarchy()) return;
  if (auto* b = o.GetComponent<Button>(); b && b->isActiveAndEnabled() && b->interactable && Acts(o, *b)) {
    Vector2 min, max;
    // Reachable: a press at its middle would land on it, not on something drawn over it.
    if (RectOf(o, min, max) && max.x > min.x && max.y > min.y) {
      Vector2 centre = (min + max) / 2;
      if (PointerRouter::UiAt(centre) == &o) out.push_back({&o, centre, max.y - min.y});
    }
  }
  for (auto& child : o.children()) Collect(*child, out);
}

// The reachable buttons in reading order: rows from the top (a row is a run of buttons whose
// middles lie within half a button's height of the row's first), left to right in each row.
std::vector<GameObject*> Reachable() {
  std::vector<Candidate> all;
  if (Modal* open = Modal::Topmost()) {
    Collect(*open->gameObject(), all);
  } else {
    for (Scene* s : {&SceneManager::activeScene(), &SceneManager::survivors()})
      for (auto& root : s->roots()) Collect(*root, all);
  }
  std::stable_sort(all.begin(), all.end(), [](auto& a, auto& b) { return a.centre.y > b.centre.y; });
  std::vector<GameObject*> order;
  for (size_t i = 0; i < all.size();) {
    size_t j = i + 1;
    while (j < all.size() && all[i].centre.y - all[j].centre.y < std::min(all[i].height, all[j].height) / 2) ++j;
    std::stable_sort(all.begin() + static_cast<long>(i), all.begin() + static_cast<long>(j),
                     [](auto& a, auto& b) { return a.centre.x < b.centre.x; });
    for (size_t k = i; k < j; ++k) order.push_back(all[k].object);
    i = j;
  }
  return order;
}

// Something drawn over the middle of the button (a popup opened over it) would take a press there.
bool Covered(GameObject& o) {
  Vector2 min, max;
  if (!RectOf(o, min, max)) return false;
  return PointerRouter::UiAt((min + max) / 2) != &o;
}

bool ShiftHeld() { return Keyboard::GetKey("Left Shift") || Keyboard::GetKey("Right Shift"); }

void Take(const std::string& key) { S().took[key] = Time::frameCount(); }

void Move(int step) {
  std::vector<GameObject*> order = Reachable();
  if (order.empty()) {
    S().focused = {};
    return;
  }
  auto at = std::find(order.begin(), order.end(), S().focused.Get());
  long n = static_cast<long>(order.size());
  long i = at == order.end() ? (step > 0 ? 0 : n - 1) : ((at - order.begin()) + step + n) % n;
  S().focused = order[static_cast<size_t>(i)];
}

// Places the ring's eight bands around the focused button, in the ring canvas's units. Runs in
// the GUI pass, after the tweens have moved the button for this frame.
class FocusRing : public Component {
  WH_COMPONENT(FocusRing)
 protected:
  void OnGUI() override {
    GameObject* band =
        gameObject()->transform().childCount() > 0 ? gameObject()->transform().GetChild(0)->gameObject() : nullptr;
    if (!band) return;
    GameObject* focused = KeyboardFocus::Focused();
    Vector2 min, max;
    if (!focused || !RectOf(*focused, min, max)) {
      band->SetActive(false);
      return;
    }
    band->SetActive(true);
    Vector3 a = transform().InverseTransformPoint({min.x, min.y, 0});
    Vector3 b = transform().InverseTransformPoint({max.x, max.y, 0});
    float x0 = std::min(a.x, b.x) - kGap, x1 = std::max(a.x, b.x) + kGap;
    float y0 = std::min(a.y, b.y) - kGap, y1 = std::max(a.y, b.y) + kGap;
    int k = 0;
    auto place = [&](float inset, float width) {
      float l = x0 - inset - width, r = x1 + inset + width, bottom = y0 - inset - width, top = y1 + inset + width;
      // top, bottom, left, right
      float cx = (l + r) / 2, cy = (bottom + top) / 2;
      Vector2 sizes[4] = {{r - l, width}, {r - l, width}, {width, top - bottom}, {width, top - bottom}};
      Vector2 centres[4] = {{cx, top - width / 2}, {cx, bottom + width / 2}, {l + width / 2, cy}, {r - width / 2, cy}};
      for (int i = 0; i < 4; ++i, ++k) {
        Transform* t = band->transform().GetChild(k);
        t->localPosition = {centres[i].x, centres[i].y, 0};
        t->gameObject()->GetComponent<Image>()->size = sizes[i];
      }
    };
    place(kBright, kDark);  // the dark band outside
    place(0, kBright);      // the bright band against the gap
  }
};

GameObject* MakeRing() {
  GameObject* root = GameObject::Create("KeyboardFocus");
  GameObject::DontDestroyOnLoad(root);
  root->AddComponent<Canvas>()->sortingOrder = kRingOrder;
  root->AddComponent<FocusRing>();
  GameObject* band = GameObject::Create("Ring", &root->transform());
  for (int i = 0; i < 8; ++i) {
    GameObject* bar = GameObject::Create(i < 4 ? "Dark" : "Bright", &band->transform());
    auto* image = bar->AddComponent<Image>();
    image->color = i < 4 ? kDarkColour : kBrightColour;
    image->raycastTarget = false;
  }
  band->SetActive(false);
  return root;
}
}  // namespace

WH_REGISTER_COMPONENT(FocusRing) {}

namespace KeyboardFocus {
void Route() {
  FocusState& s = S();
  if (Input::PointerHeld()) s.focused = {};
  GameObject* f = s.focused.Get();
  if (f && (!f->activeInHierarchy() || f->pendingDestroy() || !Modal::Holds(f) || Covered(*f))) s.focused = {};

  bool arrows = !ArrowsClaimed();
  if (Keyboard::GetKeyDown("Tab")) {
    Take("Tab");
    Move(ShiftHeld() ? -1 : 1);
  } else if (arrows && (Keyboard::GetKeyDown("Down") || Keyboard::GetKeyDown("Up"))) {
    Take(Keyboard::GetKeyDown("Down") ? "Down" : "Up");
    Move(Keyboard::GetKeyDown("Down") ? 1 : -1);
  }
  if (GameObject* target = s.focused.Get()) {
    for (const char* key : {"Return", "Keypad Enter", "Space"}) {
      if (!Keyboard::GetKeyDown(key)) continue;
      Take(key);
      PointerRouter::Send(target, &Component::OnPointerDown);
      PointerRouter::Send(s.focused.Get(), &Component::OnPointerUp);
      PointerRouter::Send(s.focused.Get(), &Component::OnPointerClick);
      break;
    }
  }
  if (s.focused.Get() && !s.ring.Get()) s.ring = MakeRing();
  Modal::RouteBackKey();
}

GameObject* Focused() {
  GameObject* f = S().focused.Get();
  return f && f->activeInHierarchy() ? f : nullptr;
}

void Clear() { S().focused = {}; }

bool Took(const std::string& key) {
  auto it = S().took.find(key);
  return it != S().took.end() && it->second == Time::frameCount();
}

void ClaimArrows(Component* owner) { S().arrowOwner = owner; }

bool ArrowsClaimed() {
  Component* c = S().arrowOwner.Get();
  return c && c->isActiveAndEnabled();
}

std::vector<GameObject*> ReachableButtons() { return Reachable(); }

GameObject* Ring() { return S().ring.Get(); }

void Reset() {
  FocusState& s = S();
  s.focused = {};
  s.arrowOwner = {};
  s.took.clear();
}
}  // namespace KeyboardFocus
