#include "game/screens/GridCursor.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/puzzle/GridSquare.h"
#include "game/puzzle/WordsGrid.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/input/Input.h"
#include "platform/input/Keyboard.h"
#include "platform/input/KeyboardFocus.h"
#include "platform/input/Modal.h"
#include "platform/input/PointerRouter.h"
#include "platform/render/Graphic.h"
#include "platform/scene/GameObject.h"

namespace {
const char* const kSelectKeys[] = {"Space", "Return", "Keypad Enter"};

// Without a WordsGrid beside this component the searches run over an empty list and find nothing.
// That list is static because a reference to it is returned.
const std::vector<GameObject*>& Squares(const Component& self) {
  static const std::vector<GameObject*> kNone;
  auto* grid = self.GetComponent<WordsGrid>();
  return grid ? grid->squareList() : kNone;
}

// World position with the depth dropped, so the distances below are in world units.
Vector2 At(GameObject* o) { return o->transform().position().xy(); }
}  // namespace

void GridCursor::OnEnable() { KeyboardFocus::ClaimArrows(this); }

void GridCursor::OnDisable() {
  if (KeyboardFocus::ArrowsClaimed()) KeyboardFocus::ClaimArrows(nullptr);
  _anchor = {};
  _path.clear();
  _releaseDue = false;
  if (GameObject* c = _cursor.Get()) c->SetActive(false);
  _previewed.clear();
  DrawPreview();
}

void GridCursor::OnDestroy() {
  if (GameObject* c = _cursor.Get()) GameObject::Destroy(c);
  for (Handle<GameObject>& h : _previewPictures)
    if (GameObject* o = h.Get()) GameObject::Destroy(o);
}

bool GridCursor::Reachable(GameObject* square) const {
  // A press would reach it: nothing drawn over it, and no panel or popup open that holds the keys.
  return square && square->activeInHierarchy() && !square->pendingDestroy() && !PointerRouter::UiAt(At(square)) &&
         Modal::Admits(square);
}

// Heights within 0.01 count as one row, so small position errors do not decide the order: of
// squares at (1, 2.000) and (0, 1.995) the second wins for being further left. Null when no square
// is active.
GameObject* GridCursor::FirstSquare() const {
  GameObject* best = nullptr;
  for (GameObject* s : Squares(*this)) {
    if (!s || !s->activeInHierarchy()) continue;
    // Top row first, then leftmost: where a reader starts.
    if (!best || At(s).y > At(best).y + 0.01f || (std::abs(At(s).y - At(best).y) <= 0.01f && At(s).x < At(best).x))
      best = s;
  }
  return best;
}

// Expects a unit direction: along is the distance that way, across the distance to the side. For
// Right, a square at (2, 0) scores 2 and one at (1, 1) scores 1 + 2 = 3, so the straight one wins
// although it is further off. Null at the edge leaves the cursor where it is.
GameObject* GridCursor::Neighbour(GameObject* from, Vector2 direction) const {
  GameObject* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (GameObject* s : Squares(*this)) {
    if (!s || s == from || !s->activeInHierarchy()) continue;
    Vector2 d = At(s) - At(from);
    float along = d.x * direction.x + d.y * direction.y;
    float across = std::abs(d.x * direction.y - d.y * direction.x);
    // Within 45 degrees of the arrow; straight on beats a step to the side.
    if (along <= 0.001f || across > along) continue;
    float score = along + 2 * across;
    if (score < bestScore) bestScore = score, best = s;
  }
  return best;
}

GameObject* GridCursor::Nearest(Vector2 world) const {
  GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (GameObject* s : Squares(*this)) {
    if (!s || !s->activeInHierarchy()) continue;
    float d = (At(s) - world).Magnitude();
    if (d < bestDistance) bestDistance = d, best = s;
  }
  return best;
}

void GridCursor::Choose(GameObject* square) {
  GameObject* first = _anchor.Get();
  if (!first) {
    _anchor = square;
    PointerRouter::Send(square, &Component::OnMouseDown);
    return;
  }
  _anchor = {};
  std::vector<Handle<GameObject>> path = StraightPath(first, square);
  // A last letter off the eight directions is entered alone; the checker refuses it.
  if (path.empty() && square != first) path.emplace_back(square);
  _path = std::move(path);
  _pressed = first;
  _entered = first;
  _releaseDue = true;
}

std::vector<Handle<GameObject>> GridCursor::StraightPath(GameObject* first, GameObject* last) const {
  std::vector<Handle<GameObject>> path;
  if (!first || !last || last == first) return path;
  float pitch = std::numeric_limits<float>::max();
  for (GameObject* s : Squares(*this))
    if (s && s != first && s->activeInHierarchy()) pitch = std::min(pitch, (At(s) - At(first)).Magnitude());
  Vector2 d = At(last) - At(first);
  int cx = static_cast<int>(std::lround(d.x / pitch)), cy = static_cast<int>(std::lround(d.y / pitch));
  bool straight = cx == 0 || cy == 0 || std::abs(cx) == std::abs(cy);
  int steps = std::max(std::abs(cx), std::abs(cy));
  if (!straight || steps == 0) return path;
  for (int k = 1; k <= steps; ++k) path.emplace_back(Nearest(At(first) + d * (static_cast<float>(k) / steps)));
  return path;
}

// True makes Update ignore input for that frame. For a word A, B, C the frames are: exit A and
// enter B; exit B and enter C; release on A and exit C.
bool GridCursor::StepSelection() {
  if (!_releaseDue) return false;
  // As the pointer router delivers a drag that crosses one square a frame: leaving one square,
  // entering the next; a frame later the release goes to the square the press began on, and the
  // last one entered is left.
  while (!_path.empty()) {
    Handle<GameObject> next = _path.front();
    _path.erase(_path.begin());
    // A sample that lands on the square just entered is skipped without using up a frame.
    if (next.Get() == _entered.Get()) continue;
    PointerRouter::Send(_entered.Get(), &Component::OnMouseExit);
    _entered = next;
    PointerRouter::Send(_entered.Get(), &Component::OnMouseEnter);
    return true;
  }
  _releaseDue = false;
  PointerRouter::Send(_pressed.Get(), &Component::OnMouseUp);
  PointerRouter::Send(_entered.Get(), &Component::OnMouseExit);
  _pressed = {};
  _entered = {};
  return true;
}

// Acts on one key a frame at most: arrows are tested before the select keys, and Left before
// Right, Up and Down.
void GridCursor::Update() {
  if (StepSelection()) return;
  if (Input::PointerHeld()) {
    // The pointer took over; a keyboard selection under way is dropped (its press started anew).
    _shown = false;
    _anchor = {};
    return;
  }
  GameObject* current = _current.Get();
  // A square switched off since the last frame is forgotten, so the next key starts again from
  // FirstSquare.
  if (current && !current->activeInHierarchy()) current = nullptr;
  static const struct {
    const char* key;
    Vector2 direction;
  } kArrows[] = {{"Left", {-1, 0}}, {"Right", {1, 0}}, {"Up", {0, 1}}, {"Down", {0, -1}}};
  for (auto& arrow : kArrows) {
    if (!Keyboard::GetKeyDown(arrow.key)) continue;
    KeyboardFocus::Clear();
    if (!current) current = FirstSquare();
    if (!current || !Reachable(current)) return;
    if (!_shown) {
      _shown = true;
    } else if (GameObject* next = Neighbour(current, arrow.direction)) {
      current = next;
    }
    _current = current;
    return;
  }
  for (const char* key : kSelectKeys) {
    if (!Keyboard::GetKeyDown(key) || KeyboardFocus::Took(key) || KeyboardFocus::Focused()) continue;
    if (!current) current = FirstSquare();
    if (!current || !Reachable(current)) return;
    _current = current;
    if (!_shown) {
      _shown = true;
      return;
    }
    Choose(current);
    return;
  }
}

void GridCursor::OnGUI() {
  GameObject* current = _current.Get();
  bool show = _shown && current && Reachable(current);
  GameObject* cursor = _cursor.Get();
  _previewed = show && _anchor.Get() ? StraightPath(_anchor.Get(), current) : std::vector<Handle<GameObject>>{};
  DrawPreview();
  if (!show) {
    if (cursor) cursor->SetActive(false);
    return;
  }
  if (!cursor) {
    cursor = GameObject::Create("GridCursor");
    auto* r = cursor->AddComponent<SpriteRenderer>();
    r->sprite = cursorSprite ? cursorSprite : Assets::Load<Sprite>("pictures/ui/cursor.svg");
    r->sortingOrder = sortingOrder;
    _cursor = cursor;
  }
  cursor->SetActive(true);
  Vector3 p = current->transform().position();
  cursor->transform().localPosition = {p.x, p.y, p.z};
  cursor->transform().localScale = current->transform().lossyScale();
  cursor->transform().localEulerAngles = {0, 0, current->transform().worldRotationZ()};
}

void GridCursor::DrawPreview() {
  size_t used = 0;
  for (const Handle<GameObject>& h : _previewed) {
    GameObject* square = h.Get();
    auto* grid = square ? square->GetComponent<GridSquare>() : nullptr;
    if (!grid || !grid->selectedLetterData.image) continue;
    if (used == _previewPictures.size()) {
      GameObject* o = GameObject::Create("GridCursorPreview");
      // Over the squares, under the cursor.
      o->AddComponent<SpriteRenderer>()->sortingOrder = sortingOrder - 1;
      _previewPictures.emplace_back(o);
    }
    GameObject* picture = _previewPictures[used++].Get();
    if (!picture) continue;
    picture->SetActive(true);
    picture->GetComponent<SpriteRenderer>()->sprite = grid->selectedLetterData.image;
    Vector3 p = square->transform().position();
    picture->transform().localPosition = p;
    picture->transform().localScale = square->transform().lossyScale();
    picture->transform().localEulerAngles = {0, 0, square->transform().worldRotationZ()};
  }
  for (size_t i = used; i < _previewPictures.size(); ++i)
    if (GameObject* o = _previewPictures[i].Get()) o->SetActive(false);
}

WH_REGISTER_COMPONENT(GridCursor) {
  type.Field("cursorSprite", &GridCursor::cursorSprite).Field("sortingOrder", &GridCursor::sortingOrder);
}
