#include "app/autoplay/Autoplay.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/assets/Sprite.h"
#include "platform/automation/Automation.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/KeyboardFocus.h"
#include "platform/input/PointerRouter.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Graphic.h"
#include "platform/render/ScreenAnchor.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace {
// A person's pace: a rest between words, a moment after pressing a button, a look at a new
// screen before touching it.
constexpr double kRestSeconds = 0.5;
constexpr double kAfterTap = 0.5;
constexpr double kNewScreen = 1.0;
constexpr double kReadScreen = 0.6;
// Looking again while nothing is to be done; and how long that may last before giving up.
constexpr double kLookAgain = 0.25;
constexpr double kStuckSeconds = 30;
// Pointer travel per frame, in canvas reference pixels: an unhurried swipe.
constexpr float kStepCanvas = 30;
// The same button is not pressed again within this time (the screen it leads to takes a while).
constexpr double kPressAgain = 5;

// The buttons it knows by name, in the order it prefers them when several can be pressed.
const char* const kButtons[] = {"Close", "Start", "Next", "Category", "Home", "Retry", "Casual"};

struct Tile {
  char letter;
  GameObject* square;
  Vector2 world;
};

// The letter tiles of the grid as drawn: colliders whose picture carries a single letter.
std::vector<Tile> Tiles(GameObject& grid) {
  std::vector<Tile> tiles;
  for (auto& child : grid.children()) {
    GameObject& o = *child;
    if (!o.activeInHierarchy() || !o.GetComponent<BoxCollider2D>()) continue;
    auto* r = o.GetComponent<SpriteRenderer>();
    if (!r || !r->sprite || r->sprite->glyph.size() != 1) continue;
    tiles.push_back({static_cast<char>(std::toupper(static_cast<unsigned char>(r->sprite->glyph[0]))), &o,
                     o.transform().position().xy()});
  }
  return tiles;
}

// The words the list shows as still to find: the labels under its "WordToFind" entries.
void WordsToFind(GameObject& o, bool inEntry, std::vector<std::string>& out) {
  if (!o.activeInHierarchy()) return;
  inEntry = inEntry || o.name == "WordToFind";
  if (inEntry)
    if (auto* t = o.GetComponent<Text>(); t && !t->text.empty()) out.push_back(t->text);
  for (auto& c : o.children()) WordsToFind(*c, inEntry, out);
}

GameObject* Child(GameObject& o, const std::string& name) {
  for (auto& c : o.children())
    if (c->name == name) return c.get();
  return nullptr;
}

// A category button's "done/total" label: true with the two numbers when it has one.
bool Progress(GameObject& button, int& done, int& total) {
  GameObject* label = Child(button, "Progress");
  Text* t = label ? label->GetComponent<Text>() : nullptr;
  if (!t || !label->activeInHierarchy()) return false;
  const char* s = t->text.c_str();
  char* end = nullptr;
  long d = std::strtol(s, &end, 10);
  if (end == s || *end != '/') return false;
  const char* rest = end + 1;
  long n = std::strtol(rest, &end, 10);
  if (end == rest || *end != '\0') return false;
  done = static_cast<int>(d);
  total = static_cast<int>(n);
  return true;
}
}  // namespace

Autoplay::Autoplay(int categories) : _categoriesWanted(std::max(0, categories)) {}

bool Autoplay::idle() const { return _phase == Phase::Rest && (_done || _nothingFor >= kStuckSeconds); }

void Autoplay::Tap(GameObject& button) {
  _pointer = Automation::ScreenPointOf(button);
  Input::PushPointer(PointerPhase::Down, _pointer);
  _phase = Phase::Tap;
}

bool Autoplay::PressButton() {
  std::vector<GameObject*> buttons = KeyboardFocus::ReachableButtons();
  for (const char* want : kButtons)
    for (GameObject* b : buttons) {
      if (b->name != want) continue;
      std::string name = b->name;
      GameObject* parent = b->parentObject();
      std::string popup = parent ? parent->name : "";
      // A person presses once and waits for what follows.
      if (b->instanceId() == _lastPressed && _sinceLastPress < kPressAgain) continue;
      Log::Info("autoplay: presses " + (popup.empty() ? name : popup + "/" + name));
      Tap(*b);
      _lastPressed = b->instanceId();
      _sinceLastPress = 0;
      if (name == "Category" || name == "Home") {
        ++_categories;
        if (name == "Home" && popup == "CompletedPopup") {
          _gameCompleted = true;
          _done = true;
          Log::Info("autoplay: the game is completed");
        }
        if (_categoriesWanted > 0 && _categories >= _categoriesWanted) _done = true;
      }
      return true;
    }
  // The category screen: the first open category not yet finished, else the first open one.
  GameObject* choice = nullptr;
  bool unfinished = false;
  for (GameObject* b : buttons) {
    int done = 0, total = 0;
    if (!Progress(*b, done, total)) continue;
    if (GameObject* lock = Child(*b, "Lock"); lock && lock->activeInHierarchy()) continue;
    if (done < total && !unfinished) {
      choice = b;
      unfinished = true;
    }
    if (!choice) choice = b;
  }
  if (!choice) return false;
  if (choice->instanceId() == _lastPressed && _sinceLastPress < kPressAgain) return false;
  Log::Info("autoplay: picks the category " + choice->name);
  Tap(*choice);
  _lastPressed = choice->instanceId();
  _sinceLastPress = 0;
  return true;
}

bool Autoplay::PlanWord() {
  GameObject* grid = GameObject::FindWithTag("WordsGrid");
  GameObject* list = GameObject::FindWithTag("SearchingWordsList");
  if (!grid || !list || !grid->activeInHierarchy() || !list->activeInHierarchy()) return false;
  std::vector<Tile> tiles = Tiles(*grid);
  if (tiles.size() < 2) return false;
  std::vector<std::string> words;
  WordsToFind(*list, false, words);
  // A new board comes with a new scene, so with a new grid object.
  if (grid->instanceId() != _grid) {
    _grid = grid->instanceId();
    _tried.clear();
    ++_boards;
    std::string all;
    for (auto& w : words) all += " " + w;
    Log::Info("autoplay: a board of " + std::to_string(words.size()) + " words:" + all);
  }
  // Tiles covered by a popup cannot be pressed; tiles still flying in are not aimed at yet.
  for (const Tile& t : tiles)
    if (PointerRouter::UiAt(t.world)) return false;
  // Grid places from the positions: the spacing is the nearest distance between two tiles.
  float pitch = std::numeric_limits<float>::max();
  Vector2 origin = tiles.front().world;
  for (const Tile& t : tiles) {
    origin.x = std::min(origin.x, t.world.x);
    origin.y = std::max(origin.y, t.world.y);
    if (&t != &tiles.front()) pitch = std::min(pitch, (t.world - tiles.front().world).Magnitude());
  }
  for (size_t i = 1; i < tiles.size(); ++i)
    for (size_t j = 0; j < i; ++j) pitch = std::min(pitch, (tiles[i].world - tiles[j].world).Magnitude());
  if (!(pitch > 0.001f)) return false;
  int columns = 0, rows = 0;
  std::vector<std::pair<int, int>> place(tiles.size());
  for (size_t i = 0; i < tiles.size(); ++i) {
    int c = static_cast<int>(std::lround((tiles[i].world.x - origin.x) / pitch));
    int r = static_cast<int>(std::lround((origin.y - tiles[i].world.y) / pitch));
    place[i] = {c, r};
    columns = std::max(columns, c + 1);
    rows = std::max(rows, r + 1);
  }
  std::vector<const Tile*> at(static_cast<size_t>(columns) * rows, nullptr);
  for (size_t i = 0; i < tiles.size(); ++i)
    at[static_cast<size_t>(place[i].first) * rows + place[i].second] = &tiles[i];
  auto cell = [&](int c, int r) -> const Tile* {
    if (c < 0 || r < 0 || c >= columns || r >= rows) return nullptr;
    return at[static_cast<size_t>(c) * rows + r];
  };
  static const int kDirs[8][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}, {-1, 0}, {0, -1}, {-1, -1}, {-1, 1}};
  for (const std::string& word : words) {
    if (word.size() < 2 || std::find(_tried.begin(), _tried.end(), word) != _tried.end()) continue;
    _tried.push_back(word);
    for (int c = 0; c < columns; ++c)
      for (int r = 0; r < rows; ++r)
        for (auto& d : kDirs) {
          size_t k = 0;
          for (; k < word.size(); ++k) {
            const Tile* t = cell(c + d[0] * static_cast<int>(k), r + d[1] * static_cast<int>(k));
            if (!t || t->letter != std::toupper(static_cast<unsigned char>(word[k]))) break;
          }
          if (k != word.size()) continue;
          int last = static_cast<int>(k - 1);
          Vector2 from = Automation::ScreenPointOf(*cell(c, r)->square);
          Vector2 to = Automation::ScreenPointOf(*cell(c + d[0] * last, r + d[1] * last)->square);
          float step = kStepCanvas * ScreenFit::Scale(Camera::ScreenSize());
          int steps = std::max(2, static_cast<int>(std::ceil((to - from).Magnitude() / step)));
          _path.clear();
          for (int s = 1; s <= steps; ++s) _path.push_back(Vector2::Lerp(from, to, static_cast<float>(s) / steps));
          _pointer = from;
          Input::PushPointer(PointerPhase::Down, from);
          ++_drags;
          return true;
        }
    Log::Warning("autoplay: cannot trace \"" + word + "\" among the letters");
  }
  return false;
}

void Autoplay::BeforeFrame() {
  double dt = Time::frameCount() > 0 ? Time::deltaTime() : 0;
  _sinceLastPress += dt;
  const std::string& scene = SceneManager::GetActiveSceneName();
  if (scene != _scene) {
    _scene = scene;
    Log::Info("autoplay: on " + scene);
    if (_phase == Phase::Rest) _rest = std::max(_rest, kNewScreen);
  }
  switch (_phase) {
    case Phase::Drag:
      if (_path.empty()) {
        Input::PushPointer(PointerPhase::Up, _pointer);
        _phase = Phase::Rest;
        _rest = kRestSeconds;
        return;
      }
      _pointer = _path.front();
      _path.erase(_path.begin());
      Input::PushPointer(PointerPhase::Move, _pointer);
      return;
    case Phase::Tap:
      Input::PushPointer(PointerPhase::Up, _pointer);
      _phase = Phase::Rest;
      _rest = kAfterTap;
      return;
    case Phase::Rest: break;
  }
  if (idle()) _idleFor += dt;
  _rest -= dt;
  if (_rest > 0) return;
  if (!_done) {
    // New buttons on screen (a popup came up): a person reads it before pressing anything.
    std::vector<uint64_t> seen;
    for (GameObject* b : KeyboardFocus::ReachableButtons()) seen.push_back(b->instanceId());
    if (seen != _seenButtons) {
      _seenButtons = std::move(seen);
      _rest = kReadScreen;
      _nothingFor = 0;
      return;
    }
    bool acted = PressButton();  // a tap is under way
    if (!acted && PlanWord()) {
      acted = true;
      _phase = Phase::Drag;
    }
    if (acted) {
      _nothingFor = 0;
      _idleFor = 0;
      return;
    }
  }
  _nothingFor += kLookAgain;
  _rest = kLookAgain;
}
